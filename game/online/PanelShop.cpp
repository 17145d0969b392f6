/*
 * Fills the profile header from the controller's current player and writes a finished name edit
 * back to that player and to the preferences.
 */
#include "game/online/PanelShop.h"

#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/online/PlayFabController.h"

void PanelShop::OnCreate() {
    // Finishing an edit of the name field renames the player.
    if (auto* field = ip.get()) {
        // The listener holds a Ref and not a bare pointer, so an edit reported after the panel is
        // gone does nothing.
        engine::Ref<PanelShop> self(this);
        field->onEndEdit.AddListener([self](const std::string& s) {
            if (PanelShop* panel = self.get()) panel->setName(s);
        });
    }
}

void PanelShop::GetDataUser() {
    PlayFabController* profile = PlayFabController::s_Instance();
    if (!profile || !profile->currentPlayer) return;
    const PlayFabUserData& player = *profile->currentPlayer;
    // Set without notifying, so that showing the name is not taken for an edit.
    if (auto* field = ip.get()) field->SetTextWithoutNotify(player.userName);
    if (auto* label = userName.get()) label->text = player.userName;
    if (auto* avatar = userAvatar.get()) {
        DataCommon* data = DataCommon::s_Instance();
        int id = player.userPublisherData.idAvatar;
        // An avatar index the catalogue does not have leaves the picture as it is.
        if (data && id >= 0 && id < static_cast<int>(data->listAvatar.size()))
            avatar->sprite = data->listAvatar[static_cast<size_t>(id)];
    }
}

void PanelShop::setName(std::string s) {
    PlayFabController* profile = PlayFabController::s_Instance();
    if (!profile || !profile->currentPlayer) return;
    profile->currentPlayer->userName = std::move(s);
    // The key holds one JSON record, so the whole profile is written even though only the name
    // changed.
    SaveObscured(PlayFabController::KEY_LOCAL_USER_DATA, engine::json::ToJson(*profile->currentPlayer));
}

// Stores the text exactly as given, which lets SyncToLocal parse it directly.
void PanelShop::SaveObscured(const std::string& key, const std::string& value) {
    engine::Prefs::Get().SetString(key, value);
}
