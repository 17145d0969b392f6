#pragma once
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

// Base of every panel: opening and closing scale the panel's content on unscaled time, so panels
// animate while the match is paused.
class UIController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panelContent;
    float m_TimeAnimation = 0.3f;

    virtual void ClosePanel();
    virtual void OpenPanel();
    virtual void SetActive(bool isActive);

  private:
    engine::Tween m_Anim;
};
