/*
 * Puts the equipped head, shoe and ball pictures on the preview and manages the shoe's particle
 * effect. FillData reads each catalogue's current item, while ChangeShoes shows a shoe by index
 * without touching the selection; both leave the effect to SetEffectShoes. Effects are cached in
 * two parallel lists, m_ListEffectShoe and m_ListIndex, which must grow together.
 */
#include "game/collection/CharacterPreview.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiParticles.h"
#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/common/GameConfig.h"

namespace {

template <class T>
T* Catalogue() {
    DataCommon* data = DataCommon::s_Instance();
    return data ? data->GetSkinByType<T>() : nullptr;
}

}  // namespace

void CharacterPreview::OnStart() {
    FillData();
}

void CharacterPreview::FillData() {
    if (engine::Image* h = head.get())
        if (auto* heads = Catalogue<HeadSkinManager>())
            if (HeadData* item = heads->CurrentData()) h->sprite = item->Head();
    if (engine::Image* s = shoes.get())
        if (auto* catalogue = Catalogue<ShoeSkinManager>()) {
            if (ShoeData* item = catalogue->CurrentData()) s->sprite = item->Shoe();
            SetEffectShoes(catalogue, catalogue->CurrentIndex());
        }
    if (engine::Image* b = ball.get())
        if (auto* balls = Catalogue<BallManager>())
            if (BallData* item = balls->CurrentData()) b->sprite = item->Ball();
}

void CharacterPreview::ChangeShoes(int index) {
    ShoeSkinManager* catalogue = Catalogue<ShoeSkinManager>();
    if (!catalogue) return;
    if (engine::Image* s = shoes.get())
        if (ShoeData* item = catalogue->GetData(index)) s->sprite = item->Shoe();
    SetEffectShoes(catalogue, index);
}

void CharacterPreview::SetEffectShoes(ShoeSkinManager* data, int index) {
    for (auto& effect : m_ListEffectShoe)
        if (engine::GameObject* go = effect.get()) go->SetActive(false);
    ShoeData* item = data ? data->GetData(index) : nullptr;
    // The previous effect is already off by this point, so returning here for a plain shoe leaves
    // none showing.
    if (!item || !item->Effect()) return;

    engine::GameObject* anchor = effectTransform.get();
    if (!anchor) anchor = &gameObject();
    engine::GameObject* effect = nullptr;
    // An entry whose reference has become empty is passed over, and a new copy is then made for
    // that shoe.
    for (size_t i = 0; i < m_ListIndex.size(); ++i)
        if (m_ListIndex[i] == index && m_ListEffectShoe[i]) effect = m_ListEffectShoe[i].get();
    if (!effect) {
        effect = item->Effect()->Instantiate(anchor, false);
        // Drawn by the menu in its own order, not by the match camera.
        engine::UiParticles::AttachAll(*effect);
        m_ListEffectShoe.emplace_back(effect);
        m_ListIndex.push_back(index);
    }
    // effectTransform is public and may have changed since a cached effect was made. The local
    // position and scale below count from the parent, so the parent has to be right first.
    if (effect->parent() != anchor) effect->SetParent(anchor);
    effect->transform().SetLocalPosition({0, 0, 0});
    // The children of an effect inherit this scale here, so they keep their own.
    const float s = GameConfig::SCALE_PARTICLE_UI;
    effect->transform().SetLocalScale({s, s, s});
    effect->SetActive(true);
}

// The copies stay in the lists, so SetEffectShoes can turn them on again without instantiating.
void CharacterPreview::OnDisable() {
    for (auto& effect : m_ListEffectShoe)
        if (engine::GameObject* go = effect.get()) go->SetActive(false);
}
