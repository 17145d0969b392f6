/*
 * Creates tweens in the current TweenManager and changes them through handles. The factories go
 * through Make, which checks the input and stores the end values; start values are read later, in
 * TweenCore::Begin. A handle holds only a slot and a serial, and its methods look the core up
 * again through Core, so a handle that no longer resolves makes a setter do nothing and return
 * itself, letting chains run on without checks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenCore* Tween::Core() const {
    TweenManager* m = TweenManager::Current();
    return m ? m->Resolve(m_Slot, m_Serial) : nullptr;
}

Tween Tween::Make(TweenKind kind, GameObject* target, float duration, const float* end, int n) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Error("tween: made with no engine running; ignored");
        return {};
    }
    // Float and Color work through callbacks and a sequence through its entries, so these three
    // may have no target.
    bool needsTarget = kind != TweenKind::Float && kind != TweenKind::Color && kind != TweenKind::Sequence;
    if (needsTarget && !target) {
        Log::Warning("tween: no target object; ignored");
        return {};
    }
    TweenCore& c = m->Create(kind);
    if (target) {
        c.target = target;
        c.hasTarget = true;
    }
    // A NaN, infinite or negative duration becomes 0, which GoTo treats as done as soon as the
    // delay is over.
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warning("tween: bad duration, taken as 0");
        duration = 0;
    }
    c.duration = duration;
    for (int i = 0; i < n; ++i) c.end[i] = end[i];
    Tween t;
    t.m_Slot = c.slot;
    t.m_Serial = c.serial;
    return t;
}

Tween Tween::Scale(TweenTarget target, Vec3 to, float duration) {
    float v[] = {to.x, to.y, to.z};
    return Make(TweenKind::Scale, target.object, duration, v, 3);
}
Tween Tween::Scale(TweenTarget target, float uniform, float duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}
Tween Tween::ScaleX(TweenTarget target, float to, float duration) {
    return Make(TweenKind::ScaleX, target.object, duration, &to, 1);
}
Tween Tween::ScaleY(TweenTarget target, float to, float duration) {
    return Make(TweenKind::ScaleY, target.object, duration, &to, 1);
}
Tween Tween::Move(TweenTarget target, Vec3 worldTo, float duration) {
    float v[] = {worldTo.x, worldTo.y, worldTo.z};
    return Make(TweenKind::Move, target.object, duration, v, 3);
}
Tween Tween::LocalMove(TweenTarget target, Vec3 to, float duration) {
    float v[] = {to.x, to.y, to.z};
    return Make(TweenKind::LocalMove, target.object, duration, v, 3);
}

Tween Tween::Rotate(TweenTarget target, float worldDegrees, float duration, RotateMode mode) {
    Tween t = Make(TweenKind::Rotate, target.object, duration, &worldDegrees, 1);
    // Begin reads the mode when the tween starts, so setting it after Make is in time. Core is
    // null if Make refused the tween.
    if (TweenCore* c = t.Core()) c->rotateMode = mode;
    return t;
}
Tween Tween::Rotate(TweenTarget target, Vec3 worldEuler, float duration, RotateMode mode) {
    return Rotate(target, worldEuler.z, duration, mode);
}
Tween Tween::LocalRotate(TweenTarget target, float degrees, float duration, RotateMode mode) {
    Tween t = Make(TweenKind::LocalRotate, target.object, duration, &degrees, 1);
    if (TweenCore* c = t.Core()) c->rotateMode = mode;
    return t;
}
Tween Tween::LocalRotate(TweenTarget target, Vec3 euler, float duration, RotateMode mode) {
    return LocalRotate(target, euler.z, duration, mode);
}

Tween Tween::ShakeRotation(TweenTarget target, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return ShakeRotation(target, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(TweenTarget target, float duration, Vec3 strength, int vibrato, float randomness,
                           bool fadeOut) {
    Tween t = Make(TweenKind::ShakeRotation, target.object, duration, nullptr, 0);
    TweenCore* c = t.Core();
    if (!c) return t;
    // Swings alternate in direction; each is the strength (shrinking with fadeOut) times a random
    // share set by the randomness. The path ends back at the start.
    int swings = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 1)) * c->duration));
    randomness = std::clamp(randomness, 0.f, 180.f);
    c->shake.reserve(swings);
    // With 0.5 s, vibrato 10, strength 90, randomness 0 and fadeOut there are 5 swings: 90, -67.5,
    // 45, -22.5 and the zero pushed after the loop. Dividing by swings - 1 makes that zero the
    // next even step of the fade.
    for (int i = 0; i < swings - 1; ++i) {
        float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(swings - 1) : 1;
        float sign = i % 2 == 0 ? 1.f : -1.f;
        // A randomness of 90 gives shares between 0 and 1. Beyond 90 the cosine can turn negative;
        // it is then held at 0, so the swing vanishes instead of flipping sign and breaking the
        // alternation.
        float jitter = std::cos(Random::Range(-randomness, randomness) * kDeg2Rad);
        c->shake.push_back(strength * (fade * sign * std::max(jitter, 0.f)));
    }
    // Apply interpolates up to the last point, so this zero offset brings the rotation back to
    // where it began.
    c->shake.push_back({});
    return t;
}

Tween Tween::FloatTo(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration) {
    Tween t = Make(TweenKind::Float, nullptr, duration, &to, 1);
    if (TweenCore* c = t.Core()) {
        c->getFloat = std::move(getter);
        c->setFloat = std::move(setter);
    }
    return t;
}

Tween Tween::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                     float duration) {
    float v[] = {to.r, to.g, to.b, to.a};
    Tween t = Make(TweenKind::Color, nullptr, duration, v, 4);
    if (TweenCore* c = t.Core()) {
        c->getColor = std::move(getter);
        c->setColor = std::move(setter);
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Locked once started, because GoTo subtracts the delay from an absolute time on every update;
    // a change would make the tween jump.
    if (TweenCore* c = Core(); c && !c->started) c->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* c = Core(); c && !c->started) {
        // Only -1 means endless; 0 or -3 becomes a single loop.
        if (count == 0 || count < -1) {
            Log::Warning("tween: loop count " + std::to_string(count) + " taken as 1");
            count = 1;
        }
        c->loops = count;
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenCore* c = Core()) c->unscaled = unscaled;
    return *this;
}
// For kinds that drive no transform, this only ties the tween's life to an object. For a transform
// tween it also changes which object Apply writes to, while start values already read stay as they
// are. Null is ignored, so a target can be replaced but not cleared.
Tween& Tween::SetTarget(GameObject* target) {
    if (TweenCore* c = Core(); c && target) {
        c->target = target;
        c->hasTarget = true;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* c = Core();
    if (!c) return;
    // The sequence's entry still points at this core, so it is only flagged; GoTo then returns
    // before doing anything.
    if (c->nested) {
        c->dead = true;  // its sequence skips it from now on
        return;
    }
    TweenManager::Current()->Kill(*c, complete);
}
void Tween::Pause() {
    if (TweenCore* c = Core()) c->paused = true;
}
void Tween::Play() {
    if (TweenCore* c = Core()) c->paused = false;
}
bool Tween::IsActive() const {
    TweenCore* c = Core();
    // The flag is checked too because Kill only marks a nested tween and leaves its core in place.
    return c && !c->dead;
}
bool Tween::IsPlaying() const {
    TweenCore* c = Core();
    return c && !c->dead && !c->paused;
}
float Tween::Duration() const {
    TweenCore* c = Core();
    return c ? static_cast<float>(c->LoopDuration()) : 0.f;
}
float Tween::Elapsed() const {
    TweenCore* c = Core();
    return c ? static_cast<float>(c->elapsed) : 0.f;
}

int KillTweensOf(const GameObject* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
