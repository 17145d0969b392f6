#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Enums.h"

// The two colours of a bracket slot's score.
struct ColorOfScore {
    engine::Color winColor = engine::Color::FromHex("#ffd54a");
    engine::Color loseColor = engine::Color::FromHex("#c9cfdd");
};

// The widget of one bracket slot: which slot it shows (group and position) is scene data; what it
// shows comes from the stored bracket.
class PlayerBaseTournament : public engine::Component {
  public:
    CurrentRound roundType = CurrentRound::Round1;
    int indexData = 0;
    engine::Ref<engine::GameObject> imageMyPlayer;
    engine::Ref<engine::Image> iconAvatar;
    engine::Ref<engine::Text> textScore;
    ColorOfScore colorOfScore;
    engine::Ref<engine::Image> redLine;
    bool isMyPlayer = false;

    void SetInfoPlayerBase(bool isMyPlayer, int idAvatar, bool isWin, int score);
    // Shows avatar idAvatar of the run's avatar list; an id outside it shows no picture.
    void ShowAvatar(int idAvatar);
    // Hides the marks and the widget itself; the score goes back to an unplayed 0.
    void Reset();
};
