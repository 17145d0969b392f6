#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Enums.h"

// Shows a character's shoe, with the shoe's own effect when it has one.
class Shoe : public engine::Component {
  public:
    float maxShoeTurn = 10;
    int fieldPlay = 0;
    engine::Ref<engine::SpriteRenderer> shoe;
    engine::Ref<engine::GameObject> effectShoe;
    engine::Ref<engine::GameObject> effectPos;

    void SetInfo(engine::SpriteRef shoeSprite, engine::PrefabRef effect, EnumsManager::FieldPlay field);
};
