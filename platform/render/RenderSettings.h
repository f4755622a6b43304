#pragma once
// Scene-wide look: linear fog, ambient light and the sky. The sky is a material of the "Sky"
// shader ("_TopColor", "_HorizonColor", "_BottomColor", "_Exponent"); none: its defaults.
// Each World has its own (RenderSettings::State, made with the defaults on first use).
#include "platform/math/Types.h"
#include "platform/render/Material.h"
#include "platform/render/WorldSetting.h"

namespace Platform {

class RenderSettings {
public:
    struct State {
        bool fog = false;
        Color fogColor{0.75f, 0.82f, 0.9f, 1};
        float fogStartDistance = 0;
        float fogEndDistance = 300;
        Color ambientLight{0.45f, 0.45f, 0.5f, 1};
        MaterialPtr skybox;
    };
    // The current world's settings.
    static State& current() { return World::Current().Get<State>(); }

    static inline WorldSetting<State, bool, &State::fog> fog;
    static inline WorldSetting<State, Color, &State::fogColor> fogColor;
    static inline WorldSetting<State, float, &State::fogStartDistance> fogStartDistance;
    static inline WorldSetting<State, float, &State::fogEndDistance> fogEndDistance;
    static inline WorldSetting<State, Color, &State::ambientLight> ambientLight;
    static inline WorldSetting<State, MaterialPtr, &State::skybox> skybox;
};

}  // namespace Platform
