#include "game/common/KeyHints.h"

#include "engine/input/InputBindings.h"

namespace {

std::string Line(const engine::InputBindings& b, bool pad, const char* kick = "kick", bool extras = true) {
    struct Part {
        const char* actions[3];
        const char* what;
    };
    const Part parts[] = {
        {{"left", "right", nullptr}, "move"},
        {{"jump", nullptr, nullptr}, "jump"},
        {{kick, nullptr, nullptr}, "kick"},
        {{extras ? "pause" : nullptr, nullptr, nullptr}, "pause"},
        {{extras ? "skill1" : nullptr, extras ? "skill2" : nullptr, extras ? "skill3" : nullptr}, "skills"},
    };
    std::string line;
    for (const Part& part : parts) {
        std::string keys;
        for (const char* action : part.actions) {
            if (!action) continue;
            std::string label = b.Label(action, pad);
            if (label.empty()) continue;
            if (!keys.empty()) keys += ' ';
            keys += label;
        }
        if (keys.empty()) continue;
        if (!line.empty()) line += "    ";
        line += keys + ' ' + part.what;
    }
    return line;
}

}  // namespace

namespace KeyHints {
std::string Keyboard(const engine::InputBindings& bindings) {
    return Line(bindings, false);
}
std::string Gamepad(const engine::InputBindings& bindings) {
    return Line(bindings, true);
}
std::string Keyboard() {
    return Keyboard(engine::InputBindings::Current());
}
std::string Gamepad() {
    return Gamepad(engine::InputBindings::Current());
}
std::string Versus(const engine::InputBindings& left, const engine::InputBindings& right) {
    // The left side's skills are the one player's keys; the right side has none and kicks on
    // its own key.
    std::string skills;
    for (const char* action : {"skill1", "skill2", "skill3"})
        if (std::string label = right.Label(action); !label.empty())
            skills += (skills.empty() ? "" : " ") + label;
    std::string line = "LEFT  " + Line(left, false);
    if (!skills.empty()) line += "    " + skills + " skills";
    line += "\nRIGHT  " + Line(right, false, "versuskick", false);
    // Tighter gaps: two sides' keys fit the one plate.
    for (size_t at = line.find("    "); at != std::string::npos; at = line.find("    ", at + 2))
        line.erase(at, 2);
    if (std::string pause = right.Label("pause"); !pause.empty()) line += "    " + pause + " pause";
    return line;
}
}  // namespace KeyHints
