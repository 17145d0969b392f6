#include "game/shell/ParticleDestroy.h"

#include "engine/core/Engine.h"

void ParticleDestroy::OnStart() {
    engine::Ref<engine::GameObject> self(&gameObject());
    Invoke(
        [self] {
            if (auto* go = self.get()) engine::Destroy(go);
        },
        time);
}
