#pragma once
#include "game/shell/UIController.h"

// The pause panel: stops game time while it shows.
class PanelPause : public UIController {
  public:
    void OnEnable() override;
};
