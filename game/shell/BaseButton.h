#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

// A clickable decoration: an optional click sound, Action() for subclasses, and a springy press
// animation (PlayAnim) that scene data may bind to a control. Listeners added to onClick run after
// Action(), so a plain BaseButton still works as an ordinary button.
class BaseButton : public engine::Button {
  public:
    engine::AudioClip m_SoundClick;
    bool m_FinishedAnim = true;
    int m_SignScaleX = 1;
    int m_SignScaleY = 1;
    float m_Duration = 0.1f;
    float m_TargetScale = 0.8f;
    int m_CountLoop = 2;

    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnStart() override;
    virtual void Action() {}

    // Ignored while an earlier press animation still runs.
    void PlayAnim();
    // What a click does, without a pointer (bound controls, tests).
    void Click();

  private:
    engine::Tween m_AnimX, m_AnimY;
};
