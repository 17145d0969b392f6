#pragma once

namespace engine {

// Shapes of a tween's progress over time. Each maps 0 to 0 and 1 to 1; Back and Elastic overshoot.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
};

// Eased progress for a linear progress t in [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace engine
