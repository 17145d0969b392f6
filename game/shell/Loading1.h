#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

// The start-up scene: preloads "Home" behind a progress bar, then lets it in.
class Loading1 : public engine::Component {
  public:
    float delayStart = 0;
    float delay = 0;
    float duration = 0;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::AsyncOperation> async;

    void OnStart() override;

  private:
    engine::FrameTask Run();
};
