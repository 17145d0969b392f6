/*
 * Routes each skill to the object it changes. UseSkill works out user and opponent from isMySkill,
 * starts the effect on the user and hands the right target to an action method. Scaling skills
 * pass their duration on to the target, whereas the freezes are switched on here and switched off
 * by a task started through EndSkill. A missing character, goal or ball is skipped, so a skill can
 * come down to its sound alone.
 */
#include "game/skills/CharacterSkillManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/GameConfig.h"
#include "game/match/BallController.h"
#include "game/match/CharacterControl.h"
#include "game/match/GamePlayUI.h"
#include "game/shell/SoundManager.h"
#include "game/skills/GoalPos.h"

using Skill = GameConfig::SkillSpecial;

namespace {
void PlaySound(SoundType type) {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(type);
}
}  // namespace

void CharacterSkillManager::UseSkill(TypeSkill typeSkill, bool isMySkill) {
    CharacterControl* user = isMySkill ? player.get() : cpu.get();
    CharacterControl* opponent = isMySkill ? cpu.get() : player.get();
    if (user) user->ActionEffectSkill(typeSkill);
    switch (typeSkill) {
        case TypeSkill::SkillShoot:
            // The sound comes when the armed shot is fired.
            if (user) user->ActionSkillShoot();
            break;
        case TypeSkill::SkillExtraTime:
            ActionSkillExtraTime();
            break;
        case TypeSkill::SkillMiniatureOpps:
            ActionSkillMiniatureSkill(opponent);
            PlaySound(SoundType::FX_SkillSmallGoal);
            break;
        case TypeSkill::SkillGiantPlayer:
            ActionSkillGiantSkill(user);
            PlaySound(SoundType::FX_LargePlayer);
            break;
        case TypeSkill::SkillFreezeBall:
            ActionSkillFreezeBall();
            break;
        case TypeSkill::SkillFreezeOpps:
            ActionSkillFreezeOpps(opponent);
            break;
        case TypeSkill::SkillGoalLarge:
            ActionSkillGoalLarge(isMySkill);
            PlaySound(SoundType::FX_SkillLargeGoal);
            break;
        case TypeSkill::SkillGoalSmall:
            ActionSkillGoalSmall(isMySkill);
            PlaySound(SoundType::FX_SkillSmallGoal);
            break;
        // The user's effect has already been started by now; an unknown value adds only the
        // warning.
        default:
            engine::Log::Warning("UseSkill: unknown skill " + std::to_string(static_cast<int>(typeSkill)));
            break;
    }
}

// Acts on the user's own goal, so the flag goes to GetGoal as it is, while ActionSkillGoalLarge
// inverts it.
void CharacterSkillManager::ActionSkillGoalSmall(bool isMyCharacter) {
    if (GoalPos* goal = GetGoal(isMyCharacter))
        goal->ActionGoalScale(Skill::SCALE_GOAL_SMALL, Skill::SCALE_GOAL_SMALL_2,
                              Skill::TIME_SKILL_GOAL_SMALL);
}

void CharacterSkillManager::ActionSkillGoalLarge(bool isMyCharacter) {
    // The goal the user attacks: the other side's own goal.
    if (GoalPos* goal = GetGoal(!isMyCharacter))
        goal->ActionGoalScale(Skill::SCALE_GOAL_LARGE, Skill::SCALE_GOAL_LARGE_2,
                              Skill::TIME_SKILL_GOAL_LARGE);
}

void CharacterSkillManager::ActionSkillFreezeBall() {
    if (auto* b = ball.get()) b->ActionSkillFreezeBall(true);
    // The timer keeps its own Ref and looks the ball up again when it expires, so a ball destroyed
    // during the freeze is left alone.
    engine::Ref<BallController> target = ball;
    EndSkill(
        [target] {
            if (auto* b = target.get()) b->ActionSkillFreezeBall(false);
        },
        Skill::TIME_SKILL_FREEZE_BALL);
    PlaySound(SoundType::FX_SkillFreezeBall);
}

void CharacterSkillManager::ActionSkillFreezeOpps(CharacterControl* character) {
    // Without a character there is no freeze, timer or sound; the ball's freeze plays its sound
    // even without a ball.
    if (!character) return;
    character->ActionSkillFreezeCharacter(true);
    engine::Ref<CharacterControl> target(character);
    EndSkill(
        [target] {
            if (auto* c = target.get()) c->ActionSkillFreezeCharacter(false);
        },
        Skill::TIME_SKILL_FREEZE_OPPS);
    PlaySound(SoundType::FX_SkillFreezeOpps);
}

// Takes no character: the clock gets the same extra time whichever side fires the skill.
void CharacterSkillManager::ActionSkillExtraTime() {
    if (auto* ui = GamePlayUI::s_Instance()) ui->ActionEffectTime(Skill::TIME_SKILL_EXTRA_TIME);
}

void CharacterSkillManager::ActionSkillGiantSkill(CharacterControl* character) {
    // The character receives the duration together with the scale, so no EndSkill timer is started
    // for it.
    if (character) character->ActionSkillScale(Skill::SCALE_GIANT_PLAYER, Skill::TIME_SKILL_GIANT_TIME);
}

void CharacterSkillManager::ActionSkillMiniatureSkill(CharacterControl* character) {
    if (character) character->ActionSkillScale(Skill::SCALE_MINIATURE_OPPS, Skill::TIME_SKILL_MINIATURE_TIME);
}

// The human's field number doubles as the index of the human's goal, and the other goal is 1 minus
// it. With the human on side 1, true gives index 1 and false gives 1 - 1 = 0. Without a human,
// side 0 is assumed. An index outside goalHolder gives null, which callers must check.
GoalPos* CharacterSkillManager::GetGoal(bool myCharacter) const {
    const CharacterControl* human = player.get();
    int side = human ? static_cast<int>(human->property.field) : 0;
    int index = myCharacter ? side : 1 - side;
    if (index < 0 || index >= static_cast<int>(goalHolder.size())) return nullptr;
    return goalHolder[index].get();
}

void CharacterSkillManager::EndSkill(std::function<void()> action, float time) {
    StartTask(IEEndSkill(std::move(action), time));
}

// The action is taken by value because the task outlives the call that starts it; a reference to
// the caller's function would dangle by the time the wait ends.
engine::FrameTask CharacterSkillManager::IEEndSkill(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds{time};
    if (action) action();
}
