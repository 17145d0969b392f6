/*
 * Opens a panel by growing its content from zero to full size, and closes it by shrinking the
 * content and then deactivating the whole object. Both directions share one tween handle, killed
 * before a new tween starts, so an opening and a closing do not fight over the scale.
 */
#include "game/shell/UIController.h"

#include "game/shell/SoundManager.h"

namespace {
void Tap() {
    if (auto* sm = SoundManager::s_Instance()) sm->PlayOnShoot(SoundType::MenuTap);
}
}  // namespace

void UIController::OpenPanel() {
    gameObject().SetActive(true);
    Tap();
    if (engine::GameObject* content = panelContent.get()) {
        m_Anim.Kill();
        content->transform().SetLocalScale({0, 0, 0});
        m_Anim = engine::Tween::Scale(content->transform(), {1, 1, 1}, m_TimeAnimation).SetUpdate(true);
    }
}

void UIController::ClosePanel() {
    Tap();
    engine::GameObject* content = panelContent.get();
    if (!content) {
        gameObject().SetActive(false);
        return;
    }
    m_Anim.Kill();
    content->transform().SetLocalScale({1, 1, 1});
    // The callback looks the panel up through a Ref, so one destroyed during the tween is skipped.
    engine::Ref<engine::GameObject> self(&gameObject());
    m_Anim = engine::Tween::Scale(content->transform(), {0, 0, 0}, m_TimeAnimation)
                 .SetUpdate(true)
                 .OnComplete([self] {
                     if (auto* go = self.get()) go->SetActive(false);
                 });
}

void UIController::SetActive(bool isActive) {
    if (engine::GameObject* content = panelContent.get()) content->SetActive(isActive);
}
