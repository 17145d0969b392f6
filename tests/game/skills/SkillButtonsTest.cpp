/*
 * Tests the in-match skill buttons from the stored choice to the effect in play. The choice has to
 * be stored before the match is loaded, because the buttons take their skill and icon from it
 * then. A click, or one of the keys 1 to 3, uses the skill for the human, and the button then
 * rests for 30 s of game time. Effects are judged by their traces: a goal's scale, the clock,
 * freeze flags and counted sounds.
 */
#include "../match/MatchFixture.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/skills/GoalPos.h"

namespace {

using Field = EnumsManager::FieldPlay;

class SkillButtonsTest : public MatchTest {
  protected:
    void Choose(const std::string& stored) {
        engine::Prefs::Get().SetString(GameConfig::DATA_SKILL_CHOOSED, stored);
    }
    ButtonUseSkill* Button(size_t i) const { return hud()->groupButtonSkills.at(i).get(); }
    bool Shown(size_t i) const { return Button(i)->gameObject().activeSelf(); }
    static engine::SpriteRef Icon(int id) {
        return DataCommon::s_Instance()->GetSkinByType<SkillManager>()->GetData(id)->Skill();
    }
    GoalPos* CpuGoal() const {
        return (gc()->cpuField == Field::Left ? gc()->goalLeft : gc()->goalRight).get();
    }
    void Press(engine::Key key) {
        // A frame runs after the press and another after the release, so the game sees both as
        // separate changes.
        engine::Input::KeyEvent(key, true);
        Frames(1);
        engine::Input::KeyEvent(key, false);
        Frames(1);
    }
};

TEST_F(SkillButtonsTest, ButtonsShowTheChosenSkillsInOrderAndHideTheRest) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        std::vector<int> shown;
    };
    // A missing or unreadable list gives no buttons. In [9,4] the id 9 matches no skill and is
    // dropped, so 4 moves up to the first button instead of leaving a gap.
    for (const Case& c :
         {Case{R"({"listSkillChoosed":[6,0]})", {6, 0}}, Case{R"({"listSkillChoosed":[0,6,5]})", {0, 6, 5}},
          Case{R"({"listSkillChoosed":[]})", {}}, Case{nullptr, {}}, Case{R"({"other":1})", {}},
          Case{"not json", {}}, Case{R"({"listSkillChoosed":[9,4]})", {4}}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(nothing stored)");
        // A new store for each case keeps the previous case's choice from being read when this one
        // stores nothing.
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        if (c.stored) Choose(c.stored);
        LoadGame();
        ASSERT_GE(hud()->groupButtonSkills.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(i), i < c.shown.size()) << "button " << i;
            if (i < c.shown.size()) {
                EXPECT_EQ(static_cast<int>(Button(i)->typeSkill), c.shown[i]);
                EXPECT_EQ(Button(i)->iconSkill->sprite, Icon(c.shown[i]));
            }
        }
    }
}

TEST_F(SkillButtonsTest, AUsedButtonRestsThirtySecondsOfGameTimeBehindADrainingShadow) {
    Choose(R"({"listSkillChoosed":[6]})");
    StartMatch();
    ButtonUseSkill* b = Button(0);
    b->UseSkill();
    EXPECT_FALSE(b->thisButton->interactable);
    EXPECT_TRUE(b->shadow->gameObject().activeSelf());
    Seconds(1.1f);
    EXPECT_NEAR(CpuGoal()->transform().localScale().y, 2.f, 1e-3f) << "the skill acted for the human";

    // Neither the key nor a click gets through while it rests.
    Press(engine::Key::Num1);
    // 1.1 s, two frames for the key and 13.9 s make about 15 of the 30 seconds, so half of the
    // shadow is left.
    Seconds(13.9f);
    EXPECT_NEAR(b->shadow->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(b->thisButton->interactable);

    // A pause holds the cooldown.
    hud()->ButtonPause();
    Seconds(5.f);
    EXPECT_NEAR(b->shadow->fillAmount, 0.5f, 0.01f);
    hud()->ButtonResume();
    // The paused 5 s do not count: 15 + 14.8 is just under 30, and the next 0.3 s carries it past.
    Seconds(14.8f);
    EXPECT_FALSE(b->thisButton->interactable);
    Seconds(0.3f);
    EXPECT_TRUE(b->thisButton->interactable);
    EXPECT_LE(b->shadow->fillAmount, 0.f);
    EXPECT_EQ(OneShots("sounds/skill_large_goal.wav"), 1) << "one use in all that time";
}

TEST_F(SkillButtonsTest, PressesDuringTheKickOffDoNothing) {
    Choose(R"({"listSkillChoosed":[6]})");
    StartMatch();
    ASSERT_TRUE(ShootInto(GameConfig::GOAL_LEFT));
    ASSERT_TRUE(gc()->isWaitNewSet);
    Button(0)->UseSkill();
    // A refused press must not start the cooldown either.
    EXPECT_TRUE(Button(0)->thisButton->interactable);
    EXPECT_FALSE(Button(0)->shadow->gameObject().activeSelf());
    EXPECT_EQ(OneShots("sounds/skill_large_goal.wav"), 0);
}

TEST_F(SkillButtonsTest, ExtraTimeFliesPlusTenToTheClockAndAddsItOnArrival) {
    Choose(R"({"listSkillChoosed":[1]})");
    StartMatch();
    Seconds(2.f);
    engine::Text* fx = hud()->txtTimeEffect.get();
    const engine::Vec3 home = fx->transform().position();
    const float before = gc()->State().TimeLeft();
    Button(0)->UseSkill();
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_EQ(fx->text, "+10");
    Seconds(0.9f);
    EXPECT_NEAR(gc()->State().TimeLeft(), before - 0.9f, 0.05f) << "not yet";
    Seconds(0.2f);
    // The seconds are added when the text arrives, between 0.9 s and 1.1 s after use: before + 10
    // - 1.1 is a net gain of 8.9.
    EXPECT_NEAR(gc()->State().TimeLeft(), before + 10 - 1.1f, 0.05f);
    EXPECT_FALSE(fx->gameObject().activeSelf());

    // A second use starts again from the text's home.
    hud()->ActionEffectTime(10);
    EXPECT_EQ(fx->transform().position(), home);
}

TEST_F(SkillButtonsTest, KeysOneToThreePressTheButtonsAndShowOnceAKeyboardIsUsed) {
    Choose(R"({"listSkillChoosed":[0,4,5]})");
    StartMatch();
    EXPECT_FALSE(Button(1)->keyHint->activeSelf()) << "no hints on a touch screen";
    engine::Input::NoteKeyboardUsed();
    Frames(1);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Button(i)->keyHint->activeSelf());
    // Key 2 is the button at index 1, holding skill 4, which freezes the ball; key 3 below reaches
    // skill 5, which freezes the CPU's character.
    Press(engine::Key::Num2);
    EXPECT_TRUE(ball()->m_IsProgressFreezeBall);
    EXPECT_FALSE(Button(1)->thisButton->interactable);
    EXPECT_TRUE(Button(0)->thisButton->interactable);
    Press(engine::Key::Num3);
    EXPECT_TRUE(cpuObject()->GetComponent<CharacterControl>()->isProgressSkillFreeze);
}

}  // namespace
