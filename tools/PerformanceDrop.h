#pragma once
// A development tool that makes this machine behave like a slower device. The CPU load
// multiplies two 100 x 100 matrices 20 times per load step every frame. The GPU load would
// dispatch a compute kernel over a 512 x 512 texture in ever smaller thread groups; the renderer
// here is OpenGL 3.3, which has no compute shaders, so that part is not simulated and says so
// once in the log (the group sizes are still worked out, for a renderer that has them).
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class PerformanceDrop : public Platform::Behaviour {
public:
    enum class Load : std::int32_t { None = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };
    static constexpr int matrixSize = 100;
    static constexpr int resultSize = 512;

    Load CPULoad = Load::None;
    Load GPULoad = Load::None;
    // Row by row, matrixSize x matrixSize.
    std::vector<float> matrixA, matrixB, matrixC;
    Platform::RenderTexturePtr resultTexture;

    // Side of a thread group for a GPU load: 80 / (load x 4 + 2) in whole numbers (13, 8, 5, 4).
    static int GroupSide(Load load);
    // Thread groups along x and y: 512 / GroupSide.
    static int Groups(Load load);
    // Matrix products per frame for a CPU load.
    static int Products(Load load) { return static_cast<int>(load) * 20; }

    // matrixC = matrixA x matrixB, a plain triple loop.
    void Multiply();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool gpuWarned_ = false;
};

}  // namespace Racer
