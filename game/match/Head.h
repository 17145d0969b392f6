/*
 * Keeps one head's side and data beside the renderer that draws it.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/HeadData.h"
#include "game/common/Enums.h"

// Shows a character's head.
class Head : public engine::Component {
  public:
    int fieldPlay = 0;
    engine::Ref<engine::SpriteRenderer> head;
    const HeadData* m_Head = nullptr;

    // A missing renderer, null data or an empty sprite leaves the picture as it was.
    void SetInfo(const HeadData* headface, EnumsManager::FieldPlay field);
};
