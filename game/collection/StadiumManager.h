#pragma once
#include "game/collection/SkinBase.h"
#include "game/collection/StadiumData.h"

extern template class SkinBase<StadiumData>;

// The stadiums; the equipped one is built for every match.
class StadiumManager : public SkinBase<StadiumData> {};
