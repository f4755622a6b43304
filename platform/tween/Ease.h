#pragma once
// The Penner easing curves, on normalised time. Every curve maps 0 to 0 and 1 to 1 exactly;
// in between Back and Elastic overshoot.
namespace Platform {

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
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// Overshoot of the Back curves and amplitude of the Elastic ones, unless a tween sets its own.
inline constexpr float defaultOvershoot = 1.70158f;
// Elastic period; 0 picks the classic 0.3 (0.45 for InOutElastic).
inline constexpr float defaultPeriod = 0.0f;

// `overshootOrAmplitude` is the Back overshoot or the Elastic amplitude (an amplitude below 1
// acts as 1, as in the original curves); `period` is the Elastic period. Other curves ignore both.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = defaultOvershoot, float period = defaultPeriod);
}  // namespace Easing

}  // namespace Platform
