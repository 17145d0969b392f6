/*
 * Drives one current state at a time. The frame and physics passes run it only if its type matches
 * that loop and the match is running. The late pass fires at most one internal state, then makes
 * at most one transition.
 */
#include "game/cpu/fsm/FiniteStateMachine.h"

#include <string>

#include "engine/core/Log.h"
#include "game/match/GameController.h"

namespace FSMTemplate {

State* FiniteStateMachine::Find(StateID id) {
    auto it = stateDic.find(id);
    if (it == stateDic.end() || !it->second) {
        engine::Log::Error("FiniteStateMachine: no state registered for id " +
                           std::to_string(static_cast<int>(id)));
        return nullptr;
    }
    return it->second.get();
}

bool FiniteStateMachine::MatchRunning() const {
    auto* gc = GameController::s_Instance();
    return gc && gc->gameState == GameState::Start;
}

void FiniteStateMachine::OnStart() {
    CharacterControl::OnStart();
    m_CurrentState = Find(StateID::FreePlay);
    if (!m_CurrentState) return;
    m_CurrentId = StateID::FreePlay;
    // Set before the call because the looping states' Enable returns early on any other value.
    m_CurrentState->process = StateProcess::Enable;
    m_CurrentState->Enable();
}

void FiniteStateMachine::OnUpdate() {
    if (m_CurrentState && m_CurrentState->type == StateType::Update && MatchRunning())
        m_CurrentState->RunUpdate();
}

void FiniteStateMachine::OnFixedUpdate() {
    if (m_CurrentState && m_CurrentState->type == StateType::FixedUpdate && MatchRunning())
        m_CurrentState->RunFixedUpdate();
}

void FiniteStateMachine::OnLateUpdate() {
    State* current = m_CurrentState;
    if (!current) return;
    // An internal state fires without becoming current.
    if (StateID k = current->InternalState(); k != StateID::None) {
        // The current state is not disabled for this, and the same one-shot fires again on each
        // late pass while its condition stays first to hold.
        if (State* fired = Find(k)) {
            fired->process = StateProcess::Enable;
            fired->Enable();
        }
    }
    StateID next = current->CheckTransition();
    if (next == StateID::None) return;
    // Looked up before anything changes, so an unregistered target leaves the current state in
    // place.
    State* target = Find(next);
    if (!target) return;
    current->Disable();
    m_CurrentState = target;
    m_CurrentId = next;
    target->process = StateProcess::Enable;
    target->Enable();
}

}  // namespace FSMTemplate
