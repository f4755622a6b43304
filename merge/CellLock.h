#pragma once
// The lock on a closed grid cell. Locks open one after the other in cell order: only the front
// one (`active`) can be bought, with money or, when the money does not reach, with an advert.
// Every lock shows its price once the game is introduced, so the player sees what lies ahead;
// the front one's is coloured by whether the balance reaches it.
#include <functional>
#include <string>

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
    // The plate behind the price, shown and hidden with it.
    Platform::Ref<Platform::Renderer> costPlate;
    // The padlock picture and the advert badge.
    Platform::Ref<Platform::Renderer> locked;
    Platform::Ref<Platform::Renderer> watchAds;
    // The "AD" caption on the badge, shown and hidden with it.
    Platform::Ref<Platform::Renderer> adsMark;
    Platform::Ref<Platform::Transform> lockTransform;
    Platform::Color green{0.3f, 0.95f, 0.35f, 1};
    Platform::Color red{1, 0.3f, 0.3f, 1};
    // The price of a lock behind the front one: not for sale yet.
    Platform::Color waiting{0.82f, 0.85f, 0.92f, 1};

    // The price as the label shows it: "AD" for a cell opened by an advert, "Free" for nothing,
    // else the dollars without decimals.
    static std::string PriceText(const Cost& c);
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
