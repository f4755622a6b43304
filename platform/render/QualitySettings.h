#pragma once
// Quality settings the game switches between its scenes.
//
// The forward renderer draws no shadow maps, so shadowDistance is kept and read back but changes
// nothing on screen; a renderer with shadows would draw them up to this distance from the camera.
namespace Platform {

class QualitySettings {
public:
    static inline thread_local float shadowDistance = 40;

    static void Reset() { shadowDistance = 40; }
};

}  // namespace Platform
