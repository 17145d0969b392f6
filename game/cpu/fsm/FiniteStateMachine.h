#pragma once
#include <map>
#include <memory>

#include "game/cpu/fsm/State.h"
#include "game/match/CharacterControl.h"

namespace FSMTemplate {

// A character that decides its own moves: the current state acts in the frame or physics loop
// while the match runs; the late pass fires internal states and changes state at any time.
class FiniteStateMachine : public CharacterControl {
  public:
    // Filled by the builder before the machine starts.
    std::map<StateID, std::unique_ptr<State>> stateDic;

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    State* CurrentState() const { return m_CurrentState; }
    StateID CurrentStateID() const { return m_CurrentId; }

  protected:
    // Points into stateDic, which this machine owns.
    State* m_CurrentState = nullptr;
    StateID m_CurrentId = StateID::None;

  private:
    State* Find(StateID id);
    bool MatchRunning() const;
};

}  // namespace FSMTemplate
