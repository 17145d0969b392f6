#include "game/collection/PanelChooseCharacter.h"

#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/common/GameConfig.h"
#include "game/shell/SoundManager.h"

namespace {

void PlayTap() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
}

}  // namespace

void PanelChooseCharacter::OnStart() {
    engine::Ref<PanelChooseCharacter> self(this);
    for (int i = 0; i < static_cast<int>(btnChooseChars.size()); ++i) {
        engine::Button* b = btnChooseChars[i].btnTarget.get();
        if (!b) continue;
        b->onClick.AddListener([self, i] {
            if (PanelChooseCharacter* panel = self.get()) panel->ChooseCharacter(i);
            PlayTap();
        });
    }
    // The first character is the choice until the player makes another.
    ChooseCharacter(0);
}

void PanelChooseCharacter::ChooseCharacter(int indexChar) {
    if (engine::Button* ok = btnOK.get()) ok->interactable = true;
    for (auto& button : btnChooseChars)
        if (engine::GameObject* mark = button.signalElementUsed.get()) mark->SetActive(false);
    if (indexChar >= 0 && indexChar < static_cast<int>(btnChooseChars.size()))
        if (engine::GameObject* mark = btnChooseChars[indexChar].signalElementUsed.get())
            mark->SetActive(true);
    {
        // The worn head is saved with the selection key, in one change: a selection key without
        // its head would hide this choice for good while the old head stays on.
        engine::PreferenceBatch choice(engine::Prefs::Get());
        DataCommon* data = DataCommon::s_Instance();
        if (auto* heads = data ? data->GetSkinByType<HeadSkinManager>() : nullptr) {
            heads->SetCurrentIndex(indexChar);
            heads->Save();
        } else {
            engine::Log::Warning("PanelChooseCharacter: no head catalogue, the choice is not worn");
        }
        GameConfig::SetDataElementSelected(ElementType::Character, indexChar);
    }
    PlayTap();
}
