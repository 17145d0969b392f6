#include "game/common/KeyHints.h"

#include "engine/input/InputBindings.h"

namespace {

// The actions a line shows: the one player's, or one side's of a versus match.
struct Actions {
    const char* kick = "kick";
    const char* pause = "pause";
    const char* skills[3] = {"skill1", "skill2", "skill3"};
};

std::string Line(const engine::InputBindings& b, bool pad, const Actions& a = {}) {
    struct Part {
        const char* actions[3];
        const char* what;
    };
    const Part parts[] = {
        {{"left", "right", nullptr}, "move"},
        {{"jump", nullptr, nullptr}, "jump"},
        {{a.kick, nullptr, nullptr}, "kick"},
        {{a.pause, nullptr, nullptr}, "pause"},
        {{a.skills[0], a.skills[1], a.skills[2]}, "skills"},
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
    // Each side on its own map; the right side kicks and fires skills on its own keys there.
    Actions rightSide;
    rightSide.kick = "versuskick";
    rightSide.pause = nullptr;
    rightSide.skills[0] = "versusskill1";
    rightSide.skills[1] = "versusskill2";
    rightSide.skills[2] = "versusskill3";
    std::string line = "LEFT  " + Line(left, false) + "\nRIGHT  " + Line(right, false, rightSide);
    // Tighter gaps: two sides' keys fit the one plate.
    for (size_t at = line.find("    "); at != std::string::npos; at = line.find("    ", at + 2))
        line.erase(at, 2);
    if (std::string pause = right.Label("pause"); !pause.empty()) line += "    " + pause + " pause";
    return line;
}
}  // namespace KeyHints
