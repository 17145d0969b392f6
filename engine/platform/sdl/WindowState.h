#pragma once
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

// The desktop window as the player left it, kept in the player's settings file under "window":
// the windowed size and position (kept while full screen, so leaving full screen goes back to
// them) and whether it was full screen.
struct WindowState {
    static constexpr const char* SETTING = "window";
    static constexpr int MIN_WIDTH = 480, MIN_HEIGHT = 270;
    static constexpr int MAX_SIDE = 16384;

    int width = 1280, height = 720;
    std::optional<int> x, y;  // absent: centred
    bool fullscreen = false;

    nlohmann::json ToJson() const {
        nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
        if (x && y) {
            j["x"] = *x;
            j["y"] = *y;
        }
        return j;
    }

    // Reads what it can: a member that is missing or out of range keeps `fallback`'s value.
    // Returns nullopt (nothing to restore) when the value is absent or not an object.
    static std::optional<WindowState> FromJson(const nlohmann::json& j, const WindowState& fallback) {
        if (!j.is_object()) return std::nullopt;
        WindowState s = fallback;
        auto whole = [&](const char* key) -> std::optional<int> {
            auto it = j.find(key);
            if (it == j.end() || !it->is_number_integer()) return std::nullopt;
            auto v = it->get<long long>();
            if (v < -MAX_SIDE * 4 || v > MAX_SIDE * 4) return std::nullopt;
            return static_cast<int>(v);
        };
        auto w = whole("width"), h = whole("height");
        if (w && h && *w >= MIN_WIDTH && *h >= MIN_HEIGHT && *w <= MAX_SIDE && *h <= MAX_SIDE) {
            s.width = *w;
            s.height = *h;
        }
        auto px = whole("x"), py = whole("y");
        if (px && py) {
            s.x = px;
            s.y = py;
        }
        if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) s.fullscreen = it->get<bool>();
        return s;
    }
};

inline std::optional<WindowState> WindowStateFromJson(const nlohmann::json& j) {
    return WindowState::FromJson(j, WindowState{});
}

}  // namespace engine
