#pragma once
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (or the uvRect part of it) over the element's rect: a picture from the assets
// by path, or a texture the game made itself (a downloaded icon) when `texture` is set.
class RawImage : public Graphic {
  public:
    std::string texturePath;
    TextureId texture;        // wins over texturePath when set
    Rect uvRect{0, 0, 1, 1};  // 0..1, y down like texture rows

    void Draw(const UiDrawContext& ctx) override;

  private:
    const IRenderer* m_Renderer = nullptr;
    std::string m_LoadedPath;
    TextureId m_Loaded;
};

}  // namespace engine
