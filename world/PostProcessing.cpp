/*
 * Keeps a grading material on the camera and refreshes its values every frame, so edits to the
 * settings show at once. OnEnable finds the camera and makes the material, LateUpdate hands it
 * over, and OnDisable takes it back.
 */
#include "world/PostProcessing.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

void PostProcessing::OnEnable() {
    cam = GetComponent<Platform::Camera>();
    if (Platform::Shader::Find(shaderName)) postProcessMaterial = std::make_shared<Platform::Material>(shaderName);
    // Applied at once, so the camera has the material without waiting for the next LateUpdate.
    LateUpdate();
}

void PostProcessing::OnDisable() {
    if (Platform::Camera* c = cam.get())
        if (c->postProcessMaterial == postProcessMaterial) c->postProcessMaterial.reset();
    postProcessMaterial.reset();
}

void PostProcessing::Values(const PostProcessingSettings& s, float out[4]) {
    // A switched-off effect gets its neutral value: 1 for the factors, 0 for the amounts.
    out[0] = s.enableSaturation ? s.saturation : 1;
    out[1] = s.enableContrast ? s.contrast : 1;
    out[2] = s.enableBrightness ? s.brightness : 0;
    out[3] = s.enableDarken ? s.darkenStrength : 0;
}

void PostProcessing::LateUpdate() {
    Platform::Camera* c = cam.get();
    if (!c) return;
    // Without a material the picture passes through unchanged.
    if (!postProcessMaterial) {
        c->postProcessMaterial.reset();
        return;
    }
    float v[4];
    Values(settings, v);
    postProcessMaterial->SetFloat("_Saturation", v[0]);
    postProcessMaterial->SetFloat("_Contrast", v[1]);
    postProcessMaterial->SetFloat("_Brightness", v[2]);
    postProcessMaterial->SetFloat("_DarkenStrength", v[3]);
    c->postProcessMaterial = postProcessMaterial;
}

}  // namespace Racer
