/*
 * Checks how a JSON setting is laid over the default key and pad bindings, and how bindings are
 * turned into labels. The first test feeds small JSON snippets through FromJson and compares one
 * action's list with the expected or default one, along with what was logged. The last test puts
 * the shipped settings file through the same path and expects the defaults back without a warning.
 */
#include <gtest/gtest.h>

#include "TestProcess.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"

using namespace engine;

namespace {

using InputBindingsTest = EngineProcessTest;

// Find's result is used without a null check, so the action must be one that exists. The list is
// returned as a copy.
std::vector<std::string> Keys(const InputBindings& b, const char* action) {
    return b.Find(action)->keys;
}
std::vector<std::string> Pad(const InputBindings& b, const char* action) {
    return b.Find(action)->pad;
}

}  // namespace

TEST_F(InputBindingsTest, TheSettingLaysOverTheDefaultsActionByActionAndABadEntryKeepsItsDefault) {
    const InputBindings defaults = InputBindings::Defaults();
    struct Case {
        const char* json;
        const char* action;
        bool pad;
        std::vector<std::string> expected;  // empty: the default
        const char* logged;                 // nullptr: nothing logged
    };
    // A single string becomes a list of one, and an array is taken whole. One bad element, as in
    // ["A", 7], rejects the entire entry. A null setting counts as no setting and logs nothing,
    // while other wrong types log a warning.
    const Case cases[] = {
        {R"({"keyboard": {"kick": "Space"}})", "kick", false, {"Space"}, nullptr},
        {R"({"keyboard": {"jump": ["W", "Up"]}})", "jump", false, {"W", "Up"}, nullptr},
        {R"({"gamepad": {"kick": "b"}})", "kick", true, {"b"}, nullptr},
        {R"({"keyboard": {"kick": 42}})", "kick", false, {}, "bad binding for kick (keyboard)"},
        {R"({"keyboard": {"kick": ["A", 7]}})", "kick", false, {}, "bad binding for kick (keyboard)"},
        {R"({"keyboard": {"kick": []}})", "kick", false, {}, "bad binding for kick (keyboard)"},
        {R"({"keyboard": {"kick": ""}})", "kick", false, {}, "bad binding for kick (keyboard)"},
        {R"({"keyboard": {"shoot": "S"}})", "kick", false, {}, "no action \"shoot\""},
        {R"({"keyboard": "arrows"})", "left", false, {}, "\"keyboard\" is not an object"},
        {R"("wasd")", "left", false, {}, "the bindings setting is not an object"},
        {R"(null)", "pause", false, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Emptied for each row, since rows without a message expect no entries at all.
        Log::Clear();
        InputBindings b = InputBindings::FromJson(nlohmann::json::parse(c.json));
        // Either branch yields a temporary vector here, and binding it to a const reference keeps
        // it alive until the end of the loop body.
        const auto& expected =
            c.expected.empty() ? (c.pad ? Pad(defaults, c.action) : Keys(defaults, c.action)) : c.expected;
        EXPECT_EQ(c.pad ? Pad(b, c.action) : Keys(b, c.action), expected);
        if (c.logged)
            EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Warning));
        else
            EXPECT_TRUE(Log::Entries().empty());
        // The other actions are untouched.
        EXPECT_EQ(Keys(b, "pause"), Keys(defaults, "pause"));
    }
}

TEST_F(InputBindingsTest, LabelsReadAsAHintShowsThem) {
    InputBindings b =
        InputBindings::FromJson(nlohmann::json::parse(R"({"keyboard": {"kick": "space", "jump": "w"}})"));
    EXPECT_EQ(b.Label("left"), "\u2190");
    // A single letter is shown in upper case, although the setting says "w".
    EXPECT_EQ(b.Label("jump"), "W");
    // A longer name is shown as it was written in the setting.
    EXPECT_EQ(b.Label("kick"), "space");
    EXPECT_EQ(b.Label("pause"), "Esc");
    // Rebinding kick on the keyboard leaves its pad label alone.
    EXPECT_EQ(b.Label("kick", true), "X");
    EXPECT_EQ(b.Label("skill1", true), "LB");
    EXPECT_EQ(b.Label("fullscreen", true), "") << "no pad control toggles full screen";
    // An unknown action gives an empty label instead of failing.
    EXPECT_EQ(b.Label("nothing"), "");
}

TEST_F(InputBindingsTest, TheShippedSettingsSpellOutTheDefaults) {
    auto shipped = nlohmann::json::parse(Assets::ReadText("data/settings.json"));
    // at() throws if the setting is absent, so a file without it fails the test.
    InputBindings fromFile = InputBindings::FromJson(shipped.at(InputBindings::SETTING));
    // An entry that was rejected would fall back to its default and compare equal below, so the
    // empty log is what shows that each one was accepted.
    EXPECT_TRUE(Log::Entries().empty());
    const InputBindings defaults = InputBindings::Defaults();
    for (const auto& d : defaults.actions()) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(fromFile.Find(d.name)->keys, d.keys);
        EXPECT_EQ(fromFile.Find(d.name)->pad, d.pad);
    }
}
