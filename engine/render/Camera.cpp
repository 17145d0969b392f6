/*
 * Keeps the enabled cameras in one shared list, whose front is the main camera, and derives both
 * conversion directions from a single world-to-pixel matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

std::vector<Camera*>& Camera::List() {
    static std::vector<Camera*> list;
    return list;
}

void Camera::OnEnable() {
    auto& l = List();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::OnDisable() {
    std::erase(List(), this);
}

Camera::~Camera() {
    // The list holds raw pointers, so a camera destroyed without OnDisable must still leave it.
    std::erase(List(), this);
}

Camera* Camera::Main() {
    return List().empty() ? nullptr : List().front();
}

float Camera::PixelsPerUnit(Vec2 outputSize) const {
    return outputSize.y / (2.f * std::max(orthographicSize, 1e-4f));
}

Affine2 Camera::WorldToScreenMatrix(Vec2 outputSize) const {
    float ppu = PixelsPerUnit(outputSize);
    Vec3 p = transform().position();
    // At 1280 x 720 with orthographicSize 5, ppu is 72; a camera at x = 1 gives offset 568, so
    // world x = 1 lands on 640, the centre.
    return {ppu, 0, 0, -ppu, outputSize.x * 0.5f - p.x * ppu, outputSize.y * 0.5f + p.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return WorldToScreenMatrix(Screen::Size()).Apply(world.xy());
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 w = WorldToScreenMatrix(Screen::Size()).Inverse().Apply(screen);
    return {w.x, w.y, 0};
}

Vec2 Camera::ViewSize() const {
    return {orthographicSize * 2.f * Screen::Aspect(), orthographicSize * 2.f};
}

}  // namespace engine
