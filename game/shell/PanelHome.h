#pragma once
#include "game/shell/UIController.h"

// The main menu panel; the plain panel behaviour is all it needs.
class PanelHome : public UIController {};
