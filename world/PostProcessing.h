#pragma once
// The colour-grading pass over its camera's picture: saturation, contrast, brightness and
// darkening, each switchable.
#include <memory>

#include "platform/json/Json.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Platform {
class Camera;
class Material;
}  // namespace Platform

namespace Racer {

class PostProcessing : public Platform::Behaviour {
public:
    struct PostProcessingSettings {
        bool enableSaturation = true;
        bool enableContrast = true;
        bool enableBrightness = true;
        bool enableDarken = true;
        float saturation = 1;
        float contrast = 1;
        float brightness = 1;
        float darkenStrength = 0;
    };

    static constexpr const char* shaderName = "Hidden/PostProcessing";

    PostProcessingSettings settings;
    std::shared_ptr<Platform::Material> postProcessMaterial;
    Platform::Ref<Platform::Camera> cam;

    void OnEnable() override;
    void OnDisable() override;
    // Writes the settings into the material before the camera draws.
    void LateUpdate() override;
    // The values the pass gets, by name order: saturation, contrast, brightness, darkening.
    static void Values(const PostProcessingSettings& s, float out[4]);
};

BR_JSON_RECORD(PostProcessing::PostProcessingSettings, enableSaturation, enableContrast, enableBrightness, enableDarken,
               saturation, contrast, brightness, darkenStrength)

}  // namespace Racer
