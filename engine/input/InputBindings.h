#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Which physical keys and gamepad controls press each of the game's keys. The names are plain
// text so the settings file reads and edits easily: keyboard keys by their label ("Left", "A",
// "Escape", "Keypad 1"), pad controls by the controller database's names ("dpleft", "x",
// "start", "-leftx" for the left stick pushed left). A second player's map (versus) takes the
// same shape under its own setting.
//
//   "bindings": { "keyboard": { "kick": "Space" }, "gamepad": { "jump": ["a", "dpup"] },
//                 "second": { "keyboard": { "kick": "Left Shift" } } }
//
// The second map is read only while a versus match runs, so one player's keys are as they were.
class InputBindings {
  public:
    /// The settings key of the human's map.
    static constexpr const char* SETTING = "bindings";

    struct Action {
        std::string name;  // "left", "right", "jump", "kick", "pause", "skill1".."skill3", "fullscreen"
        Key key;
        std::vector<std::string> keys;  // keyboard
        std::vector<std::string> pad;   // gamepad
    };

    /// The member of SETTING that holds the second player's map.
    static constexpr const char* SECOND = "second";

    /// The keys the game has always had: arrows, A, Escape, 1-3, F11, and their pad equivalents;
    /// and the arrows side's kick and skills in versus (Right Ctrl or K, 8 9 0: A is the other
    /// side's left there, 1 2 3 its skills).
    static InputBindings Defaults();
    /// The second player's map: W A S D, Space to kick, 1 2 3 for the skills.
    static InputBindings SecondDefaults();
    /// The second map of a settings value (its "second" member) over SecondDefaults.
    static InputBindings SecondFromJson(const nlohmann::json& value);
    /// Lays a settings value over the defaults, action by action. Anything malformed (not an
    /// object, an unknown action, a name that is not text, an empty list) is logged and that
    /// action keeps its default.
    static InputBindings FromJson(const nlohmann::json& value);

    const std::vector<Action>& actions() const { return m_Actions; }
    const Action* Find(std::string_view name) const;
    /// Puts back the default keyboard (or pad) names of one action, logging why. The platform
    /// calls it for a name it does not know.
    void RestoreDefault(std::string_view action, bool pad, std::string_view reason);

    /// The first keyboard (or pad) name of an action as a hint shows it: arrows as arrows,
    /// letters upper case; empty when unbound.
    std::string Label(std::string_view action, bool pad = false) const;

    /// The map in force, as the platform resolved it (the defaults until one is installed).
    static const InputBindings& Current();
    static void Install(InputBindings bindings);
    static const InputBindings& CurrentSecond();
    static void InstallSecond(InputBindings bindings);

    /// Set while a versus match runs: the platform feeds the second map (and a second pad) only then.
    static void SetSecondInUse(bool inUse);
    static bool SecondInUse();

  private:
    static InputBindings Over(InputBindings base, const nlohmann::json& value);
    bool m_Second = false;
    void ReadDevice(const nlohmann::json& value, const char* device, bool pad);
    std::vector<Action> m_Actions;
};

}  // namespace engine
