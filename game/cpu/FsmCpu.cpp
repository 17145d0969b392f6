/*
 * Sets up and runs a character that is driven either by a state graph or by a second human.
 * Start-up applies the level's properties, builds the graph from them, starts the skill timer and
 * then enters the first state. The timer does no more than raise a flag; a condition in the graph
 * reads it, and the skill state draws a random skill and clears it. When a second player is set,
 * the frame, physics and late passes bypass the graph.
 */
#include "game/cpu/FsmCpu.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"
#include "game/cpu/ConditionDefense.h"
#include "game/cpu/ConditionFreePlay.h"
#include "game/cpu/ConditionJump.h"
#include "game/cpu/ConditionKick.h"
#include "game/cpu/ConditionSkillSpecial.h"
#include "game/cpu/ConditionTakeField.h"
#include "game/cpu/StateChaseBall.h"
#include "game/cpu/StateDeFense.h"
#include "game/cpu/StateFreePlay.h"
#include "game/cpu/StateJump.h"
#include "game/cpu/StateKick.h"
#include "game/cpu/StateSkillSpecial.h"
#include "game/cpu/StateTakeField.h"
#include "game/cpu/fsm/RevertCondition.h"
#include "game/match/CharacterSkin.h"
#include "game/match/GameController.h"
#include "game/match/InputControl.h"
#include "game/match/Movement.h"
#include "game/match/PlayerControl.h"
#include "game/match/Shoe.h"

using namespace FSMTemplate;

namespace {
// Registration and removal both build their callback here, so the two name the same object and
// method.
EventDispatcher::Callback SideListener(FsmCpu* cpu) {
    return EventDispatcher::Callback(static_cast<CharacterControl*>(cpu), &CharacterControl::GetFieldPlay);
}
}  // namespace

void FsmCpu::OnCreate() {
    CharacterControl::OnCreate();
    EventDispatcher::Instance().RegisterListener(EventID::GetCPUField, SideListener(this));
    movement = GetComponent<Movement>();
    ReadLevel();
}

void FsmCpu::OnDestroy() {
    CharacterControl::OnDestroy();
    // The dispatcher is asked for only if one exists, so destroying the character does not depend
    // on it.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::GetCPUField, SideListener(this));
}

void FsmCpu::ReadLevel() {
    // The table needs at least one row before the clamp: with none, last would be -1 and the range
    // 0..-1 would be invalid.
    if (data.property.empty()) {
        engine::Log::Warning("FsmCpu: difficulty table is empty, generating it");
        data.GenData();
    }
    const int stored = GameConfig::GetLevelBot();
    const int last = static_cast<int>(data.property.size()) - 1;
    // With nine rows, a stored 12 becomes 8 and a stored -1 becomes 0.
    m_BotLevel = std::clamp(stored, 0, last);
    // Read again at start-up; one warning is enough.
    if (m_BotLevel != stored && !m_LevelWarned) {
        m_LevelWarned = true;
        engine::Log::Warning("FsmCpu: stored LevelBot " + std::to_string(stored) + " is outside 0.." +
                             std::to_string(last) + ", using " + std::to_string(m_BotLevel));
    }
}

// Relies on ReadLevel having filled the table and clamped the index. The reference points into
// data.property, so refilling the table invalidates it.
const CpuProperty& FsmCpu::Level() const {
    return data.property[static_cast<size_t>(m_BotLevel)];
}

void FsmCpu::OnStart() {
    // Must come before ConstructFSM, which copies the move speed and level into states and
    // conditions; a later change to either does not reach them.
    SetProperty();
    SetPosition();
    if (secondPlayer.get()) {
        CharacterControl::OnStart();  // no states to enter
        return;
    }
    ConstructFSM();
    const float t = Level().timeDistanceSkillSpecial;
    // The same t is both first delay and repeat interval: with the generated table, 20 seconds at
    // level 0 and 12 at level 8.
    m_SkillTimer = InvokeRepeating([this] { InvokeActiveSkill(); }, t, t);
    // Enters FreePlay at once, so stateDic must be filled by now.
    FiniteStateMachine::OnStart();
}

void FsmCpu::SetProperty() {
    if (secondPlayer.get()) {  // a human's pace, set by the scene
        CharacterControl::SetProperty();
        return;
    }
    ReadLevel();
    property.moveSpeed = Level().moveSpeed;
    property.jumpForce = Level().jumpForce;
    // Called last, so the base runs with the level's speed and jump already in place.
    CharacterControl::SetProperty();
}

void FsmCpu::OnUpdate() {
    if (!secondPlayer.get()) return FiniteStateMachine::OnUpdate();
    if (auto* skin = charSkin.get()) skin->RotateShoe(property.field, property.direction);
}

void FsmCpu::OnFixedUpdate() {
    InputControl* in = secondPlayer.get();
    if (!in) return FiniteStateMachine::OnFixedUpdate();
    auto* gc = GameController::s_Instance();
    // The same gate the state machine puts on its states: input is followed only while the match
    // runs.
    if (gc && gc->gameState == GameState::Start) FollowInput(*in);
}

void FsmCpu::OnLateUpdate() {
    if (!secondPlayer.get()) FiniteStateMachine::OnLateUpdate();
}

void FsmCpu::InvokeActiveSkill() {
    // Offers do not pile up: a second tick before the first is used leaves the same single flag
    // set.
    isActiveSkill = true;
}

TypeSkill FsmCpu::GetSkillRandom() {
    const auto& list = Level().listTypeSkillUse;
    if (list.empty()) {
        engine::Log::Warning("FsmCpu: no skills at this level, using SkillShoot");
        return TypeSkill::SkillShoot;
    }
    // Relies on Range leaving out its upper bound: four skills give indices 0 to 3. The empty list
    // was handled above.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void FsmCpu::ConstructFSM() {
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Ref<engine::GameObject> human;
    if (auto* p = player.get()) human = &p->gameObject();
    engine::Ref<engine::GameObject> shoeObject;
    // Without a shoe the reference stays empty and ConditionKick answers false.
    if (auto* s = shoe.get()) shoeObject = &s->gameObject();
    const EnumsManager::FieldPlay side = property.field;

    auto D = std::make_shared<ConditionDefense>(ball, human);
    auto F = std::make_shared<ConditionFreePlay>(ball, D, side);
    // F is vetoed by D, and C holds when neither F nor D does, so for given positions exactly one
    // of the three is true. With the CPU on Right and D false, a ball at x = -2 makes F true, and
    // one at x = 2 makes C true.
    auto C = std::make_shared<RevertCondition>();
    C->conditionForRevert = F;
    C->extraFalseCondition = D;
    auto J = std::make_shared<ConditionJump>(engine::Ref<CharacterControl>(player), self, head, ball, side);
    auto K = std::make_shared<ConditionKick>(ball, shoeObject);
    // T narrows F: it also needs level 2 or higher and the human more than 3.0 from the ball. The
    // level is copied here.
    auto T = std::make_shared<ConditionTakeField>(human, ball, m_BotLevel, F);
    auto S = std::make_shared<ConditionSkillSpecial>(engine::Ref<FsmCpu>(this));

    // Transitions are shared between the lists below. The first one that holds wins, so the order
    // inside a list is its priority.
    auto toFreePlay = std::make_shared<Transition>(F, StateID::FreePlay);
    auto toChase = std::make_shared<Transition>(C, StateID::ChaseBall);
    auto toDefense = std::make_shared<Transition>(D, StateID::Defense);
    auto toJump = std::make_shared<Transition>(J, StateID::Jump);
    auto toKick = std::make_shared<Transition>(K, StateID::Kick);
    auto toTakeField = std::make_shared<Transition>(T, StateID::TakeField);
    auto toSkill = std::make_shared<Transition>(S, StateID::SkillShoot);

    const float speed = property.moveSpeed;
    engine::Ref<Movement> move = movement;

    // While F holds, C and D are false, so the check falls through to T, which can then move the
    // CPU on to TakeField.
    auto freePlay = std::make_unique<StateFreePlay>(TransitionList{toChase, toDefense, toTakeField},
                                                    StateType::FixedUpdate);
    freePlay->name = "Free Play";
    // No toSkill here: a skill offered during free play stays pending until one of the other three
    // looping states is current.
    freePlay->internalTransitions = {toJump, toKick};
    freePlay->speed = speed;
    freePlay->movement = move;

    auto chase = std::make_unique<StateChaseBall>(TransitionList{toFreePlay, toDefense, toTakeField},
                                                  StateType::FixedUpdate);
    chase->name = "Chase Ball";
    // At most one internal state fires per late pass, so a skill waits while the jump or kick
    // condition holds.
    chase->internalTransitions = {toJump, toKick, toSkill};
    chase->speed = speed;
    chase->character = engine::Ref<CharacterControl>(this);
    chase->movement = move;
    chase->cpu = self;
    chase->ball = ball;
    chase->field = side;

    auto defense = std::make_unique<StateDeFense>(TransitionList{toFreePlay, toChase, toTakeField},
                                                  StateType::FixedUpdate);
    defense->name = "Defense";
    defense->internalTransitions = {toJump, toKick, toSkill};
    defense->speed = speed;
    defense->cpuField = side;
    defense->movement = move;
    defense->cpu = self;

    // T turning false does not end this state; it is left only through C or D.
    auto takeField =
        std::make_unique<StateTakeField>(TransitionList{toChase, toDefense}, StateType::FixedUpdate);
    takeField->internalTransitions = {toJump, toKick, toSkill};
    takeField->ball = ball;
    takeField->cpu = self;
    takeField->movement = move;
    takeField->speed = speed;

    // The three one-shots carry no transitions of their own. They are targets of internal
    // transitions only, so they fire without becoming current.
    auto jump = std::make_unique<StateJump>(StateType::Internal);
    jump->movement = move;
    jump->field = side;
    auto kick = std::make_unique<StateKick>(StateType::Internal);
    auto skill = std::make_unique<StateSkillSpecial>(StateType::Internal);
    skill->fsmCPU = engine::Ref<FsmCpu>(this);

    // The map takes ownership, and the local pointers are empty afterwards. Building again in
    // mid-run would destroy the state that m_CurrentState points at.
    stateDic[StateID::FreePlay] = std::move(freePlay);
    stateDic[StateID::ChaseBall] = std::move(chase);
    stateDic[StateID::Defense] = std::move(defense);
    stateDic[StateID::TakeField] = std::move(takeField);
    stateDic[StateID::Jump] = std::move(jump);
    stateDic[StateID::Kick] = std::move(kick);
    stateDic[StateID::SkillShoot] = std::move(skill);
}
