#pragma once
// The shop's controls on the screen panel: the buy-parts and income-upgrade buttons with their
// price labels, lock icons and advert badges, and the recycler's overlay.
namespace Platform {
class Transform;
}

namespace Racer {
class CostButton;
class RecycleZone;
}  // namespace Racer

namespace Racer::Scenes {

struct Shop {
    CostButton* buyParts = nullptr;
    CostButton* incomeUpgrade = nullptr;
    RecycleZone* recycleZone = nullptr;
};

Shop BuildShop(Platform::Transform& canvas);

}  // namespace Racer::Scenes
