/*
 * Builds a sequence's timeline by adding entries to its TweenCore, which plays them later.
 * Additions share two cursors: seqDuration, the end so far, where Append places things, and
 * lastStart, where Join does. Calls on a handle that no longer resolves change nothing and still
 * return the sequence, so chains go on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
    Tween t = Make(TweenKind::Sequence, nullptr, 0, nullptr, 0);
    Sequence s;
    s.m_Slot = t.m_Slot;
    s.m_Serial = t.m_Serial;
    return s;
}

Sequence& Sequence::Add(double at, Tween tween) {
    TweenCore* seq = Core();
    TweenCore* child = tween.Core();
    if (!seq || !child) return *this;
    if (!TweenManager::Current()->Nest(*seq, *child)) return *this;
    at = std::max(0.0, at);
    seq->entries.push_back({child, at, {}, false});
    // A 0.5 s tween, an interval of 1 and another tween put the second tween at 1.5; a Join after
    // that also lands at 1.5.
    seq->lastStart = at;
    seq->seqDuration = std::max(seq->seqDuration, at + child->FullDuration());
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenCore* seq = Core();
    return seq ? Add(seq->seqDuration, tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenCore* seq = Core();
    return seq ? Add(seq->lastStart, tween) : *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    return Add(atTime, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenCore* seq = Core(); seq && !seq->started) seq->seqDuration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenCore* seq = Core();
    return seq ? InsertCallback(static_cast<float>(seq->seqDuration), std::move(fn)) : *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    TweenCore* seq = Core();
    if (!seq) return *this;
    if (seq->started) {
        Log::Warning("tween: a sequence takes callbacks only before it starts playing");
        return *this;
    }
    double at = std::max(0.f, atTime);
    // lastStart is left alone, so a Join after a callback still lines up with the last tween.
    seq->entries.push_back({nullptr, at, std::move(fn), false});
    seq->seqDuration = std::max(seq->seqDuration, at);
    return *this;
}

}  // namespace engine
