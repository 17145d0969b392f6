#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// A flip-book: shows its pictures one after the other, looping or stopping on the last one (and
// then hiding its object if asked). Draws through a world sprite renderer or, on a panel, an image.
class AnimPlay : public engine::Component {
  public:
    float speedFrame = 0.05f;  // seconds per picture
    bool isLoop = false;
    bool isHideOnEnd = false;
    std::vector<engine::SpriteRef> listSprite;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    engine::Ref<engine::Image> image;  // used when there is no sprite renderer

    void OnEnable() override;
    void OnUpdate() override;

    int IndexCurrent() const { return m_IndexCurrent; }
    float timeCurrent = 0;

  private:
    void Show(size_t index);
    int m_IndexCurrent = 0;
};
