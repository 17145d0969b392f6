/*
 * Checks that resetting the game process restores the global state shared by tests. It resets once
 * for a known start, dirties each registry with a value unlike its default, resets again and looks
 * for the defaults. A new piece of global state needs a line in both halves, or a leak through it
 * goes unnoticed.
 */
#include <gtest/gtest.h>

#include "TestProcess.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/common/EventDispatcher.h"
#include "game/common/GameConfig.h"

namespace {

// Everything one test may leave in the process, and what the next one must find instead.
TEST(ProcessReset, PutsBackEveryRegistryATestCanDirty) {
    ResetGameProcess();
    // The first number drawn after a reset. The same draw after the second reset must match, which
    // shows the generator was seeded again; the wide range makes a match by chance very unlikely.
    const int firstDraw = engine::Random::Range(0, 1 << 30);

    engine::Time::timeScale = 0;
    engine::Time::time = 12;
    engine::Input::KeyEvent(engine::Key::A, true);
    engine::Log::Error("left over");
    engine::WallClock::SetOverride([] { return engine::LocalDateTime{2000, 1, 1, 0, 0, 0}; });
    engine::Prefs::Get().SetInt("Leftover", 1);
    engine::Screen::Set({640, 480});
    engine::Canvas::SetOutputSize({100, 100});
    engine::ScreenOrientation::Request(engine::Orientation::Portrait);
    engine::SortingLayers::Add("Leftover", 5);
    GameConfig::music = GameConfig::sounds = 0;
    GameConfig::GAME_TIME = 5;
    EventDispatcher::Instance().RegisterListener(EventID::WaitNewSet, [](const std::any&) {});

    engine::SilentAudio* silent = ResetGameProcess();
    // Asserted first, because the pointer is then compared with the audio backend in use.
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(&engine::Audio::Get(), silent);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), firstDraw);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_EQ(engine::Time::time, 0.0);
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::A));
    EXPECT_TRUE(engine::Log::Entries().empty());
    // The real clock cannot give the year 2000, so any other year shows the override is gone.
    EXPECT_NE(engine::WallClock::Now().year, 2000);
    EXPECT_FALSE(engine::Prefs::Get().HasKey("Leftover"));
    EXPECT_EQ(engine::Screen::width, 1280);
    EXPECT_EQ(engine::Canvas::OutputSize().x, 1920.f);
    EXPECT_EQ(engine::ScreenOrientation::Requested(), engine::Orientation::LandscapeLeft);
    EXPECT_FALSE(engine::SortingLayers::Has("Leftover"));
    EXPECT_EQ(GameConfig::music, 1);
    EXPECT_EQ(GameConfig::sounds, 1);
    EXPECT_EQ(GameConfig::GAME_TIME, 60);
    // Instance creates a dispatcher if none exists, so 0 holds whether the old one was emptied or
    // destroyed.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::WaitNewSet), 0);
    ResetGameProcess(Released());
}

}  // namespace
