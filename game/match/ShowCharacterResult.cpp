/*
 * Fills a result slot and skips any widget that is not set; a negative index shows the equipped
 * head, and an unresolved one leaves the image unchanged.
 */
#include "game/match/ShowCharacterResult.h"

#include "game/match/SkinManager.h"

void ShowCharacterResult::SetData(int indexPlayer, const std::string& name, int /*indexAvatar*/,
                                  int scoreValue, bool /*isWin*/) {
    if (auto* t = textName.get()) t->text = name;
    if (auto* t = score.get()) t->text = std::to_string(scoreValue);
    SkinManager skin;
    if (const HeadData* head = skin.GetHeadByIndex(indexPlayer))
        if (auto* img = headPlayer.get()) img->sprite = head->Head();
}
