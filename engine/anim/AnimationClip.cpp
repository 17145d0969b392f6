/*
 * Looks up a track at a given time, blending neighbouring keys for values and stepping for
 * sprites; both use a binary search, so unsorted keys would give wrong results.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vec3 AnimTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
    // The early returns leave t strictly between the first and last key, so both neighbours exist.
    // With keys at 0 and 2, t = 0.5 blends a quarter of the way.
    const AnimKey& b = *it;
    const AnimKey& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

int AnimTrack::SpriteKeyAt(float t) const {
    if (keys.empty()) return -1;
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
    // Before the first key its sprite already shows.
    return it == keys.begin() ? 0 : static_cast<int>(it - keys.begin()) - 1;
}

}  // namespace engine
