#pragma once
// The merge grid's world: its camera (drawing over the workshop), the board, the cells in
// hierarchy order with their prices, the lock template, the recycler beside the grid and the
// car's drop area, a box over the part of the screen where the car is seen.
#include "platform/runtime/World.h"

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

namespace Racer {
class Hint;
class MergeSystem;
class Recycler;
class UpgradeDelegate;
}  // namespace Racer

namespace Racer::Scenes {

struct Grid {
    MergeSystem* system = nullptr;
    Platform::Camera* camera = nullptr;
    Recycler* recycler = nullptr;
    UpgradeDelegate* dropArea = nullptr;
    Hint* hint = nullptr;
};

// The lock copied onto every closed cell.
Platform::GameObject* BuildCellLock();
Grid BuildGrid();

}  // namespace Racer::Scenes
