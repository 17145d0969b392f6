#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: a state that animates nothing
    float speed = 1;
    // A clip that does not loop goes on to `next` (if set) once it has played to exitTime
    // (a share of its length).
    std::string next;
    float exitTime = 1;
};

// Fires when its trigger is set and the layer is in `from` (empty: any state).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int Find(const std::string& state) const;  // -1 when absent
};

// Clips, states and transitions of an animation state machine, read from a JSON file:
//   { "clips": { "Kick": { "length": 0.3, "loop": false, "tracks": [
//         { "path": "Shoe/Pivot", "property": "localRotation", "keys": [ { "time": 0, "value": 0 }, ... ] },
//         { "path": "Head", "property": "sprite", "keys": [ { "time": 0, "sprite": "art/heads/head_0.svg" } ]
//         } ] } },
//     "layers": [ { "name": "Base", "default": "Idle",
//         "states": [ { "name": "Kick", "clip": "Kick", "next": "Idle", "speed": 1, "exitTime": 1 } ],
//         "transitions": [ { "from": "Any", "trigger": "Kick", "to": "Kick" } ] } ] }
// Properties: localPosition ([x, y] or [x, y, z]), localRotation (z degrees), localScale (as
// position, or one number for all three), sprite. A clip's length defaults to its last key.
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    const AnimationClip* Clip(int index) const {
        return index >= 0 && index < static_cast<int>(clips.size()) ? &clips[index] : nullptr;
    }

    // Parses a controller; bad parts are logged and left out, and text that is not a controller
    // at all gives null.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& jsonText,
                                                           const std::string& source);
    // Reads an asset file (e.g. "anim/example.json") once and shares it; null when unreadable.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath);
    /// Forgets every loaded controller; the next Load reads its file again.
    static void ClearCache();
};

}  // namespace engine
