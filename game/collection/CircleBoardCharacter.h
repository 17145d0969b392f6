#pragma once
#include "engine/render/Sprite.h"

// The pair of result-board pictures behind a character: one for a won match, one for a lost one.
struct CircleBoardCharacter {
    engine::SpriteRef winBoard;
    engine::SpriteRef lostBoard;

    const engine::SpriteRef& ChooseBoard(bool isWin) const { return isWin ? winBoard : lostBoard; }
};
