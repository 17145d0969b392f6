#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"

namespace engine {

struct FrameHooks;

// The installed audio backend and the clip cache.
class Audio {
  public:
    // Replaces the backend (null installs the silent one). Channels of the old one fall silent.
    static void Install(std::unique_ptr<IAudioBackend> backend);
    // The installed backend; the silent one until something else is installed.
    static IAudioBackend& Get();

    // A clip from the assets folder, e.g. "sounds/whistle_start.wav". The same path gives the
    // same handle. A missing or unreadable file is logged once and gives an empty clip.
    static AudioClip LoadClip(const std::string& assetPath);
    static void ClearClipCache();

    // Calls Get().Update with this frame's real time; `AttachTo` does it from the frame hooks.
    static void Update(float realDelta);
    static void AttachTo(FrameHooks& hooks);
};

}  // namespace engine
