/*
 * Fires skills into a running match and watches them through their life: who is affected, the
 * sound, the visible effect, the flags, and the return to normal. SetUp starts the match, so tests
 * begin in play; they then call UseSkill on the dispatcher with the skill and whether the human
 * used it, or ActionSkillShootBall on the ball for the shot alone. Many timings are checked from
 * both sides, once shortly before an effect is due to end and once after. The human may be on
 * either field, so goals and directions are worked out from playerField and cpuField.
 */
#include "../match/MatchFixture.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "game/collection/DataCommon.h"
#include "game/collection/SkillManager.h"
#include "game/shell/PoolManager.h"
#include "game/skills/CharacterSkillManager.h"
#include "game/skills/GoalPos.h"

namespace {

using Field = EnumsManager::FieldPlay;

// The match in play, the CPU's brain off, every skill fired straight through the dispatcher.
class SkillEffectsTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        StartMatch();
    }
    CharacterSkillManager* skills() const { return CharacterSkillManager::s_Instance(); }
    CharacterControl* human() const { return player(); }
    CharacterControl* cpu() const { return cpuObject()->GetComponent<CharacterControl>(); }
    CharacterControl* Of(bool humanSide) const { return humanSide ? human() : cpu(); }
    // The goal a side defends.
    GoalPos* GoalOf(bool humanSide) const {
        Field f = humanSide ? gc()->playerField : gc()->cpuField;
        return (f == Field::Left ? gc()->goalLeft : gc()->goalRight).get();
    }
    static float ScaleY(const GoalPos* g) { return g->transform().localScale().y; }
    static float Scale2(const GoalPos* g) { return g->posGoal2->transform().localScale().y; }
    static engine::SpriteRef DataCommonSkillIcon(TypeSkill t) {
        // The numeric value of a TypeSkill is also the skill's id in the catalogue, so the enum
        // and the catalogue must keep the same order.
        return DataCommon::s_Instance()->GetSkinByType<SkillManager>()->GetData(static_cast<int>(t))->Skill();
    }
    int ActiveEffects(PoolObjectType type) const {
        int n = 0;
        // A type without a pool counts as zero, and empty places in the list are skipped before
        // they are dereferenced.
        if (auto* list = PoolManager::Instance->GetListObjectByType(type))
            for (int i = 0; i < list->amount; ++i) n += list->list[i] && list->list[i]->activeSelf();
        return n;
    }
};

TEST_F(SkillEffectsTest, GoalSkillsGrowTheOpponentsGoalAndShrinkOnesOwnForTenSeconds) {
    struct Case {
        TypeSkill skill;
        bool byHuman;
        bool onHumanGoal;  // whose goal changes
        float scale, scale2;
        const char* sound;
    };
    // A large goal is put on the opponent's side and a small goal on the user's own, so both help
    // the user. Each case waits 11.1 s in all, which returns the goal to scale 1 before a later
    // case measures it.
    for (const Case& c :
         {Case{TypeSkill::SkillGoalLarge, true, false, 2.f, 2.18f, "sounds/skill_large_goal.wav"},
          Case{TypeSkill::SkillGoalLarge, false, true, 2.f, 2.18f, "sounds/skill_large_goal.wav"},
          Case{TypeSkill::SkillGoalSmall, true, true, 0.5f, 0.42f, "sounds/skill_small_goal.wav"},
          Case{TypeSkill::SkillGoalSmall, false, false, 0.5f, 0.42f, "sounds/skill_small_goal.wav"}}) {
        SCOPED_TRACE(testing::Message()
                     << "skill " << static_cast<int>(c.skill) << (c.byHuman ? " by human" : " by cpu"));
        GoalPos* target = GoalOf(c.onHumanGoal);
        GoalPos* other = GoalOf(!c.onHumanGoal);
        const int sounds = OneShots(c.sound);
        skills()->UseSkill(c.skill, c.byHuman);
        EXPECT_EQ(OneShots(c.sound), sounds + 1);
        EXPECT_TRUE(target->effectGoalSmall->activeSelf());
        Seconds(1.1f);
        EXPECT_NEAR(ScaleY(target), c.scale, 1e-3f);
        EXPECT_NEAR(Scale2(target), c.scale2, 1e-3f);
        EXPECT_FLOAT_EQ(ScaleY(other), 1.f);
        // The second part keeps to its place beside the goal, unscaled by it.
        EXPECT_EQ(target->posGoal2->transform().position(),
                  target->transform().position() + target->deltaGoal2);
        // 1.1 + 8.5 = 9.6 s after use the goal still has its new size; 1.5 s later, at 11.1 s, it
        // has gone back.
        Seconds(8.5f);
        EXPECT_NEAR(ScaleY(target), c.scale, 1e-3f);
        Seconds(1.5f);
        EXPECT_NEAR(ScaleY(target), 1.f, 1e-3f);
        EXPECT_NEAR(Scale2(target), 1.f, 1e-3f);
        EXPECT_FALSE(target->effectGoalSmall->activeSelf()) << "the sparkles end by themselves";
    }
}

TEST_F(SkillEffectsTest, SizeSkillsActOnTheRightCharacterForTenSeconds) {
    struct Case {
        TypeSkill skill;
        bool byHuman;
        bool onHuman;
        float scale;
    };
    // The miniature acts on the user's opponent, the giant on the user, so over the four cases
    // each character is both shrunk and enlarged.
    for (const Case& c : {Case{TypeSkill::SkillMiniatureOpps, false, true, 0.5f},
                          Case{TypeSkill::SkillGiantPlayer, false, false, 2.f},
                          Case{TypeSkill::SkillMiniatureOpps, true, false, 0.5f},
                          Case{TypeSkill::SkillGiantPlayer, true, true, 2.f}}) {
        SCOPED_TRACE(testing::Message()
                     << "skill " << static_cast<int>(c.skill) << (c.byHuman ? " by human" : " by cpu"));
        CharacterControl* target = Of(c.onHuman);
        CharacterControl* other = Of(!c.onHuman);
        // A character facing the other way has a negative x scale, so the skill has to change the
        // size and keep the sign: facing -1 and scale 2 give x = -2, y = 2.
        const float facing = target->transform().localScale().x < 0 ? -1.f : 1.f;
        skills()->UseSkill(c.skill, c.byHuman);
        Seconds(1.1f);
        EXPECT_NEAR(target->transform().localScale().x, facing * c.scale, 1e-3f) << "facing kept";
        EXPECT_NEAR(target->transform().localScale().y, c.scale, 1e-3f);
        EXPECT_NEAR(std::fabs(other->transform().localScale().y), 1.f, 1e-3f);
        EXPECT_EQ(target->isProgressSkillMiniature, c.scale < 1);
        EXPECT_EQ(target->isProgressSkillGrant, c.scale > 1);
        Seconds(10.f);
        EXPECT_NEAR(target->transform().localScale().x, facing, 1e-3f);
        EXPECT_FALSE(target->isProgressSkillMiniature || target->isProgressSkillGrant);
    }
}

TEST_F(SkillEffectsTest, MiniatureAfterGiantTakesOverAndRestartsTheTenSeconds) {
    CharacterControl* me = human();
    skills()->UseSkill(TypeSkill::SkillGiantPlayer, true);
    Seconds(4.f);
    skills()->UseSkill(TypeSkill::SkillMiniatureOpps, false);
    // Times from the giant: it starts at 0 s and the miniature at 4 s; the checks fall at 5.1 s,
    // 11.1 s and 15.1 s. A giant restore at 10 s would spoil the second check, while the
    // miniature's own end at about 14 s lies before the third.
    Seconds(1.1f);
    EXPECT_NEAR(me->transform().localScale().y, 0.5f, 1e-3f);
    EXPECT_TRUE(me->isProgressSkillMiniature);
    EXPECT_FALSE(me->isProgressSkillGrant);
    // The giant's restore, due 10 s after the first use, was cancelled.
    Seconds(6.f);
    EXPECT_NEAR(me->transform().localScale().y, 0.5f, 1e-3f);
    EXPECT_TRUE(me->isProgressSkillMiniature);
    Seconds(4.f);
    EXPECT_NEAR(me->transform().localScale().y, 1.f, 1e-3f);
    EXPECT_FALSE(me->isProgressSkillMiniature);
}

TEST_F(SkillEffectsTest, ArmedShotFiresAtTheNextTouchAndPassesTheShoe) {
    CharacterControl* me = human();
    skills()->UseSkill(TypeSkill::SkillShoot, true);
    EXPECT_TRUE(me->m_IsProgressSkillShoot);
    EXPECT_TRUE(me->objEffectProgressShootSkill->activeSelf());
    EXPECT_TRUE(me->mySpriteSkillAvatar->gameObject().activeSelf()) << "the icon pops over the user";
    EXPECT_EQ(OneShots("sounds/skill_shot.wav"), 0) << "no sound until the shot is fired";

    // Drop the ball on the human's head.
    ParkCharacters(gc()->playerField == Field::Left ? -3.f : 3.f);
    Frames(2);
    auto* body = me->GetComponent<engine::RigidBody2D>();
    ballBody()->SetPosition(body->position() + engine::Vec2{0, 1.9f});
    ballBody()->SetVelocity({0, -3});
    // Stops as soon as the flag clears, so the checks that follow see the ball's layer just
    // switched off for characters and shoes. The last check, 0.1 s and a few frames later, shows
    // the shoe layer colliding again.
    ASSERT_TRUE(RunUntil([&] { return !me->m_IsProgressSkillShoot; }, 1.f));
    int ballLayer = engine::Layers::NameToLayer(GameConfig::LAYER_BALL);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(
        ballLayer, engine::Layers::NameToLayer(GameConfig::LAYER_CHARACTER)));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(
        ballLayer, engine::Layers::NameToLayer(GameConfig::LAYER_SHOE)));
    EXPECT_FALSE(me->objEffectProgressShootSkill->activeSelf());
    EXPECT_TRUE(ball()->effectShootSkill->activeSelf());
    EXPECT_EQ(ball()->m_CharacterActiveSkillShoot.get(), me);
    EXPECT_EQ(OneShots("sounds/skill_shot.wav"), 1);
    Frames(2);
    // The human on the left attacks to the right; multiplying by this sign makes speed towards the
    // CPU's goal positive on either field.
    const float attack = gc()->playerField == Field::Left ? 1.f : -1.f;
    EXPECT_GT(ballBody()->velocity().x * attack, 9.f) << "towards the CPU's goal, past the speed cap";
    Seconds(0.1f);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(
        ballLayer, engine::Layers::NameToLayer(GameConfig::LAYER_SHOE)));
}

TEST_F(SkillEffectsTest, ShotAimsAtTheAttackedGoalWithAtLeastFiveAcross) {
    // A character on the right attacks the left goal; the ball is close to it.
    CharacterControl* shooter = gc()->playerField == Field::Right ? human() : cpu();
    ParkCharacters(4.f);
    // Without gravity and damping the velocity after one frame comes from the shot alone.
    ballBody()->SetGravityScale(0);
    ballBody()->SetLinearDamping(0);
    ballBody()->SetPosition({-6.f, 0.f});
    // This starting speed is missing from the expected value below, so the shot has to replace the
    // ball's motion and not add to it.
    ballBody()->SetVelocity({2, 2});
    ball()->ActionSkillShootBall(shooter);
    Frames(1);
    // The aim is 2.5 units to the left: half of it would be 1.25, raised to 5 -> a 1000 push.
    const float expected = -5 * GameConfig::ForceBallValue::FORCE_SKILL_SHOOT * engine::Time::fixedDeltaTime /
                           ballBody()->mass();
    EXPECT_NEAR(ballBody()->velocity().x, expected, 0.05f);
    EXPECT_FALSE(ball()->m_IsAgreeLimitVelocity);
}

TEST_F(SkillEffectsTest, ShotKeepsFlyingUncappedOffTheGroundAndEndsOnAnotherTag) {
    CharacterControl* shooter = human();
    ParkCharacters(0.f);
    ball()->ActionSkillShootBall(shooter);
    // Hands the ball a contact that carries only a tag, so each surface can be tried without
    // steering the ball into it.
    auto contact = [&](const std::string& tag) {
        engine::Contact2D c;
        c.otherTag = tag;
        ball()->OnContactBegin(c);
    };
    contact(GameConfig::FIELD_TAG);
    EXPECT_FALSE(ball()->m_IsAgreeLimitVelocity);
    contact(shooter->gameObject().tag);
    EXPECT_FALSE(ball()->m_IsAgreeLimitVelocity) << "the shooter's own tag lets it fly";
    EXPECT_TRUE(ball()->effectShootSkill->activeSelf());
    contact(cpuObject()->tag);
    EXPECT_TRUE(ball()->m_IsAgreeLimitVelocity);
    EXPECT_FALSE(ball()->effectShootSkill->activeSelf());
}

TEST_F(SkillEffectsTest, FreezingTheBallMidShotHoldsItFiveSecondsThenItFallsFromRest) {
    ParkCharacters(4.f);
    ballBody()->SetPosition({-3.f, 2.f});
    ball()->ActionSkillShootBall(human());
    Frames(3);
    skills()->UseSkill(TypeSkill::SkillFreezeBall, true);
    EXPECT_EQ(OneShots("sounds/skill_freeze_ball.wav"), 1);
    EXPECT_FALSE(ball()->effectShootSkill->activeSelf());
    EXPECT_TRUE(ball()->effectFreezeBall->activeSelf());
    // Read after the skill was used, so the ball must stay exactly where the freeze caught it.
    const engine::Vec2 at = ballBody()->position();
    Seconds(4.5f);
    EXPECT_TRUE(ballBody()->IsSleeping());
    EXPECT_EQ(ballBody()->position(), at);
    ball()->ForceToBall({0, 500});  // ignored while frozen
    Seconds(0.6f);
    EXPECT_TRUE(ballBody()->IsAwake());
    EXPECT_FALSE(ball()->effectFreezeBall->activeSelf());
    EXPECT_EQ(ActiveEffects(PoolObjectType::EffectSkillIceEnd), 1);
    // A push stored up during the freeze would show as an upward speed, and the shot's own speed
    // as a sideways one; this check and the next rule that out.
    EXPECT_LT(ballBody()->velocity().y, 0.f);
    EXPECT_LT(std::fabs(ballBody()->velocity().x), 0.5f) << "it falls from rest";
}

TEST_F(SkillEffectsTest, FrozenOpponentStandsStillAndASecondFreezeEndsWithTheFirstTimer) {
    CharacterControl* target = cpu();
    skills()->UseSkill(TypeSkill::SkillFreezeOpps, true);
    EXPECT_TRUE(target->isProgressSkillFreeze);
    EXPECT_TRUE(target->objEffectFreeze->activeSelf());
    EXPECT_EQ(OneShots("sounds/skill_freeze_opps.wav"), 1);
    // Called directly on the character, so it is the character itself that must refuse, not its
    // CPU brain or an input handler.
    target->MoveLeft();
    target->Jump();
    Frames(10);
    EXPECT_TRUE(target->GetComponent<engine::RigidBody2D>()->IsSleeping());
    // The second use comes a little over 3 s after the first. Two seconds later the first timer
    // has run out, while a restarted one would have about 3 s to go.
    Seconds(3.f);
    skills()->UseSkill(TypeSkill::SkillFreezeOpps, true);
    Seconds(2.f);
    EXPECT_FALSE(target->isProgressSkillFreeze) << "released 5 s after the first use";
    EXPECT_FALSE(target->objEffectFreeze->activeSelf());
    EXPECT_EQ(ActiveEffects(PoolObjectType::FreezeOppsEnd), 1);
}

TEST_F(SkillEffectsTest, TheFrozenHumanIgnoresItsControls) {
    skills()->UseSkill(TypeSkill::SkillFreezeOpps, false);
    const engine::Vec2 at = human()->GetComponent<engine::RigidBody2D>()->position();
    input()->HandlePointerRightDown();
    input()->HandlePointerJumpDown();
    Seconds(1.f);
    EXPECT_EQ(human()->GetComponent<engine::RigidBody2D>()->position(), at);
}

TEST_F(SkillEffectsTest, SkillIconPopsOverTheUserAndHidesWhenDone) {
    CharacterControl* me = cpu();
    skills()->UseSkill(TypeSkill::SkillGoalSmall, false);
    auto* icon = me->mySpriteSkillAvatar.get();
    EXPECT_TRUE(me->objEffectUseSkill->activeSelf());
    EXPECT_EQ(icon->sprite, DataCommonSkillIcon(TypeSkill::SkillGoalSmall));
    // The icon has reached its scale of 0.5 by 0.6 s and is hidden again by 2.2 s.
    Seconds(0.6f);
    EXPECT_NEAR(icon->transform().localScale().x, 0.5f, 1e-3f);
    Seconds(1.6f);
    EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_FALSE(me->objEffectUseSkill->activeSelf());
}

}  // namespace
