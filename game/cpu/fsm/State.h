#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/cpu/fsm/StateEnums.h"
#include "game/cpu/fsm/Transition.h"

namespace FSMTemplate {

using TransitionList = std::vector<std::shared_ptr<Transition>>;

// A state of the machine. Running states act from a loop while current; internal states are
// one-shot actions fired by the current state's internal transitions.
class State {
  public:
    std::string name;  // diagnostics only
    TransitionList transitions;
    TransitionList internalTransitions;  // empty unless the builder sets it
    StateProcess process = StateProcess::Disable;
    const StateType type;

    explicit State(StateType type) : type(type) {}
    // Copies the list; the transitions themselves stay shared.
    State(const TransitionList& transitions, StateType type) : transitions(transitions), type(type) {}
    State(std::shared_ptr<Transition> transition, StateType type)
        : transitions{std::move(transition)}, type(type) {}
    virtual ~State() = default;

    virtual void Enable() {}
    virtual void RunUpdate() {}
    virtual void RunFixedUpdate() {}
    virtual void Disable() {}
    // The target of the first transition whose condition holds, else None.
    virtual StateID CheckTransition();
    virtual StateID InternalState();

  protected:
    static StateID FirstTrue(const TransitionList& list);
};

}  // namespace FSMTemplate
