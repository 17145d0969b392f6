/*
 * Checks the conditions that steer the CPU player, one at a time. Each test places bare objects in
 * the scene, calls Check directly and compares the answer with a table of cases; no frame is
 * ticked. Where a condition depends on another, a fake with a settable answer stands in, so that
 * only the rule under test decides. The tables sit close to the limits and so fix which side of a
 * limit counts as true.
 */
#include <cmath>
#include <memory>

#include "CpuFixture.h"
#include "game/cpu/ConditionDefense.h"
#include "game/cpu/ConditionFreePlay.h"
#include "game/cpu/ConditionJump.h"
#include "game/cpu/ConditionKick.h"
#include "game/cpu/ConditionTakeField.h"

namespace cpu_test {
namespace {

using Field = EnumsManager::FieldPlay;

class ConditionsTest : public CpuTest {
  protected:
    void SetUp() override {
        CpuTest::SetUp();
        ball = Make("Ball", {});
        human = Make("Player", {});
        head = Make("Head", {});
        shoe = Make("Shoe", {});
    }
    static void Put(engine::GameObject* go, float x, float y = 0) { go->transform().SetPosition({x, y, 0}); }

    engine::GameObject *ball = nullptr, *human = nullptr, *head = nullptr, *shoe = nullptr;
};

// The sides are dropped and the two distances from x = 0 must differ by at most 1. Human -4 and
// ball 4.5 give 4 and 4.5, so true; 2 and 3 differ by exactly 1, still true; 2 and -3.01 differ by
// 1.01, so false.
TEST_F(ConditionsTest, DefenseComparesDistancesFromTheCentreLine) {
    ConditionDefense d(ball, human);
    struct Case {
        float humanX, ballX;
        bool expected;
    };
    for (Case c : {Case{-4, 4.5f, true}, Case{-4, -4.5f, true}, Case{2, 3, true}, Case{2, -3.01f, false},
                   Case{0, 1.5f, false}, Case{6, 0, false}}) {
        Put(human, c.humanX);
        Put(ball, c.ballX);
        EXPECT_EQ(d.Check(), c.expected) << c.humanX << " " << c.ballX;
    }
}

TEST_F(ConditionsTest, FreePlayNeedsTheBallStrictlyInTheHumansHalfAndNoDefense) {
    auto defense = std::make_shared<FakeCondition>(false);
    struct Case {
        Field side;
        float ballX;
        bool defense, expected;
    };
    // For a CPU on the right the human's half is x below 0, for one on the left it is above 0. A
    // ball at exactly 0 is in neither half, and the last row shows defense overruling a ball that
    // is in place.
    for (Case c : {Case{Field::Right, -1, false, true}, Case{Field::Right, 1, false, false},
                   Case{Field::Left, 1, false, true}, Case{Field::Left, -1, false, false},
                   Case{Field::Right, 0, false, false}, Case{Field::Left, 0, false, false},
                   Case{Field::Right, -1, true, false}}) {
        ConditionFreePlay f(ball, defense, c.side);
        defense->value = c.defense;
        Put(ball, c.ballX);
        EXPECT_EQ(f.Check(), c.expected) << static_cast<int>(c.side) << " " << c.ballX;
    }
}

TEST_F(ConditionsTest, FreePlayWithoutABallWarnsAndIsFalse) {
    // An empty reference must lead to a warning and false, not to a crash.
    ConditionFreePlay f(engine::Ref<engine::GameObject>(), std::make_shared<FakeCondition>(false),
                        Field::Right);
    EXPECT_FALSE(f.Check());
    EXPECT_TRUE(engine::Log::Contains("can not find ball", engine::LogLevel::Warning));
}

TEST_F(ConditionsTest, JumpUsesTheSamePlusPointTwoOnBothSides) {
    // With a sideways offset of 0.1 the distance is sqrt(0.01 + 3.99) = 2, well within reach, so
    // the offset and the ball's height decide the cases.
    const float hx = 3, dy = std::sqrt(4.f - 0.01f);  // ball about 2 units from the head
    struct Case {
        Field side;
        float ballDx, ballY;
        bool expected;
    };
    // The line is head x + 0.2 for both sides and is not mirrored. On the right the ball must be
    // below it: 0.1 passes and 0.3 fails. On the left it must be above it: 0.3 passes while 0.1
    // and -0.1 fail. The row with ball height 0 fails although its offset would pass.
    for (Case c : {Case{Field::Right, 0.1f, 1, true}, Case{Field::Left, -0.1f, 1, false},
                   Case{Field::Left, 0.1f, 1, false}, Case{Field::Left, 0.3f, 1, true},
                   Case{Field::Right, 0.3f, 1, false}, Case{Field::Right, 0.1f, 0, false},
                   Case{Field::Right, -1, -0.5f, false}}) {
        ConditionJump j(engine::Ref<CharacterControl>(), engine::Ref<engine::GameObject>(), head, ball,
                        c.side);
        Put(head, hx, c.ballY - dy);
        Put(ball, hx + c.ballDx, c.ballY);
        EXPECT_EQ(j.Check(), c.expected) << static_cast<int>(c.side) << " " << c.ballDx << " " << c.ballY;
    }
    ConditionJump far(engine::Ref<CharacterControl>(), engine::Ref<engine::GameObject>(), head, ball,
                      Field::Right);
    // Only the reach changes here: the ball is about 5.23 from the head, which is too far, then
    // about 5.12, which is near enough.
    Put(head, 0, 0);
    Put(ball, -5.21f, 0.5f);
    EXPECT_FALSE(far.Check());
    Put(ball, -5.1f, 0.5f);
    EXPECT_TRUE(far.Check());
}

TEST_F(ConditionsTest, KickWithinOneOfTheShoe) {
    ConditionKick k(ball, shoe);
    Put(shoe, 2, -1);
    // Exactly 1 away still counts; 1.01 does not.
    Put(ball, 3, -1);
    EXPECT_TRUE(k.Check());
    Put(ball, 3.01f, -1);
    EXPECT_FALSE(k.Check());
}

TEST_F(ConditionsTest, TakeFieldFromLevelTwoWithTheHumanAwayFromTheBall) {
    auto freePlay = std::make_shared<FakeCondition>(true);
    struct Case {
        int level;
        float humanX;
        bool freePlay, expected;
        int freePlayCalls;
    };
    // Ball at -2: the human at -7 is 5 away, at -5 exactly 3 away.
    for (Case c : {Case{0, -7, true, false, 0}, Case{1, -7, true, false, 0}, Case{2, -7, true, true, 1},
                   Case{8, -7, false, false, 1}, Case{2, -5, true, false, 0}}) {
        ConditionTakeField t(human, ball, c.level, freePlay);
        freePlay->value = c.freePlay;
        freePlay->calls = 0;
        Put(ball, -2);
        Put(human, c.humanX);
        EXPECT_EQ(t.Check(), c.expected) << c.level << " " << c.humanX;
        EXPECT_EQ(freePlay->calls, c.freePlayCalls) << c.level << " " << c.humanX;
    }
}

}  // namespace
}  // namespace cpu_test
