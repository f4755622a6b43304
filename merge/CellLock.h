#pragma once
// The lock on a closed grid cell. Locks open one after the other in cell order: only the front
// one (`active`) can be bought, with money or, when the money does not reach, with an advert.
#include <functional>

#include "economy/Cost.h"
#include "platform/math/Types.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Transform.h"
#include "utility/scheduling/Task.h"

namespace Racer {

class MergeCell;
class Wallet;

class CellLock : public Platform::Behaviour {
public:
    bool active = false;
    Cost cost;
    Platform::Ref<Platform::TextMesh> costLabel;
    // The padlock picture and the advert badge.
    Platform::Ref<Platform::Renderer> locked;
    Platform::Ref<Platform::Renderer> watchAds;
    Platform::Ref<Platform::Transform> lockTransform;
    Platform::Color green{0.3f, 0.95f, 0.35f, 1};
    Platform::Color red{1, 0.3f, 0.3f, 1};
    Platform::Ref<MergeCell> cell;
    bool destroyed = false;
    // A tap that leaves the cell shut with nothing offered: a lock behind the front one, or the
    // front one short of money while no advert is ready.
    Platform::Event<> OnRefused;

    static constexpr const char* placement = "cell_unlock";

    // Takes the price, closes the cell it sits on and follows the balance.
    void Lock(const Cost& c);
    // A tap: the front lock opens for money or an advert; any other one only wiggles.
    void Unlock(std::function<void()> onDestroy);
    // Opens the cell for good (its cost becomes Gratis) and shrinks the lock away.
    void Remove(std::function<void()> onDestroy);
    void OnTotalChange(double total);
    void UpdateLabel(double total);

    void RequiredReferences(Platform::ReferenceCheck& check) const override;
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLabel(bool on);
    void ShowBadge(bool on);
    Platform::Ref<Wallet> wallet_;
    int walletListener_ = 0;
    Utility::Scheduling::Task hop_;
    Platform::Vector3 labelHome_{0, 0, 0};
    bool labelHomeKnown_ = false;
};

}  // namespace Racer
