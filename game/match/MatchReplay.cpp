/*
 * Records a match as a seed, the choices behind it and one entry per frame, or feeds such a
 * recording back through the same controls. OnStart picks the mode by whether a replay is pending
 * and seeds the random stream in both. When recording, OnUpdate opens a frame and OnLateUpdate
 * fills in its input; in playback, OnUpdate applies the input and OnLateUpdate moves on. Presses
 * carry the phase they happened in, so playback can repeat them at the same point. Both runs end
 * by measuring an outcome, which playback compares with the recorded one.
 */
#include "game/match/MatchReplay.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/store/Prefs.h"
#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/StadiumManager.h"
#include "game/common/GameConfig.h"
#include "game/match/BallController.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/InputControl.h"
#include "game/match/PlayerControl.h"
#include "game/match/VersusSetup.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/skills/CharacterSkillManager.h"

using replay::Source;

namespace {
// Waits here between PlayNext and the OnStart that takes it; these statics outlive any one match
// object.
std::optional<replay::Replay> s_Pending;
std::optional<std::string> s_Folder;
std::string s_LastSaved;
// The phase stamped on presses noted now. InputControl moves it on during the updates and
// OnLateUpdate returns it to Early.
Source s_Phase = Source::Early;
bool s_Fast = false;

template <class Manager>
int CurrentOf(DataCommon* data) {
    auto* m = data ? data->GetSkinByType<Manager>() : nullptr;
    return m ? m->CurrentIndex() : 0;
}
template <class Manager>
void SetCurrent(DataCommon* data, int index) {
    if (auto* m = data ? data->GetSkinByType<Manager>() : nullptr) m->SetCurrentIndex(index);
}

std::string NowUtc() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Prefers the physics body's position to the transform's, and gives a default vector for a null
// component.
engine::Vec2 PositionOf(const engine::Component* c) {
    if (!c) return {};
    if (auto* rb = c->GetComponent<engine::RigidBody2D>()) return rb->position();
    return c->transform().position().xy();
}

void PressSkill(int side, int slot) {
    if (auto* hud = GamePlayUI::s_Instance())
        if (auto* b = hud->SkillButton(side, slot)) b->PressFromReplay();
}
}  // namespace

void MatchReplay::PlayNext(replay::Replay r) {
    s_Pending = std::move(r);
}

// Writes the recorded choices to the same settings and managers that OnStart records from, so it
// has to run before the match reads them. An empty versus setup leaves the stored one alone.
void MatchReplay::ApplyChoices(const replay::Header& h) {
    GameConfig::GAME_TIME = h.gameTime;
    GameConfig::SetGameMode(static_cast<GameMode>(h.mode));
    auto& prefs = engine::Prefs::Get();
    prefs.SetInt(GameConfig::DATA_LEVEL_BOT, h.level);
    prefs.SetString(GameConfig::DATA_SKILL_CHOOSED, h.skills);
    prefs.SetInt(GameConfig::DATA_PLAYER_FIELD, h.playerField);
    prefs.SetString(GameConfig::DATA_CPU, h.cpuData);
    if (!h.versus.empty()) prefs.SetString(GameConfig::DATA_VERSUS_SETUP, h.versus);
    auto* data = DataCommon::s_Instance();
    SetCurrent<HeadSkinManager>(data, h.head);
    SetCurrent<ShoeSkinManager>(data, h.shoe);
    SetCurrent<BallManager>(data, h.ball);
    SetCurrent<StadiumManager>(data, h.stadium);
}

std::string MatchReplay::Folder() {
    // An override counts even when it is an empty string, which turns saving off, since
    // OnLateUpdate saves only to a non-empty folder.
    if (s_Folder) return *s_Folder;
    const std::string data = engine::Prefs::DataDirectory();
    return data.empty() ? std::string() : data + "/replays";
}
void MatchReplay::SetFolder(std::optional<std::string> folder) {
    s_Folder = std::move(folder);
}
void MatchReplay::ResetRunState() {
    s_Pending.reset();
    s_Folder.reset();
    s_LastSaved.clear();
    s_Fast = false;
    s_Phase = Source::Early;
}

const std::string& MatchReplay::LastSaved() {
    return s_LastSaved;
}
std::string MatchReplay::GameVersion() {
    return GameConfig::GAME_VERSION;
}

// Gives the recorded duration of the frame about to run, so playback steps time as the recording
// did. A pending replay already supplies its first frame's value before OnStart takes it. Past the
// end the last value holds: with 3 frames, position 5 reads index 2. Without a replay, or with an
// empty one, real time passes through.
float MatchReplay::NextDelta(float real) {
    const replay::Replay* r = nullptr;
    size_t at = 0;
    if (auto* self = s_Instance(); self && self->m_Playback) {
        r = &self->m_Replay;
        at = self->m_Frame;
    } else if (s_Pending) {
        r = &*s_Pending;
    }
    if (!r || r->frames.empty()) return real;
    return r->frames[std::min(at, r->frames.size() - 1)].dt;
}

bool MatchReplay::IsPlayingBack() {
    auto* self = s_Instance();
    return self && self->m_Playback;
}

void MatchReplay::ToggleFastForward() {
    s_Fast = !s_Fast;
}

// Only an unfinished playback speeds up, either by the toggle or while Space is held.
bool MatchReplay::FastForward() {
    auto* self = s_Instance();
    return self && self->m_Playback && !self->m_Done && (s_Fast || engine::Input::GetKey(engine::Key::Space));
}

int MatchReplay::FramesPerTick() {
    return FastForward() ? FAST_FORWARD : 1;
}

void MatchReplay::EnterPhase(Source phase) {
    s_Phase = phase;
}

// Collects the press until OnLateUpdate merges it into the frame. Only the first kick of a frame
// on each side is kept, with its phase in the bits from KICK_SHIFT up. Nothing is noted during
// playback or after the end.
void MatchReplay::NoteKick(int side) {
    auto* self = s_Instance();
    if (!self || self->m_Playback || self->m_Done || side < 0 || side > 1) return;
    uint16_t& p = self->m_Presses[side];
    if (replay::KickSource(p) == Source::None)
        p |= static_cast<uint16_t>(static_cast<uint16_t>(s_Phase) << replay::KICK_SHIFT);
}

void MatchReplay::NoteSkill(int side, int slot) {
    auto* self = s_Instance();
    if (!self || self->m_Playback || self->m_Done || side < 0 || side > 1 || slot < 0 || slot > 2) return;
    uint16_t& p = self->m_Presses[side];
    if (replay::SkillSlot(p) >= 0) return;  // one skill a frame; the buttons rest after a press anyway
    // Stored one higher, so slot 2 becomes 3 and zero bits are left to mean no skill.
    p |= static_cast<uint16_t>((slot + 1) << replay::SKILL_SLOT_SHIFT);
    p |= static_cast<uint16_t>(static_cast<uint16_t>(s_Phase) << replay::SKILL_SOURCE_SHIFT);
}

// True only in the phase the kick was recorded in. Each phase asks for itself, so one recorded
// kick is not repeated by the others.
bool MatchReplay::KickAt(int side, Source phase) {
    auto* self = s_Instance();
    if (!self || !self->m_Playback || self->m_Frame >= self->m_Replay.frames.size() || side < 0 || side > 1)
        return false;
    return replay::KickSource(self->m_Replay.frames[self->m_Frame].input[side]) == phase;
}

// Gives the slot pressed in this phase, or -1 when there was none, the frame is past the end or
// the side is invalid.
int MatchReplay::SkillAt(int side, Source phase) {
    auto* self = s_Instance();
    if (!self || !self->m_Playback || self->m_Frame >= self->m_Replay.frames.size() || side < 0 || side > 1)
        return -1;
    const uint16_t in = self->m_Replay.frames[self->m_Frame].input[side];
    return replay::SkillSource(in) == phase ? replay::SkillSlot(in) : -1;
}

void MatchReplay::OnStart() {
    auto& engine = engine::Engine::Get();
    replay::Header& h = m_Replay.header;
    if (s_Pending) {
        m_Replay = std::move(*s_Pending);
        s_Pending.reset();
        m_Playback = true;
        s_Fast = false;
        // Restores the fixed-step time left over at the recorded start, so physics steps fall in
        // the same frames as before.
        engine.SetFixedAccumulator(h.fixedAccumulator);
    } else {
        // Drawn from the stream as it stands, so a seeded simulation records the same seeds.
        h.seed = engine::Random::Next();
        h.fixedAccumulator = engine.FixedAccumulator();
        h.game = GameVersion();
        h.recorded = NowUtc();
        h.gameTime = GameConfig::GAME_TIME;
        h.mode = static_cast<int>(GameConfig::GetGameMode());
        h.level = GameConfig::GetLevelBot();
        auto& prefs = engine::Prefs::Get();
        h.skills = prefs.GetString(GameConfig::DATA_SKILL_CHOOSED);
        h.playerField = prefs.GetInt(GameConfig::DATA_PLAYER_FIELD);
        h.cpuData = prefs.GetString(GameConfig::DATA_CPU);
        // As the match will read it, defaults filled in: the replay needs no catalogue state.
        if (h.mode == static_cast<int>(GameMode::Versus)) h.versus = VersusSetup::Load(false).ToJson();
        auto* data = DataCommon::s_Instance();
        h.head = CurrentOf<HeadSkinManager>(data);
        h.shoe = CurrentOf<ShoeSkinManager>(data);
        h.ball = CurrentOf<BallManager>(data);
        h.stadium = CurrentOf<StadiumManager>(data);
    }
    // The live match is reseeded too, so both runs draw the same random numbers from here on.
    engine::Random::Seed(h.seed);
    s_Phase = Source::Early;
    m_Started = true;
}

// Finds the control that drives a side, or null when no human does, as on a computer's side. The
// human's own character is tried first, by its explicit reference and then by the component on it.
InputControl* MatchReplay::InputOf(int side) const {
    auto* player = engine::FindObjectOfType<PlayerControl>();
    if (player && static_cast<int>(player->property.field) == side)
        return player->input.get() ? player->input.get() : player->GetComponent<InputControl>();
    // The second human of a versus match drives the other side's character.
    for (InputControl* in : engine::Engine::Get().FindObjectsOfType<InputControl>())
        if (!in->playerControl.get() && in->character.get() &&
            static_cast<int>(in->character.get()->property.field) == side)
            return in;
    return nullptr;
}

// With no skill recorded the slot is -1, for which the HUD has no button, so nothing is pressed.
void MatchReplay::Press(int side, Source phase) {
    InputControl* in = InputOf(side);
    if (in && KickAt(side, phase)) in->PressKickFromReplay();
    PressSkill(side, SkillAt(side, phase));
}

void MatchReplay::OnUpdate() {
    if (!m_Started || m_Done) return;
    if (!m_Playback) {
        // Opens the frame with its duration and blank input; OnLateUpdate fills in the input once
        // this frame's updates have run.
        m_Replay.frames.push_back({engine::Time::deltaTime, {0, 0}});
        return;
    }
    if (m_Frame >= m_Replay.frames.size()) return;
    for (int side = 0; side < 2; ++side) {
        // The held flags are set before the presses, so a kick acts with the flags of its own
        // frame.
        if (InputControl* in = InputOf(side)) in->ApplyHeldFromReplay(m_Replay.frames[m_Frame].input[side]);
        Press(side, Source::Early);
    }
}

void MatchReplay::OnLateUpdate() {
    s_Phase = Source::Early;  // until the next frame's updates: pointers and the input hook
    if (!m_Started || m_Done) return;
    // Has to come before the playback position advances, or goals would be filed one frame later
    // than in the recording and the outcomes would differ.
    NoteGoals();
    auto* gc = GameController::s_Instance();
    if (!m_Playback) {
        if (m_Replay.frames.empty()) return;
        replay::Frame& f = m_Replay.frames.back();
        for (int side = 0; side < 2; ++side) {
            InputControl* in = InputOf(side);
            // Joins the flags held now with the presses collected since the last frame, which are
            // then cleared so that they count once.
            f.input[side] = static_cast<uint16_t>((in ? in->HeldBits() : 0) | m_Presses[side]);
            // One bit per side: 1 for side 0, 2 for side 1, 3 when humans drive both.
            if (in) m_Replay.header.humanSides |= 1 << side;
            m_Presses[side] = 0;
        }
        // The frame that reaches Finish is the last one recorded. The outcome is measured before
        // saving so that the file includes it.
        if (gc && gc->gameState == GameState::Finish) {
            m_Done = true;
            m_Replay.header.outcome = Measure();
            const std::string folder = Folder();
            if (!folder.empty()) s_LastSaved = replay::SaveToFolder(m_Replay, folder);
        }
        return;
    }
    // With 3 frames, the third pass raises the position to 3 and playback ends.
    if (++m_Frame < m_Replay.frames.size()) return;
    m_Done = true;
    m_Reached = Measure();
    if (m_Reached == m_Replay.header.outcome)
        engine::Log::Info("replay: played back to the recorded end");
    else
        engine::Log::Warning("replay: the match played back differently from the recording");
}

// Adds one entry for each point gained since the last look, so a score that jumps by two in one
// frame gives two goals with the same frame number.
void MatchReplay::NoteGoals() {
    auto* gc = GameController::s_Instance();
    if (!gc) return;
    for (int side = 0; side < 2; ++side)
        for (; m_SeenScore[side] < gc->State().Score(side); ++m_SeenScore[side])
            m_Reached.goals.push_back(
                {static_cast<int>(m_Playback ? m_Frame : m_Replay.frames.size() - 1), side});
}

// Takes the goals noted so far, the score and the final positions. Coordinates go in pairs: 0 and
// 1 for side 0, 2 and 3 for side 1, 4 and 5 for the ball.
replay::Outcome MatchReplay::Measure() const {
    replay::Outcome o;
    o.goals = m_Reached.goals;
    if (auto* gc = GameController::s_Instance())
        for (int side = 0; side < 2; ++side) o.score[side] = gc->State().Score(side);
    // Ordered by field, not by who is human, so the slots mean the same whichever side the player
    // chose.
    const engine::Component* sides[2] = {nullptr, nullptr};
    if (auto* skills = CharacterSkillManager::s_Instance())
        for (const CharacterControl* c : {skills->player.get(), skills->cpu.get()})
            if (c) sides[static_cast<int>(c->property.field) & 1] = c;
    for (int side = 0; side < 2; ++side) {
        engine::Vec2 p = PositionOf(sides[side]);
        o.positions[side * 2] = p.x;
        o.positions[side * 2 + 1] = p.y;
    }
    if (auto* ball = BallController::s_Instance()) {
        engine::Vec2 p = PositionOf(ball);
        o.positions[4] = p.x;
        o.positions[5] = p.y;
    }
    return o;
}
