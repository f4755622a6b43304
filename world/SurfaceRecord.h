#pragma once
// The file form of a surface, assets/surfaces/<name>.json, with the sane range of each value.
#include <vector>

#include "platform/assets/AssetCheck.h"
#include "platform/json/Json.h"

namespace Racer {

struct SurfaceRecord {
    float tractionFactor = 1;    // times the tyres' grip
    float boostFactor = 0;       // added to the drive force, as a fraction
    std::vector<float> fxColor;  // 3 or 4 components 0..1; empty: the default colour
    std::vector<float> dustColor;

    void Check(Platform::AssetCheck& c) {
        const SurfaceRecord d;
        // No grip, or a drag that cancels the drive force, leaves a race without a finish.
        c.Range("tractionFactor", tractionFactor, 0.25f, 4, d.tractionFactor);
        c.Range("boostFactor", boostFactor, -0.5f, 1, d.boostFactor);
        c.Color("fxColor", fxColor);
        c.Color("dustColor", dustColor);
    }
};
BR_JSON_RECORD(SurfaceRecord, tractionFactor, boostFactor, fxColor, dustColor)

}  // namespace Racer
