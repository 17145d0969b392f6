/*
 * Puts a shoe's sprite and effect on the character; a null sprite keeps the one shown, and without
 * a prefab or an anchor no effect is made.
 */
#include "game/match/Shoe.h"

void Shoe::SetInfo(engine::SpriteRef shoeSprite, engine::PrefabRef effect, EnumsManager::FieldPlay field) {
    fieldPlay = static_cast<int>(field);
    if (auto* r = shoe.get(); r && shoeSprite) r->sprite = std::move(shoeSprite);
    engine::GameObject* anchor = effectPos.get();
    if (!effect || !anchor) return;
    engine::GameObject* fx = effect->Instantiate(&gameObject(), false);
    fx->transform().SetPosition(anchor->transform().position());
    effectShoe = fx;
    fx->SetActive(true);
}
