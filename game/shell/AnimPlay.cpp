/*
 * Adds up frame time until speedFrame is reached, then shows the current picture and moves the
 * index on; enabling starts over.
 */
#include "game/shell/AnimPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void AnimPlay::OnEnable() {
    m_IndexCurrent = 0;
    timeCurrent = 0;
    Show(0);
}

void AnimPlay::Show(size_t index) {
    // Lets OnEnable ask for picture 0 even when the list is empty.
    if (index >= listSprite.size()) return;
    if (auto* sr = spriteRender.get())
        sr->sprite = listSprite[index];
    else if (auto* img = image.get())
        img->sprite = listSprite[index];
}

void AnimPlay::OnUpdate() {
    if (listSprite.empty()) return;
    timeCurrent += engine::Time::deltaTime;
    if (timeCurrent < speedFrame) return;
    // Time beyond speedFrame is dropped, so a slow frame advances one picture at most.
    timeCurrent = 0;
    Show(static_cast<size_t>(m_IndexCurrent));
    ++m_IndexCurrent;
    if (m_IndexCurrent >= static_cast<int>(listSprite.size())) {
        if (isLoop) {
            m_IndexCurrent = 0;
        } else {
            m_IndexCurrent = static_cast<int>(listSprite.size()) - 1;
            if (isHideOnEnd) gameObject().SetActive(false);
        }
    }
}
