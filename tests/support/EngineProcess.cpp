/*
 * Puts the engine's process-wide state back to a known start, then installs the preference store
 * and audio backend that the options ask for. Whatever an earlier test installed is replaced, with
 * nothing if the option is off.
 */
#include <memory>

#include "TestProcess.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/ButtonRow.h"
#include "engine/ui/Canvas.h"

engine::SilentAudio* ResetEngineProcess(const ProcessOptions& options) {
    engine::Log::SetEcho(false, false);
    engine::Log::Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Window::Install(nullptr);
    engine::InputBindings::Install(engine::InputBindings::Defaults());
    engine::Random::Seed(options.seed);
    engine::WallClock::ClearOverride();
    engine::Screen::Reset();
    engine::Canvas::SetOutputSize({1920, 1080});
    engine::ButtonRow::ResetStack();
    engine::ScreenOrientation::Reset();
    engine::SortingLayers::Reset();
    engine::AnimatorController::ClearCache();
    engine::Audio::ClearClipCache();
    // A new memory store per reset means that preferences saved by one test are gone in the next.
    engine::Prefs::Install(options.memoryPrefs ? std::make_unique<engine::MemoryPreferenceStore>() : nullptr);
    engine::SilentAudio* silent = nullptr;
    if (options.silentAudio) {
        auto audio = std::make_unique<engine::SilentAudio>();
        // The pointer is taken before the move hands ownership to Audio. Callers may inspect the
        // backend but must not delete it, or use it after another reset.
        silent = audio.get();
        engine::Audio::Install(std::move(audio));
    } else {
        engine::Audio::Install(nullptr);
    }
    return silent;
}
