#pragma once
#include "game/collection/ShoeData.h"
#include "game/collection/SkinBase.h"

extern template class SkinBase<ShoeData>;

// The shoes; the match also draws the CPU's shoe from it.
class ShoeSkinManager : public SkinBase<ShoeData> {};
