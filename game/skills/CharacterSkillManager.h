#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/common/Enums.h"
#include "game/common/Singleton.h"

class BallController;
class CharacterControl;
class GoalPos;

// Every skill of the match goes through here, whoever fires it: the human (isMySkill) from the
// skill buttons, the CPU from its skill state. Each skill acts on its user, the opponent, the ball,
// a goal or the clock, and most end on a timer of game time.
class CharacterSkillManager : public Singleton<CharacterSkillManager> {
  public:
    engine::Ref<CharacterControl> player;
    engine::Ref<CharacterControl> cpu;
    std::vector<engine::Ref<GoalPos>> goalHolder;  // index 0: the left goal, 1: the right goal
    engine::Ref<BallController> ball;

    virtual void UseSkill(TypeSkill typeSkill, bool isMySkill);

    void ActionSkillGoalSmall(bool isMyCharacter);
    void ActionSkillGoalLarge(bool isMyCharacter);
    void ActionSkillFreezeBall();
    void ActionSkillFreezeOpps(CharacterControl* character);
    void ActionSkillExtraTime();
    void ActionSkillGiantSkill(CharacterControl* character);
    void ActionSkillMiniatureSkill(CharacterControl* character);

    // The human's own goal for true, the CPU's own goal for false.
    GoalPos* GetGoal(bool myCharacter) const;

    void EndSkill(std::function<void()> action, float time);
    // End timers are never cancelled: a second freeze is released by the first timer.
    engine::FrameTask IEEndSkill(std::function<void()> action, float time);
};
