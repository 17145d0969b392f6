#pragma once
#include <string>

namespace engine {
class InputBindings;
}

// The keys of a match as one line of text, from the map in force (so a rebound key shows as the
// player set it): "← → move   ↑ jump   A kick   Esc pause   1 2 3 skills".
namespace KeyHints {
std::string Keyboard(const engine::InputBindings& bindings);
std::string Gamepad(const engine::InputBindings& bindings);
// Both from InputBindings::Current().
std::string Keyboard();
std::string Gamepad();
// Both sides of a versus match at one keyboard, a line each: "LEFT  A D move ..." and
// "RIGHT  ← → move ...".
std::string Versus(const engine::InputBindings& left, const engine::InputBindings& right);
}  // namespace KeyHints
