#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;
class ParticleEmitter;

// Draws the particle emitter of its object inside a canvas, in the UI's draw order, instead of
// through the world camera. The emitter then simulates in the object's own space, so the
// element's scale sizes the whole effect (sizes, speeds and gravity alike): a world effect shown
// in a menu is scaled up like any other widget.
class UiParticles : public Graphic {
  public:
    UiParticles() { raycastTarget = false; }

    // Adds one to every object under `root` (itself included) that carries an emitter.
    static void AttachAll(GameObject& root);

    void OnEnable() override;
    void Draw(const UiDrawContext& ctx) override;

  private:
    ParticleEmitter* Emitter();
};

}  // namespace engine
