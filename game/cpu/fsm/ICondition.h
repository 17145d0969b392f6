#pragma once

namespace FSMTemplate {

// A transition guard. Conditions are built once and shared between transitions.
class ICondition {
  public:
    virtual ~ICondition() = default;
    virtual bool Check() = 0;
};

}  // namespace FSMTemplate
