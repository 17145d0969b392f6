/*
 * Turns sound types into clips through a table indexed by the type's number, and plays them on one
 * effects channel or two music channels. Init obtains the channels before it applies the stored
 * on/off settings as volumes, because the volume setters skip a channel that is null. The play
 * methods do nothing when a type has no clip. Pausing, stopping and volume act on both music
 * channels together.
 */
#include "game/shell/SoundManager.h"

#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/common/GameConfig.h"

void SoundManager::OnCreate() {
    PersistentSingleton<SoundManager>::OnCreate();
    Init();
}

void SoundManager::OnDestroy() {
    // A discarded copy must not silence the channels of the instance that stays.
    if (m_IsDuplicate) return;
    if (musicMainSource) musicMainSource->Stop();
    if (musicGameSource) musicGameSource->Stop();
}

void SoundManager::Init() {
    auto& audio = engine::Audio::Get();
    // Channels that are already set are kept, so running Init again creates no second set.
    if (!sfxSource) sfxSource = &audio.Effects();
    if (!musicMainSource) musicMainSource = audio.CreateChannel();
    if (!musicGameSource) musicGameSource = audio.CreateChannel();
    BuildTable();
    auto& prefs = engine::Prefs::Get();
    // A setting that was never stored reads as 1, so a first run starts with music and effects on.
    SetMusicVolume(prefs.GetInt(GameConfig::DATA_STATE_MUSIC, 1));
    SetSoundVolume(prefs.GetInt(GameConfig::DATA_STATE_SOUND, 1));
}

void SoundManager::BuildTable() {
    soundList = {};
    for (const Sound& s : clips) {
        int i = static_cast<int>(s.type);
        if (i >= 0 && i < kTableSize) soundList[i] = s.clip;  // a later record wins
    }
}

engine::AudioClip SoundManager::GetSoundByType(SoundType type) {
    // The table is rebuilt here only while it holds no clip at all, which covers a lookup made
    // before Init. Once one slot is filled, a later change to clips shows only after BuildTable
    // runs again.
    bool empty = true;
    for (const auto& c : soundList) empty = empty && !c;
    if (empty) BuildTable();
    int i = static_cast<int>(type);
    return i >= 0 && i < kTableSize ? soundList[i] : engine::AudioClip();
}

void SoundManager::PlayOnShoot(SoundType type) {
    engine::AudioClip clip = GetSoundByType(type);
    if (clip && sfxSource) sfxSource->PlayOneShot(clip, 1);
}

void SoundManager::PlayOnShoot(const engine::AudioClip& clip) {
    if (clip && sfxSource) sfxSource->PlayOneShot(clip, 1);
}

void SoundManager::PlayOnShootRandom(SoundType type1, SoundType type2) {
    int a = static_cast<int>(type1), b = static_cast<int>(type2);
    // Range leaves out its upper bound, so b + 1 lets type2 be drawn too: types numbered 4 and 6
    // give 4, 5 or 6. Whatever is numbered between the two can be played as well.
    PlayOnShoot(static_cast<SoundType>(engine::Random::Range(a, b + 1)));
}

void SoundManager::PlayOn(engine::AudioChannel* channel, SoundType type, bool isLoop) {
    engine::AudioClip clip = GetSoundByType(type);
    if (!clip || !channel) return;
    channel->Play(clip, isLoop);
}

void SoundManager::PlaySound(SoundType type, bool isLoop) {
    PlayOn(musicMainSource.get(), type, isLoop);
}
void SoundManager::PlaySoundMap(SoundType type, bool isLoop) {
    PlayOn(musicGameSource.get(), type, isLoop);
}

void SoundManager::SetSoundVolume(int value) {
    if (sfxSource) sfxSource->SetVolume(static_cast<float>(value));
}

void SoundManager::SetMusicVolume(int value) {
    for (auto* ch : {musicMainSource.get(), musicGameSource.get()})
        if (ch) ch->SetVolume(static_cast<float>(value));
}

void SoundManager::PauseSound() {
    if (sfxSource) sfxSource->Pause();
}
void SoundManager::ResumeSound() {
    if (sfxSource) sfxSource->Resume();
}
void SoundManager::StopSound() {
    if (sfxSource) sfxSource->Stop();
}
void SoundManager::PauseSoundLoop() {
    PauseSound();
}
void SoundManager::ResumeSoundLoop() {
    ResumeSound();
}

void SoundManager::PauseMusic() {
    for (auto* ch : {musicMainSource.get(), musicGameSource.get()})
        if (ch) ch->Pause();
}
void SoundManager::ResumeMusic() {
    for (auto* ch : {musicMainSource.get(), musicGameSource.get()})
        if (ch) ch->Resume();
}
void SoundManager::StopMusic() {
    for (auto* ch : {musicMainSource.get(), musicGameSource.get()})
        if (ch) ch->Stop();
}
void SoundManager::StopAll() {
    StopMusic();
}
