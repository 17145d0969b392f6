/*
 * Checks a sound manager by what it leaves on its audio sources: a test builds one from pairs of
 * sound type and clip, plays by type, then reads each source's clip, volume and playing state, and
 * the one-shots that silent recorded. Stored preferences have to be set before the manager is
 * added, because they are applied at creation.
 */
#include "ShellFixture.h"

namespace {

using SoundManagerTest = ShellTest;

TEST_F(SoundManagerTest, LaterRecordForATypeWinsAndMissingTypesPlayNothing) {
    auto* sm =
        AddSoundManager({{SoundType::GoalLanded, Clip("first")}, {SoundType::GoalLanded, Clip("second")}});
    EXPECT_EQ(sm->GetSoundByType(SoundType::GoalLanded).path(), "second");
    sm->PlayOnShoot(SoundType::GoalLanded);
    sm->PlayOnShoot(SoundType::FX_Jump);  // no record
    sm->PlaySound(SoundType::BG);         // no record: the channel stays quiet
    // Of the two one-shot requests and one music request above, only the type with a record leaves
    // a trace, so the list holds exactly one entry.
    EXPECT_EQ(silent->CountOneShots("second"), 1);
    EXPECT_EQ(silent->oneShots().size(), 1u);
    EXPECT_FALSE(sm->musicMainSource->IsPlaying());
}

TEST_F(SoundManagerTest, StoredSwitchesApplyAtCreation) {
    engine::Prefs::Get().SetInt("StateSound", 0);
    engine::Prefs::Get().SetInt("StateMusic", 0);
    auto* sm = AddSoundManager();
    EXPECT_EQ(sm->sfxSource->volume(), 0.f);
    EXPECT_EQ(sm->musicMainSource->volume(), 0.f);
    EXPECT_EQ(sm->musicGameSource->volume(), 0.f);
}

TEST_F(SoundManagerTest, StopAllStopsTheMusicButLeavesEffectsPlaying) {
    auto* sm = AddSoundManager({{SoundType::BG, Clip("bg", 30)},
                                {SoundType::Crowd1, Clip("crowd", 30)},
                                {SoundType::GoalLanded, Clip("goal", 2)}});
    sm->PlaySound(SoundType::BG);
    sm->PlaySoundMap(SoundType::Crowd1, true);
    sm->PlayOnShoot(SoundType::GoalLanded);
    sm->StopAll();
    EXPECT_FALSE(sm->musicMainSource->IsPlaying());
    EXPECT_FALSE(sm->musicGameSource->IsPlaying());
    // No time has passed since the 2 s clip began, so it could only be silent here if StopAll had
    // cut it.
    EXPECT_TRUE(sm->sfxSource->IsPlaying());
}

TEST_F(SoundManagerTest, LaterCopyDestroysItselfAndLeavesTheFirstPlaying) {
    auto* first = AddSoundManager();
    first->PlaySound(SoundType::BG);
    auto* copy = AddSoundManager({{SoundType::BG, Clip("other")}});
    Frames(1);
    EXPECT_EQ(SoundManager::s_Instance(), first);
    EXPECT_TRUE(first->musicMainSource->IsPlaying());
    EXPECT_EQ(first->musicMainSource->clip().path(), "bg");
    (void)copy;
}

}  // namespace
