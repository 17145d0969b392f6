#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class Engine;

// Owns and plays every tween of an engine. Installed into the frame (after the frame tasks), it
// advances each tween by the frame's game time, or by real time for tweens set to unscaled
// updates, so that panels still animate while the game's time scale is 0.
class TweenManager {
  public:
    ~TweenManager();

    // Adds a manager to the engine's frame; a second call for the same engine returns the first.
    static TweenManager& Install(Engine& engine);
    // The manager of the running engine (installed on first use); null when no engine runs.
    static TweenManager* Current();

    // One frame: Time::deltaTime and Time::unscaledDeltaTime.
    void Update();
    void Update(float gameDelta, float unscaledDelta);

    // Kills the tweens whose target is this object; with `complete` they jump to their end first.
    int KillTweensOf(const GameObject* target, bool complete = false);
    void KillAll(bool complete = false);
    size_t ActiveCount() const;  // tweens and sequences playing on their own (not nested)

    // For the handles.
    TweenCore* Resolve(uint32_t slot, uint32_t serial) const;
    TweenCore& Create(TweenKind kind);
    void Kill(TweenCore& core, bool complete);
    bool Nest(TweenCore& sequence, TweenCore& child);

  private:
    explicit TweenManager(Engine& engine) : m_Engine(&engine) {}
    void Free(TweenCore* core);
    void Compact();

    Engine* m_Engine;
    std::vector<std::unique_ptr<TweenCore>> m_Slots;  // slot 0 stays empty: handles default to it
    std::vector<uint32_t> m_FreeSlots;
    std::vector<TweenCore*> m_Active;  // top level, in creation order
    std::vector<TweenCore*> m_Added;   // created during an update; played from the next one
    int m_Updating = 0;
};

}  // namespace engine
