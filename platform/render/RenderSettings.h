#pragma once
// Scene-wide look: linear fog, ambient light and the sky. The sky is a material of the "Sky"
// shader ("_TopColor", "_HorizonColor", "_BottomColor", "_Exponent"); none: its defaults.
#include "platform/math/Types.h"
#include "platform/render/Material.h"

namespace Platform {

class RenderSettings {
public:
    static inline thread_local bool fog = false;
    static inline thread_local Color fogColor{0.75f, 0.82f, 0.9f, 1};
    static inline thread_local float fogStartDistance = 0;
    static inline thread_local float fogEndDistance = 300;
    static inline thread_local Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    static inline thread_local MaterialPtr skybox;

    static void Reset() {
        fog = false;
        fogColor = {0.75f, 0.82f, 0.9f, 1};
        fogStartDistance = 0;
        fogEndDistance = 300;
        ambientLight = {0.45f, 0.45f, 0.5f, 1};
        skybox.reset();
    }
};

}  // namespace Platform
