#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline, played as one tween. Build it before it starts (in the
// frame it is made); the tweens put in it are then played by the sequence alone.
//
//   Sequence::Create().Append(Tween::Scale(img, 0.5f, 0.5f)).AppendInterval(1).Append(Tween::Scale(img, 0.f,
//   0.5f))
//       .OnComplete([this] { Hide(); });
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);                // after everything so far
    Sequence& Join(Tween tween);                  // at the start of the last tween added
    Sequence& Insert(float atTime, Tween tween);  // at a time from the sequence's start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(count, type));
    }
    Sequence& SetUpdate(bool unscaled) { return Self(Tween::SetUpdate(unscaled)); }
    Sequence& SetTarget(GameObject* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }

  private:
    Sequence& Self(Tween&) { return *this; }
    Sequence& Add(double at, Tween tween);
};

}  // namespace engine
