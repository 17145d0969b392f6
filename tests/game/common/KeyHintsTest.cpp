/*
 * Checks that the versus key hint is built from the two binding maps it is given, the left side's
 * first, both for the defaults and for keys rebound in settings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestProcess.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "game/common/KeyHints.h"

namespace {

using engine::InputBindings;
using KeyHintsTest = GameProcessTest;

TEST_F(KeyHintsTest, TheVersusHintShowsEachSidesOwnKeysAsItsMapHasThem) {
    EXPECT_EQ(KeyHints::Versus(InputBindings::SecondDefaults(), InputBindings::Defaults()),
              "LEFT  A D move  W jump  Space kick  1 2 3 skills\n"
              "RIGHT  \u2190 \u2192 move  \u2191 jump  Right Ctrl kick  8 9 0 skills    Esc pause");

    // Rebound skill keys show as set; a bad one keeps its default, logged like any other binding.
    const auto settings = nlohmann::json::parse(
        R"({"keyboard": {"versusskill2": "O"}, "second": {"keyboard": {"skill1": "Q", "skill3": 7}}})");
    // Left takes Q for skill1, keeps 2 because nothing is set, and keeps 3 because the number 7 is
    // no key name: Q 2 3. Right takes O from versusskill2: 8 O 0.
    const std::string hint =
        KeyHints::Versus(InputBindings::SecondFromJson(settings), InputBindings::FromJson(settings));
    EXPECT_NE(hint.find("Q 2 3 skills"), std::string::npos) << hint;
    EXPECT_NE(hint.find("8 O 0 skills"), std::string::npos) << hint;
    EXPECT_TRUE(engine::Log::Contains("bad binding for skill3 (keyboard)", engine::LogLevel::Warning));
}

}  // namespace
