#include "game/shell/ParticleDestroy.h"

#include "engine/core/Engine.h"

void ParticleDestroy::OnStart() {
    // Not a call of this component's own: switching the effect off early must not keep it for ever.
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Engine::Get().tasks().Invoke(
        [self] {
            if (auto* go = self.get()) engine::Destroy(go);
        },
        time, 0, nullptr);
}
