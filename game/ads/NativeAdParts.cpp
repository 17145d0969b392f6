/*
 * Small setters that put a value into a widget and quietly do nothing when the object or the
 * needed component is absent, so a layout may leave parts out.
 */
#include "game/ads/NativeAdParts.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace NativeAdParts {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

void SetText(const engine::Ref<engine::GameObject>& go, const std::string& value) {
    if (auto* g = go.get())
        if (auto* t = g->GetComponent<engine::Text>()) t->text = value;
}

// Sets only the path of the texture; a null picture keeps the one already there.
void SetRawImage(const engine::Ref<engine::GameObject>& go, const engine::SpriteRef& picture) {
    if (auto* g = go.get())
        if (auto* r = g->GetComponent<engine::RawImage>(); r && picture) r->texturePath = picture->path;
}

// Builds a new sprite from the texture's path, so settings of the given sprite other than its path
// are not carried over.
void SetImage(const engine::Ref<engine::GameObject>& go, const engine::SpriteRef& texture) {
    if (!texture) return;
    if (auto* g = go.get())
        if (auto* img = g->GetComponent<engine::Image>()) img->sprite = engine::MakeSprite(texture->path);
}

}  // namespace NativeAdParts
