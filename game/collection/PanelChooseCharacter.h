#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/UIController.h"

// One character of the first choice: its button, head and face pictures, and the chosen mark.
struct ButtonChooseCharacter {
    engine::Ref<engine::Button> btnTarget;
    engine::Ref<engine::Image> imgHead;
    engine::Ref<engine::Image> imgFace;
    engine::Ref<engine::GameObject> signalElementUsed;
};

// The first-time character choice of the home screen: a row of characters, one marked as chosen
// (the first one until the player picks), and an OK button whose action the home screen gives.
class PanelChooseCharacter : public UIController {
  public:
    engine::Ref<engine::Button> btnOK;
    // Button i chooses head i.
    std::vector<ButtonChooseCharacter> btnChooseChars;

    void ChooseCharacter(int indexChar);

    void OnStart() override;
};
