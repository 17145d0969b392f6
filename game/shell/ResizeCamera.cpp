/*
 * Derives the camera's size and height from the screen's aspect ratio.
 */
#include "game/shell/ResizeCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

void ResizeCamera::OnStart() {
    Fit(engine::Screen::Aspect());
}

void ResizeCamera::Fit(float aspect) {
    engine::Camera* cam = myCamera ? myCamera.get() : GetComponent<engine::Camera>();
    if (!cam || aspect <= 0) return;
    // With width 19.2 and aspect 1.6 the view is 12 high and half is 6; belowposY -4.36 then puts
    // the camera at 1.64, and 1.64 - 6 is -4.36 again.
    float half = width / aspect * 0.5f;
    cam->orthographicSize = half;
    float sign = belowposY < 0 ? -1.f : 1.f;
    engine::Vec3 p = cam->transform().position();
    p.y = (std::fabs(belowposY) - half) * sign;
    cam->transform().SetPosition(p);
}
