/*
 * Ties the widgets of one result slot to the call that fills them; each reference may stay unset,
 * since SetData tests it before writing.
 */
#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Enums.h"

// One result slot: a character's name, score and head.
class ShowCharacterResult : public engine::Component {
  public:
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Image> headPlayer;
    EnumsManager::FieldPlay field = EnumsManager::FieldPlay::Left;

    void SetData(int indexPlayer, const std::string& name, int indexAvatar, int scoreValue, bool isWin);
};
