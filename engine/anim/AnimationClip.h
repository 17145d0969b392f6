#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class AnimProperty { LocalPosition, LocalRotation, LocalScale, Sprite };

struct AnimKey {
    float time = 0;
    Vec3 value;          // rotation: z degrees in value.z
    std::string sprite;  // sprite keys: the picture's asset path
};

// Keys for one property of the animated object or of a descendant found by path ("Shoe/Pivot";
// empty: the object itself). Values are interpolated linearly; sprites switch at their key.
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    int components = 3;         // position and scale keys given as [x, y] leave z alone
    std::vector<AnimKey> keys;  // sorted by time

    Vec3 Sample(float t) const;
    int SpriteKeyAt(float t) const;  // index of the key showing at t; -1 without keys
};

// A named animation: tracks over `length` seconds, played once or looped.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

}  // namespace engine
