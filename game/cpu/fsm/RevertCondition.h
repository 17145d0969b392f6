#pragma once
#include <memory>

#include "game/cpu/fsm/ICondition.h"

namespace FSMTemplate {

// True only when both conditions are false; the second is not asked when the first holds.
class RevertCondition : public ICondition {
  public:
    std::shared_ptr<ICondition> conditionForRevert;
    std::shared_ptr<ICondition> extraFalseCondition;

    bool Check() override;
};

}  // namespace FSMTemplate
