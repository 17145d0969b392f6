#include "game/common/KeyHints.h"

#include "engine/input/InputBindings.h"

namespace {

std::string Line(const engine::InputBindings& b, bool pad) {
    struct Part {
        const char* actions[3];
        const char* what;
    };
    const Part parts[] = {
        {{"left", "right", nullptr}, "move"},       {{"jump", nullptr, nullptr}, "jump"},
        {{"kick", nullptr, nullptr}, "kick"},       {{"pause", nullptr, nullptr}, "pause"},
        {{"skill1", "skill2", "skill3"}, "skills"},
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
}  // namespace KeyHints
