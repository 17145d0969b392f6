#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

// Filling a native advert's parts into the panel's widgets, shared by both native layouts.
namespace NativeAdParts {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active);
void SetText(const engine::Ref<engine::GameObject>& go, const std::string& value);
void SetRawImage(const engine::Ref<engine::GameObject>& go, const engine::SpriteRef& picture);
/// The whole texture as a picture pivoted at its centre, in the object's Image.
void SetImage(const engine::Ref<engine::GameObject>& go, const engine::SpriteRef& texture);
}  // namespace NativeAdParts
