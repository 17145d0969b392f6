#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager;

// What a transform tween animates: an object, given as the object or its transform.
struct TweenTarget {
    GameObject* object;
    TweenTarget(GameObject* go) : object(go) {}
    TweenTarget(GameObject& go) : object(&go) {}
    TweenTarget(Transform& t) : object(&t.gameObject()) {}
};

// A handle to a tween: two integers, cheap to copy, and safe to keep after the tween has ended
// (it then does nothing and reports not playing).
//
//   Tween::Scale(panel, 1.f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([this] { ... });
//
// A tween starts on the frame it is made, after any delay, from the values its target has then,
// and advances from the next frame on. A tween whose target is destroyed ends silently.
// Tweens ease with OutQuad unless told otherwise (shakes and sequences: Linear).
class Tween {
  public:
    Tween() = default;

    static Tween Scale(TweenTarget target, Vec3 to, float duration);
    static Tween Scale(TweenTarget target, float uniform, float duration);
    static Tween ScaleX(TweenTarget target, float to, float duration);
    static Tween ScaleY(TweenTarget target, float to, float duration);
    static Tween Move(TweenTarget target, Vec3 worldTo, float duration);
    static Tween LocalMove(TweenTarget target, Vec3 to, float duration);
    // z rotation in degrees; the Vec3 forms take the z of Euler angles.
    static Tween Rotate(TweenTarget target, float worldDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(TweenTarget target, Vec3 worldEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(TweenTarget target, float degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(TweenTarget target, Vec3 euler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // Shakes the local rotation about its start and returns to it. strength in degrees (a float
    // shakes z, the axis that shows); vibrato: swings per second; randomness: 0..180 degrees of
    // variation in each swing; fadeOut: the swings shrink to nothing. Draws from engine::Random.
    static Tween ShakeRotation(TweenTarget target, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(TweenTarget target, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    // Any value through a getter and a setter. SetTarget ties it to an object's life.
    static Tween FloatTo(std::function<float()> getter, std::function<void(float)> setter, float to,
                         float duration);
    static Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                         float duration);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1: for ever. Restart jumps back to the start each loop; Yoyo plays back and forth.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: advances by real time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaled);
    Tween& SetTarget(GameObject* target);
    Tween& OnStart(std::function<void()> fn);  // when it starts playing, after its delay
    Tween& OnComplete(std::function<void()> fn);

    // Ends it; with complete, it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;   // alive, whether playing, paused or waiting out its delay
    bool IsPlaying() const;  // alive and not paused
    float Duration() const;  // one loop, without the delay
    float Elapsed() const;   // since it was made, delay included (its sequence's time when nested)

    bool operator==(const Tween&) const = default;

  protected:
    friend class Sequence;
    TweenCore* Core() const;
    static Tween Make(TweenKind kind, GameObject* target, float duration, const float* end, int n);

    uint32_t m_Slot = 0, m_Serial = 0;
};

// Kills every tween of this object (see TweenManager::KillTweensOf).
int KillTweensOf(const GameObject* target, bool complete = false);

}  // namespace engine
