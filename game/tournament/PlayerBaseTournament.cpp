/*
 * Fills one bracket slot's widgets from values the caller passes, and blanks them again. Each
 * widget reference is tested before use, so a slot with some of them unassigned still shows the
 * rest. SetInfoPlayerBase leaves the slot's own visibility alone.
 */
#include "game/tournament/PlayerBaseTournament.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/collection/DataCommon.h"

void PlayerBaseTournament::SetInfoPlayerBase(bool isMine, int idAvatar, bool isWin, int score) {
    isMyPlayer = isMine;
    if (auto* mark = imageMyPlayer.get()) mark->SetActive(isMine);
    ShowAvatar(idAvatar);
    if (auto* t = textScore.get()) {
        t->text = std::to_string(score);
        t->color = isWin ? colorOfScore.winColor : colorOfScore.loseColor;
    }
    if (auto* line = redLine.get()) line->gameObject().SetActive(isWin);
}

void PlayerBaseTournament::ShowAvatar(int idAvatar) {
    auto* icon = iconAvatar.get();
    if (!icon) return;
    const auto* data = DataCommon::s_Instance();
    const bool known = data && idAvatar >= 0 && idAvatar < static_cast<int>(data->listAvatar.size());
    // A null sprite clears the picture of an earlier id. With 8 avatars, ids 0 to 7 are known and
    // 8 is not.
    icon->sprite = known ? data->listAvatar[idAvatar] : nullptr;
}

void PlayerBaseTournament::Reset() {
    // A slot shown again before its data (the opening shuffle) must not keep an old score.
    if (auto* t = textScore.get()) {
        t->text = "0";
        t->color = colorOfScore.loseColor;
    }
    if (auto* mark = imageMyPlayer.get()) mark->SetActive(false);
    if (auto* line = redLine.get()) line->gameObject().SetActive(false);
    gameObject().SetActive(false);
}
