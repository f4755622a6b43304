#pragma once
// Where the workshop's pieces sit: the layers, the idle car's spot and camera, the grid's
// workspace and camera and the cells' places. Shared by the scene's builders.
#include <array>

#include "platform/math/Types.h"

namespace Racer::Scenes::MergeLayout {

// The grid and its blueprints are seen only by the grid's camera.
inline constexpr int gridLayer = 9;
// The car's mounted parts.
inline constexpr int carLayer = 10;

inline constexpr int columns = 4;
inline constexpr int rows = 3;
inline constexpr int cellCount = columns * rows;
inline constexpr float cellPitch = 1.32f;

// The grid's world lies away from the treadmill so neither camera sees the other's objects.
inline const Platform::Vector3 workspaceOrigin{500, 0, 0};
inline const Platform::Vector3 gridCameraPosition{500, 10, 0};

// Cell k in hierarchy order: rows from the top of the screen, columns from the left.
inline Platform::Vector3 CellPosition(int k) {
    const int row = k / columns;
    const int col = k % columns;
    return workspaceOrigin + Platform::Vector3((static_cast<float>(col) - (columns - 1) * 0.5f) * cellPitch, 0,
                                               -0.45f - static_cast<float>(row) * cellPitch);
}

// Cells that start locked, with their prices (the rest are open). The last row opens for
// money, the one before it partly for an advert.
struct LockedCell {
    int index;
    float dollars;  // 0 with ads = true: an advert
    bool ads;
};
inline constexpr std::array<LockedCell, 5> lockedCells{{
    {7, 250, false},
    {8, 1000, false},
    {9, 0, true},
    {10, 5000, false},
    {11, 25000, false},
}};

// Far enough up the road that the car sits above the grid at rest; taps push it further on.
inline const Platform::Vector3 carPosition{0, 0, 2.2f};
inline const Platform::Vector3 cameraPosition{0, 4.3f, -6.9f};
inline const Platform::Vector3 cameraLookAt{0, -2.4f, 4.5f};

// How far in front of the workshop camera the car stands: the depth at which its picture must
// keep to the grid's (a blueprint is dropped on the car where the grid's camera sees it).
inline float CarViewDistance() {
    return glm::dot(carPosition - cameraPosition, glm::normalize(cameraLookAt - cameraPosition));
}

}  // namespace Racer::Scenes::MergeLayout
