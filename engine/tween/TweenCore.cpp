/*
 * Turns a point in time into values on a target. GoTo takes an absolute time, not a step: it waits
 * out the delay, calls Begin once to capture start values, then works out loop and progress and
 * hands the eased result to Apply. A sequence goes through GoToSequence and RenderSequence
 * instead, which call GoTo on the children with the time shifted to their own start. The flags
 * started, completed and fired keep callbacks from repeating.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

void Set3(float* v, Vec3 p) {
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}
Vec3 Get3(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // The delay is counted once, not per loop: a delay of 1 and three loops of 2 give 7.
    return delay + LoopDuration() * std::max(loops, 1);
}

void TweenCore::Begin() {
    // end keeps what was asked for; to is a working copy that the rotation kinds may adjust.
    std::copy(std::begin(end), std::end(end), std::begin(to));
    GameObject* go = target.get();
    if (kind == TweenKind::Sequence) {
        // Nested tweens may have been set up after they were added: measure the timeline now
        // (trailing intervals are already in seqDuration). Play in time order, insertion order
        // breaking ties.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.at < b.at; });
        for (auto& e : entries)
            seqDuration = std::max(seqDuration, e.at + (e.tween ? e.tween->FullDuration() : 0.0));
        return;
    }
    if (kind == TweenKind::Float) {
        from[0] = getFloat ? getFloat() : 0;
        return;
    }
    if (kind == TweenKind::Color) {
        Color c = getColor ? getColor() : Color{};
        from[0] = c.r, from[1] = c.g, from[2] = c.b, from[3] = c.a;
        return;
    }
    if (!go) return;
    Transform& t = go->transform();
    switch (kind) {
        case TweenKind::Scale:
            Set3(from, t.localScale());
            break;
        case TweenKind::ScaleX:
            from[0] = t.localScale().x;
            break;
        case TweenKind::ScaleY:
            from[0] = t.localScale().y;
            break;
        case TweenKind::Move:
            Set3(from, t.position());
            break;
        case TweenKind::LocalMove:
            Set3(from, t.localPosition());
            break;
        case TweenKind::ShakeRotation:
            Set3(from, t.localEulerAngles());
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            from[0] = kind == TweenKind::Rotate ? t.rotation() : t.localEulerAngles().z;
            // This may take to outside 0..360: from 350 to 10, a delta of 20 gives 370, so the
            // Lerp turns forward through 360 instead of back through 180.
            if (rotateMode == RotateMode::Shortest) to[0] = from[0] + DeltaAngle(from[0], end[0]);
            break;
        default:
            break;
    }
}

void TweenCore::Apply(float e) {
    if (kind == TweenKind::Float) {
        if (setFloat) setFloat(Lerp(from[0], to[0], e));
        return;
    }
    if (kind == TweenKind::Color) {
        if (setColor)
            setColor({Lerp(from[0], to[0], e), Lerp(from[1], to[1], e), Lerp(from[2], to[2], e),
                      Lerp(from[3], to[3], e)});
        return;
    }
    GameObject* go = target.get();
    if (!go) return;
    Transform& t = go->transform();
    switch (kind) {
        case TweenKind::Scale:
            t.SetLocalScale(Lerp(Get3(from), Get3(to), e));
            break;
        case TweenKind::ScaleX: {
            // The other axes are read afresh on each update, so separate ScaleX and ScaleY tweens
            // can run on one object together.
            Vec3 s = t.localScale();
            s.x = Lerp(from[0], to[0], e);
            t.SetLocalScale(s);
            break;
        }
        case TweenKind::ScaleY: {
            Vec3 s = t.localScale();
            s.y = Lerp(from[0], to[0], e);
            t.SetLocalScale(s);
            break;
        }
        case TweenKind::Move:
            t.SetPosition(Lerp(Get3(from), Get3(to), e));
            break;
        case TweenKind::LocalMove:
            t.SetLocalPosition(Lerp(Get3(from), Get3(to), e));
            break;
        case TweenKind::Rotate:
            t.SetRotation(Lerp(from[0], to[0], e));
            break;
        case TweenKind::LocalRotate: {
            Vec3 r = t.localEulerAngles();
            r.z = Lerp(from[0], to[0], e);
            t.SetLocalEulerAngles(r);
            break;
        }
        case TweenKind::ShakeRotation: {
            // The path runs through the shake points at even intervals, from and back to the start.
            size_t n = shake.size();
            if (n == 0) break;
            // With 5 points and e at 0.5, x is 2.5: halfway from shake[1] to shake[2]. At e 1, x
            // is 5 and the min keeps the index at 4, fully at the last point.
            float x = e * static_cast<float>(n);
            size_t i = std::min(n - 1, static_cast<size_t>(std::max(0.f, x)));
            Vec3 prev = i == 0 ? Vec3{} : shake[i - 1];
            t.SetLocalEulerAngles(Get3(from) +
                                  Lerp(prev, shake[i], std::clamp(x - static_cast<float>(i), 0.f, 1.f)));
            break;
        }
        default:
            break;
    }
}

void TweenCore::GoTo(double t, bool fire) {
    if (dead) return;
    if (TargetGone()) {
        dead = true;  // its object was destroyed: it ends without a word
        return;
    }
    if (kind == TweenKind::Sequence) {
        GoToSequence(t, fire);
        return;
    }
    if (t < delay) {
        // A sequence playing backwards can take a started child to before its start; the child
        // then holds its start values.
        if (started) Apply(0);
        return;
    }
    if (!started) {
        started = true;
        // Before the start values are read, so a start callback may set where it starts from.
        if (fire && onStart) onStart();
        if (dead) return;
        Begin();
    }
    // With duration 2, 3 Yoyo loops and local 3.5, loop is 1 and frac 0.75, so p is 0.25 on the
    // way back. At local 6, done pins loop to 2 and frac to 1, where the floor would give a fourth
    // loop at 0. Two Yoyo loops end with p at 0, back at the start.
    double local = t - delay;
    double dur = duration;
    bool finite = loops >= 0;
    int count = std::max(loops, 1);
    bool done = dur <= 0 || (finite && local >= dur * count);
    double frac;
    long loop;
    if (done) {
        loop = count - 1;
        frac = 1;
    } else {
        loop = static_cast<long>(std::floor(local / dur));
        frac = (local - static_cast<double>(loop) * dur) / dur;
    }
    double p = (loopType == LoopType::Yoyo && (loop % 2) == 1) ? 1 - frac : frac;
    Apply(EvaluateEase(ease, static_cast<float>(p)));
    if (done && !completed) {
        completed = true;
        if (fire && onComplete) onComplete();
    }
}

void TweenCore::GoToSequence(double t, bool fire) {
    if (t < delay) return;
    if (!started) {
        started = true;
        if (fire && onStart) onStart();
        if (dead) return;
        Begin();
    }
    double local = t - delay;
    double dur = seqDuration;
    bool finite = loops >= 0;
    int count = std::max(loops, 1);
    // A timeline with no length can't be divided into loops, so its callbacks run once and an
    // endless one never completes.
    if (dur <= 0) {
        RenderSequence(0, true, fire);
        if (!completed && finite) {
            completed = true;
            if (fire && onComplete) onComplete();
        }
        return;
    }
    long target = static_cast<long>(std::floor(local / dur));
    if (finite) target = std::min<long>(target, count);
    // Finish every loop passed since the last update, so no callback of a skipped loop is lost.
    while (loopDone < target && !dead) {
        bool forward = !(loopType == LoopType::Yoyo && loopDone % 2 == 1);
        RenderSequence(forward ? dur : 0, forward, fire);
        ++loopDone;
        // The last loop keeps its flags and final pose; the reset below is only for a loop that
        // another one follows.
        if (finite && loopDone >= count) break;
        for (auto& e : entries) {
            e.fired = false;
            if (e.tween) e.tween->ResetLoopState();
        }
        // Rewound last to first, so when two children drive the same property, the earlier one's
        // start value is written last. Yoyo skips this because its next loop begins where this one
        // ended.
        if (loopType == LoopType::Restart)
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                if (it->tween) it->tween->Rewind();
    }
    if (dead) return;
    if (finite && loopDone >= count) {
        if (!completed) {
            completed = true;
            if (fire && onComplete) onComplete();
        }
        return;
    }
    double frac = (local - static_cast<double>(loopDone) * dur) / dur;
    bool forward = !(loopType == LoopType::Yoyo && loopDone % 2 == 1);
    double pos = EvaluateEase(ease, static_cast<float>(forward ? frac : 1 - frac)) * dur;
    RenderSequence(pos, forward, fire);
}

void TweenCore::RenderSequence(double pos, bool forward, bool fire) {
    auto step = [&](Entry& e) {
        if (dead) return;
        if (!e.tween) {
            if (forward && pos >= e.at && !e.fired) {
                e.fired = true;
                if (fire && e.callback) e.callback();
            }
            return;
        }
        // Before e.at the child's time is negative, which leaves an unstarted child untouched.
        // Children play backwards without firing their callbacks.
        e.tween->GoTo(pos - e.at, fire && forward);
    };
    if (forward)
        for (size_t i = 0; i < entries.size(); ++i) step(entries[i]);
    else
        for (size_t i = entries.size(); i-- > 0;) step(entries[i]);
}

void TweenCore::ResetLoopState() {
    // started and the captured start values stay, so a repeated loop replays the same path and
    // onStart doesn't fire again.
    completed = false;
    loopDone = 0;
    for (auto& e : entries) {
        e.fired = false;
        if (e.tween) e.tween->ResetLoopState();
    }
}

void TweenCore::Rewind() {
    // A tween that never started has no start values to restore.
    if (dead || !started || TargetGone()) return;
    if (kind == TweenKind::Sequence) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->tween) it->tween->Rewind();
        return;
    }
    Apply(0);
}

}  // namespace engine
