#pragma once
// Quality settings the game switches between its scenes; each World has its own.
//
// The forward renderer draws no shadow maps, so shadowDistance is kept and read back but changes
// nothing on screen; a renderer with shadows would draw them up to this distance from the camera.
//
// renderScale: the 3D cameras that draw to the screen draw at this fraction of the screen size,
// and the picture is scaled up to the screen by the grading pass; panels and text are drawn after
// it at full size. A software rasteriser spends nearly all of a frame filling pixels, so this is
// the one setting that buys frame time on a small machine. 0 (the default) chooses by size:
// full size up to kAutoScalePixels, beyond that the scale that brings the 3D picture down to
// about that many pixels. Values are clamped to [kMinRenderScale, 1].
#include "platform/render/WorldSetting.h"

namespace Platform {

class QualitySettings {
public:
    static constexpr float kMinRenderScale = 0.25f;
    // What two cores of a software rasteriser fill within a 33 ms frame in the gallery, with the
    // full-size pass that stretches the picture and the panels on top: the pixels of a 540 x 960
    // screen, which stays at full size; 1080 x 1920 draws its world at half size.
    static constexpr double kAutoScalePixels = 540.0 * 960.0;

    struct State {
        float shadowDistance = 40;
        float renderScale = 0;  // 0: chosen by size
    };

    static inline WorldSetting<State, float, &State::shadowDistance> shadowDistance;
    static inline WorldSetting<State, float, &State::renderScale> renderScale;

    // The scale the renderer uses for a screen of this many pixels.
    static float EffectiveRenderScale(int widthPx, int heightPx);
    // The same for a given setting, with no world needed (a window is made before the world).
    static float RenderScaleFor(float setting, int widthPx, int heightPx);
};

}  // namespace Platform
