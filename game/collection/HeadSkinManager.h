#pragma once
#include "game/collection/HeadData.h"
#include "game/collection/SkinBase.h"

extern template class SkinBase<HeadData>;

// The heads (characters); the match also draws the CPU's head and name from it.
class HeadSkinManager : public SkinBase<HeadData> {};
