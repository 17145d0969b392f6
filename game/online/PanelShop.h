#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/shell/UIController.h"

// The shop panel's profile header: the player's name and avatar, filled from the profile each time
// the panel opens, and a name field the player renames themselves with (on this device only).
class PanelShop : public UIController {
  public:
    engine::Ref<engine::Image> userAvatar;
    engine::Ref<engine::Text> userName;
    engine::Ref<engine::InputField> ip;

    void OnCreate() override;
    void OnEnable() override { GetDataUser(); }

    /// Shows the profile's name (in the field and the label) and avatar; nothing without a profile.
    void GetDataUser();
    /// Renames the profile locally and stores it; nothing is sent and the widgets stay as they are.
    void setName(std::string s);
    void SaveObscured(const std::string& key, const std::string& value);
};
