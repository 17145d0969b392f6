#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };
// Shortest: turns at most half a circle to reach the angle. FullAngle: turns through every degree
// between the current and the given angle (to -360 from 0 is one whole turn).
enum class RotateMode { Shortest, FullAngle };

enum class TweenKind : uint8_t {
    Scale,
    ScaleX,
    ScaleY,
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    ShakeRotation,
    Float,
    Color,
    Sequence,
};

// The state of one tween or sequence, owned by the TweenManager; game code holds Tween handles.
struct TweenCore {
    struct Entry {
        TweenCore* tween = nullptr;  // null: a callback
        double at = 0;
        std::function<void()> callback;
        bool fired = false;
    };

    TweenKind kind = TweenKind::Float;
    uint32_t slot = 0, serial = 0;

    Ref<GameObject> target;
    bool hasTarget = false;
    Ease ease = Ease::OutQuad;
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    bool unscaled = false;
    std::function<void()> onStart, onComplete;

    float from[4]{}, to[4]{}, end[4]{};  // end: as asked; to: as resolved when the tween starts
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::vector<Vec3> shake;  // offsets from the start rotation, the last one zero

    std::vector<Entry> entries;  // sequences only, in the order they were added
    double lastStart = 0;        // where Join places the next tween
    double seqDuration = 0;
    int loopDone = 0;  // whole loops a sequence has finished playing

    double elapsed = 0;
    int64_t createdFrame = 0;
    bool fresh = true;  // not updated yet
    bool started = false, completed = false, dead = false, paused = false, nested = false;

    double LoopDuration() const { return kind == TweenKind::Sequence ? seqDuration : duration; }
    double FullDuration() const;  // delay and every loop; infinite for endless loops

    // Puts the tween in its state at time t (from its creation, delay included). Callbacks fire
    // only when `fire` (playing forward).
    void GoTo(double t, bool fire);
    // Back to its state before it started playing in its sequence (sequences restarting a loop).
    void Rewind();
    void ResetLoopState();
    bool TargetGone() const { return hasTarget && !target; }

  private:
    void Begin();
    void Apply(float eased);
    void GoToSequence(double t, bool fire);
    void RenderSequence(double pos, bool forward, bool fire);
};

}  // namespace engine
