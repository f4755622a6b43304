/*
 * Sets up the camera in two steps: Awake finds it, and Start, which needs that result, limits one
 * layer's draw distance.
 */
#include "race/simulation/CameraAdditionalSettings.h"

#include "platform/runtime/GameObject.h"

using namespace Platform;

namespace Racer {

void CameraAdditionalSettings::Awake() {
    Validate();
}

void CameraAdditionalSettings::Validate() {
    camera = GetComponent<Camera>();
    if (camera) camera->depthTextureMode = mode;
}

void CameraAdditionalSettings::Start() {
    if (!camera) return;
    // Zero means no special distance, so only kCulledLayer is cut short.
    camera->layerCullDistances.fill(0);
    camera->layerCullDistances[kCulledLayer] = kCullDistance;
    camera->layerCullSpherical = true;
}

}  // namespace Racer
