#pragma once
// The file form of a place, assets/environments/<name>.json, with the sane range of each value.
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets/AssetCheck.h"
#include "platform/json/Json.h"

namespace Racer {

struct FogRecord {
    float low = 60;  // fog start .. end distance
    float high = 100;
};
BR_JSON_RECORD(FogRecord, low, high)

struct EnvironmentRecord {
    std::vector<float> groundColor;  // 3 or 4 components 0..1; empty: the default colour
    std::vector<float> vergeColor;   // the workshop's land beside the road; empty: the ground colour
    std::vector<float> skyTopColor;
    std::vector<float> skyHorizonColor;
    std::string groundSurface;  // a surfaces/<name>.json; empty: "default"
    std::vector<float> fogColor;
    FogRecord mergeSceneFog;
    FogRecord raceSceneFog;
    float rotation = 5;
    float density = 0;
    float groundHeight = 0;
    float steepness = 0;
    float curviness = 0;
    float traffic = 0;
    float gravityFactor = 1;
    std::vector<std::string> objects;

    // The ranges keep a place drivable and its set-up bounded: density sets the prop spacing
    // (4 / (density^2 + 1)) and the chance of a prop, so beyond 2 a track holds thousands of props;
    // curviness and steepness scale the track's drift and hills per 50 m segment.
    void Check(Platform::AssetCheck& c) {
        const EnvironmentRecord d;
        c.Name("groundSurface", groundSurface);
        c.Color("groundColor", groundColor);
        c.Color("vergeColor", vergeColor);
        c.Color("skyTopColor", skyTopColor);
        c.Color("skyHorizonColor", skyHorizonColor);
        c.Color("fogColor", fogColor);
        for (auto [name, fog, def] : {std::tuple{"mergeSceneFog", &mergeSceneFog, d.mergeSceneFog},
                                      std::tuple{"raceSceneFog", &raceSceneFog, d.raceSceneFog}}) {
            c.Range((std::string(name) + ".low").c_str(), fog->low, 0, 10000, def.low);
            c.Range((std::string(name) + ".high").c_str(), fog->high, 0, 10000, def.high);
        }
        c.Range("rotation", rotation, 0, 360, d.rotation);
        c.Range("density", density, 0, 2, d.density);
        c.Range("groundHeight", groundHeight, -10, 10, d.groundHeight);
        c.Range("steepness", steepness, 0, 2, d.steepness);
        c.Range("curviness", curviness, 0, 2, d.curviness);
        c.Range("traffic", traffic, 0, 1, d.traffic);
        c.Range("gravityFactor", gravityFactor, 0.1f, 5, d.gravityFactor);
    }
};
BR_JSON_RECORD(EnvironmentRecord, groundColor, vergeColor, skyTopColor, skyHorizonColor, groundSurface, fogColor,
               mergeSceneFog, raceSceneFog, rotation, density, groundHeight, steepness, curviness, traffic,
               gravityFactor, objects)

}  // namespace Racer
