/*
 * Plays one pop per activation: the star grows and turns, shrinks to nothing, then resets its
 * angle and deactivates its object.
 */
#include "game/match/AnimationStar.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

void AnimationStar::OnEnable() {
    ShowStar(m_EndValueScale, m_EndValueRotate, m_TimeShow);
}

void AnimationStar::ShowStar(engine::Vec3 endValueScale, engine::Vec3 endValueRotate, float timeShow) {
    // The callbacks run later, so they fetch the object through this Ref and stop if it is gone.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto& t = transform();
    auto seq = engine::Sequence::Create();
    seq.Append(engine::Tween::Scale(t, endValueScale, timeShow).OnComplete([self, timeShow] {
        if (auto* g = self.get())
            engine::Tween::Scale(g->transform(), {0, 0, 0}, timeShow).OnComplete([self] {
                if (auto* s = self.get()) {
                    s->transform().SetLocalEulerAngles({0, 0, 0});
                    s->SetActive(false);
                }
            });
    }));
    // Inserted at 0 to turn during both scalings: with timeShow 0.4, 0.4 s growing plus 0.4 s
    // shrinking gives 0.8 s.
    seq.Insert(0, engine::Tween::LocalRotate(t, endValueRotate, 2 * timeShow, engine::RotateMode::Shortest));
}
