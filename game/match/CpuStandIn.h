#pragma once
#include "game/match/CharacterControl.h"

// The CPU's character before it has a brain: it takes its side and stands in its half.
class CpuStandIn : public CharacterControl {
public:
    void OnCreate() override;
    void OnDestroy() override;
};
