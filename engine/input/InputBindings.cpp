/*
 * Builds the tables that tie each action to a game key and to its keyboard and pad names, then
 * lays the user's JSON over them. FromJson and SecondFromJson start from a full default table and
 * pass it through Over and ReadDevice, so a bad entry costs only that entry and the result still
 * has every action. Two separately stored maps, one per player, are created on first read or
 * replaced by the Install calls.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<InputBindings>& Installed() {
    static std::optional<InputBindings> bindings;
    return bindings;
}

std::optional<InputBindings>& InstalledSecond() {
    static std::optional<InputBindings> bindings;
    return bindings;
}

bool& SecondFlag() {
    static bool inUse = false;
    return inUse;
}

// One binding entry: a name or a list of names.
std::optional<std::vector<std::string>> Names(const nlohmann::json& v) {
    std::vector<std::string> names;
    if (v.is_string()) {
        names.push_back(v.get<std::string>());
    } else if (v.is_array()) {
        for (const auto& item : v) {
            // One item that is not text rejects the whole list, not just that item.
            if (!item.is_string()) return std::nullopt;
            names.push_back(item.get<std::string>());
        }
    } else {
        return std::nullopt;
    }
    // An empty list or an empty name counts as malformed, so a setting cannot leave an action
    // unbound.
    if (names.empty() || std::any_of(names.begin(), names.end(), [](const auto& n) { return n.empty(); }))
        return std::nullopt;
    return names;
}

}  // namespace

InputBindings InputBindings::Defaults() {
    InputBindings b;
    // Each row holds the action name, the game key, the keyboard names and the pad names. Label
    // shows the first name of a list, so the order within it matters.
    b.m_Actions = {
        {"left", Key::Left, {"Left"}, {"dpleft", "-leftx"}},
        {"right", Key::Right, {"Right"}, {"dpright", "+leftx"}},
        {"jump", Key::Up, {"Up"}, {"a", "dpup", "-lefty"}},
        {"kick", Key::A, {"A"}, {"x"}},
        {"pause", Key::Escape, {"Escape", "AC Back"}, {"start", "back"}},
        {"skill1", Key::Num1, {"1", "Keypad 1"}, {"leftshoulder"}},
        {"skill2", Key::Num2, {"2", "Keypad 2"}, {"rightshoulder"}},
        {"skill3", Key::Num3, {"3", "Keypad 3"}, {"y"}},
        {"fullscreen", Key::F11, {"F11"}, {}},
        {"versuskick", Key::VersusKick, {"Right Ctrl", "K"}, {}},
        // The arrows side's skills in versus; the first pad's skill buttons press them there too.
        {"versusskill1", Key::VersusSkill1, {"8"}, {}},
        {"versusskill2", Key::VersusSkill2, {"9"}, {}},
        {"versusskill3", Key::VersusSkill3, {"0"}, {}},
    };
    return b;
}

InputBindings InputBindings::SecondDefaults() {
    InputBindings b;
    // Tells RestoreDefault which table to restore from; without it a bad entry here would get the
    // first player's keys.
    b.m_Second = true;
    // The action names repeat those in Defaults but press different keys, which keeps the two
    // players apart. Pause and fullscreen have no row, so binding them in the second map is logged
    // as an unknown action.
    b.m_Actions = {
        {"left", Key::Left2, {"A"}, {"dpleft", "-leftx"}},
        {"right", Key::Right2, {"D"}, {"dpright", "+leftx"}},
        {"jump", Key::Jump2, {"W"}, {"a", "dpup", "-lefty"}},
        {"kick", Key::Kick2, {"Space"}, {"x"}},
        {"skill1", Key::Skill1_2, {"1"}, {"leftshoulder"}},
        {"skill2", Key::Skill2_2, {"2"}, {"rightshoulder"}},
        {"skill3", Key::Skill3_2, {"3"}, {"y"}},
    };
    return b;
}

InputBindings InputBindings::FromJson(const nlohmann::json& value) {
    return Over(Defaults(), value);
}

InputBindings InputBindings::SecondFromJson(const nlohmann::json& value) {
    // A null value makes Over return the defaults without a warning, both here and when the member
    // is absent.
    if (!value.is_object()) return Over(SecondDefaults(), nlohmann::json());
    auto it = value.find(SECOND);
    return Over(SecondDefaults(), it == value.end() ? nlohmann::json() : *it);
}

InputBindings InputBindings::Over(InputBindings b, const nlohmann::json& value) {
    if (value.is_null()) return b;
    if (!value.is_object()) {
        Log::Warning(std::string("bad binding: the ") + (b.m_Second ? "second player's " : "") +
                     "bindings setting is not an object; using the default keys");
        return b;
    }
    // Only these two members are read, so "second" inside the same object passes without a
    // warning. A malformed section for one device does not stop the other from being read.
    b.ReadDevice(value, "keyboard", false);
    b.ReadDevice(value, "gamepad", true);
    return b;
}

void InputBindings::ReadDevice(const nlohmann::json& value, const char* device, bool pad) {
    auto it = value.find(device);
    if (it == value.end()) return;
    if (!it->is_object()) {
        Log::Warning(std::string("bad binding: \"") + device + "\" is not an object; using the default keys");
        return;
    }
    for (const auto& [name, entry] : it->items()) {
        if (!Find(name)) {
            Log::Warning("bad binding: no action \"" + name + "\" (" + device + "); ignored");
            continue;
        }
        auto names = Names(entry);
        if (!names) {
            RestoreDefault(name, pad, "not a key name or a list of them");
            continue;
        }
        // The new list replaces the default names instead of adding to them: "kick": "Space" takes
        // kick off A.
        for (auto& action : m_Actions)
            if (action.name == name) (pad ? action.pad : action.keys) = std::move(*names);
    }
}

const InputBindings::Action* InputBindings::Find(std::string_view name) const {
    for (const auto& a : m_Actions)
        if (a.name == name) return &a;
    return nullptr;
}

void InputBindings::RestoreDefault(std::string_view action, bool pad, std::string_view reason) {
    const InputBindings defaults = m_Second ? SecondDefaults() : Defaults();
    const Action* d = defaults.Find(action);
    // An unknown action changes nothing and logs nothing.
    if (!d) return;
    for (auto& a : m_Actions)
        if (a.name == action) (pad ? a.pad : a.keys) = pad ? d->pad : d->keys;
    Log::Warning("bad binding for " + std::string(action) + " (" + (pad ? "gamepad" : "keyboard") +
                 "): " + std::string(reason) + "; using the default");
}

std::string InputBindings::Label(std::string_view action, bool pad) const {
    const Action* a = Find(action);
    if (!a) return {};
    const auto& names = pad ? a->pad : a->keys;
    // Fullscreen has no pad names by default, for example, so its pad label is empty.
    if (names.empty()) return {};
    std::string name = names.front();
    if (!pad) {
        if (name == "Left") return "\u2190";
        if (name == "Right") return "\u2192";
        if (name == "Up") return "\u2191";
        if (name == "Down") return "\u2193";
        if (name == "Escape") return "Esc";
        // Only single characters are upper-cased, so "k" shows as "K" while "Right Ctrl" stays as
        // written. The cast to unsigned char is needed because toupper is undefined for negative
        // values.
        if (name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }
    static const std::pair<const char*, const char*> PAD_LABELS[] = {
        {"dpleft", "\u2190"},       {"dpright", "\u2192"},      {"dpup", "\u2191"},
        {"dpdown", "\u2193"},       {"leftshoulder", "LB"},     {"rightshoulder", "RB"},
        {"start", "Start"},         {"back", "Back"},           {"-leftx", "Stick \u2190"},
        {"+leftx", "Stick \u2192"}, {"-lefty", "Stick \u2191"},
    };
    for (const auto& [raw, label] : PAD_LABELS)
        if (name == raw) return label;
    // Pad names missing from the table are upper-cased whole, which turns "a" into "A".
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

const InputBindings& InputBindings::Current() {
    auto& b = Installed();
    // The first read stores the defaults, so later calls return the same object. A later Install
    // overwrites that object in place, so Action pointers taken from it earlier must not be kept.
    if (!b) b = Defaults();
    return *b;
}

void InputBindings::Install(InputBindings bindings) {
    Installed() = std::move(bindings);
}

const InputBindings& InputBindings::CurrentSecond() {
    auto& b = InstalledSecond();
    if (!b) b = SecondDefaults();
    return *b;
}

void InputBindings::InstallSecond(InputBindings bindings) {
    InstalledSecond() = std::move(bindings);
}

void InputBindings::SetSecondInUse(bool inUse) {
    // Only records the flag; both maps stay as they are.
    SecondFlag() = inUse;
}

bool InputBindings::SecondInUse() {
    return SecondFlag();
}

}  // namespace engine
