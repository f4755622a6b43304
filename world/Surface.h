#pragma once
// How a piece of track ground drives: traction and boost factors, the wheel splat material
// and the dust colour. A shared data asset loaded from assets/surfaces/<name>.json.
#include <memory>
#include <string>

#include "platform/math/Types.h"

namespace Platform {
class Material;
}

namespace Racer {

class Surface {
public:
    std::string name;
    float tractionFactor = 1;
    float boostFactor = 0;
    std::shared_ptr<Platform::Material> fxMaterial;
    Platform::Color fxColor{0.5f, 0.45f, 0.35f, 1};  // the colour fxMaterial is made with
    Platform::Color dustColor{0.6f, 0.55f, 0.45f, 1};

    // The asset of that name, loaded once per world and shared within it. A missing or
    // malformed file logs an error and gives the default surface under that name; a value out
    // of its range (SurfaceRecord) is logged and takes its default.
    static std::shared_ptr<Surface> Load(const std::string& name);
    // Parses an asset text (range-checked as a load is); none (with a logged reason) when it
    // does not fit.
    static std::shared_ptr<Surface> FromJson(const std::string& name, const std::string& text);
};

using SurfacePtr = std::shared_ptr<Surface>;

}  // namespace Racer
