/*
 * Lets particle emitters draw as UI graphics. OnEnable claims the emitter on the same object for
 * the UI and makes it simulate in local space, then Draw passes it the canvas transform.
 */
#include "engine/ui/UiParticles.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

void UiParticles::AttachAll(GameObject& root) {
    std::vector<ParticleEmitter*> emitters;
    root.GetComponentsInChildren(emitters, true);
    for (ParticleEmitter* e : emitters) {
        GameObject& go = e->gameObject();
        // The check keeps a repeated call from adding a second one.
        if (!go.GetComponent<UiParticles>()) go.AddComponent<UiParticles>();
    }
}

ParticleEmitter* UiParticles::Emitter() {
    return GetComponent<ParticleEmitter>();
}

void UiParticles::OnEnable() {
    if (ParticleEmitter* e = Emitter()) {
        e->drawnByUi = true;
        e->config.simulationSpace = SimulationSpace::Local;
    }
}

void UiParticles::Draw(const UiDrawContext& ctx) {
    ParticleEmitter* e = Emitter();
    if (!e || !e->isActiveAndEnabled()) return;
    e->drawnByUi = true;
    Vec2 scale = ctx.ElementScale();
    // The emitter takes a single scale, so the two axes are averaged: 2 by 1 on a canvas scale of
    // 1 gives 1.5.
    e->Draw(ctx.renderer, ctx.toScreen * ctx.matrix, ctx.canvasScale * 0.5f * (scale.x + scale.y));
}

}  // namespace engine
