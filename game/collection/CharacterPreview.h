#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class ShoeSkinManager;

// The player's look outside the match, in the shop: the equipped head, shoe (with its particle
// effect, when it has one) and ball, changed when the shop previews another item. Each shoe's
// effect is made once, the first time it is shown, and reused; the preview owns the copies.
class CharacterPreview : public engine::Component {
  public:
    engine::Ref<engine::Image> head;
    engine::Ref<engine::Image> shoes;
    engine::Ref<engine::Image> ball;
    // Where a shoe's effect goes; its scale sizes the effect in the menu.
    engine::Ref<engine::GameObject> effectTransform;

    // Shows the equipped items.
    void FillData();
    // Shows shoe `index` and its effect.
    void ChangeShoes(int index);
    // Hides every effect and shows the one of shoe `index`, made on first use; none for a shoe
    // without one.
    void SetEffectShoes(ShoeSkinManager* data, int index);

    // The effects made so far and the shoe of each, in the order they were made.
    const std::vector<engine::Ref<engine::GameObject>>& ListEffectShoe() const { return m_ListEffectShoe; }
    const std::vector<int>& ListIndex() const { return m_ListIndex; }

    void OnStart() override;
    void OnDisable() override;

  private:
    std::vector<engine::Ref<engine::GameObject>> m_ListEffectShoe;
    std::vector<int> m_ListIndex;
};
