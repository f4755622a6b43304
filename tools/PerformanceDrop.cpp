/*
 * Burns CPU time on matrix products. Awake fills two input matrices with random numbers once, and
 * Update multiplies them afresh each frame, as often as the CPU load asks, while a GPU load leads
 * only to a log warning. Multiply indexes the vectors unchecked, so Awake must have sized them
 * first.
 */
#include "tools/PerformanceDrop.h"

#include <string>

#include "platform/runtime/Log.h"
#include "utility/collections/FlowExtensions.h"
#include "utility/random/Randomly.h"

namespace Racer {

int PerformanceDrop::GroupSide(Load load) {
    return 80 / (static_cast<int>(load) * 4 + 2);
}

// Rounds down: Low gives 512 / 13 = 39, VeryHigh 512 / 4 = 128.
int PerformanceDrop::Groups(Load load) {
    return resultSize / GroupSide(load);
}

void PerformanceDrop::Multiply() {
    constexpr int n = matrixSize;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            float sum = 0;
            for (int k = 0; k < n; ++k) sum += matrixA[i * n + k] * matrixB[k * n + j];
            matrixC[i * n + j] = sum;
        }
}

void PerformanceDrop::Awake() {
    constexpr size_t cells = static_cast<size_t>(matrixSize) * matrixSize;
    matrixA.assign(cells, 0);
    matrixB.assign(cells, 0);
    matrixC.assign(cells, 0);
    // Row by row; within each cell A's draw comes before B's.
    for (size_t c = 0; c < cells; ++c) {
        matrixA[c] = Utility::Random::Randomly::probability();
        matrixB[c] = Utility::Random::Randomly::probability();
    }
    resultTexture = std::make_shared<Platform::RenderTexture>(resultSize, resultSize, 0);
    resultTexture->Create();
}

void PerformanceDrop::Update() {
    // One product takes 100 x 100 x 100 = 1,000,000 multiply-adds, so VeryHigh, at 4 x 20 = 80
    // products, costs 80 million a frame.
    if (CPULoad != Load::None) Utility::Experimental::Times(Products(CPULoad), [this] { Multiply(); });
    if (GPULoad != Load::None && !gpuWarned_) {
        gpuWarned_ = true;
        const int groups = Groups(GPULoad);
        Platform::Log::Warning("PerformanceDrop: the renderer has no compute shaders; the GPU load of " +
                                   std::to_string(groups) + " x " + std::to_string(groups) + " groups is not simulated",
                               this);
    }
}

void PerformanceDrop::OnDestroy() {
    // Null when Awake has not run.
    if (resultTexture) resultTexture->Release();
}

}  // namespace Racer
