/*
 * Gives the ball catalogue its own type for GetSkinByType lookups.
 */
#pragma once
#include "game/collection/BallData.h"
#include "game/collection/SkinBase.h"

extern template class SkinBase<BallData>;

// The balls.
class BallManager : public SkinBase<BallData> {};
