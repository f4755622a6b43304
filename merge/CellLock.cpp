#include "merge/CellLock.h"

#include "economy/Wallet.h"
#include "merge/MergeCell.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tweens.h"
#include "services/WorkshopServices.h"
#include "tutorial/Tutorial.h"

namespace Racer {

namespace {
Platform::Color WithAlpha(Platform::Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

void CellLock::Awake() {
    if (auto* l = costLabel.get()) {
        // Recorded before the first UpdateLabel, which places the label relative to labelHome_.
        labelHome_ = l->transform().localPosition;
        labelHomeKnown_ = true;
    }
    UpdateLabel(Wallet::money());
}

void CellLock::OnDestroy() {
    // The wallet it listens to, not whichever is current: at teardown that may be gone.
    if (Wallet* w = wallet_.get()) w->OnChange.RemoveListener(walletListener_);
    walletListener_ = 0;
    hop_.Cancel();
}

void CellLock::ShowLabel(bool on) {
    if (auto* l = costLabel.get()) l->SetEnabled(on);
    if (auto* p = costPlate.get()) p->SetEnabled(on);
}
void CellLock::ShowBadge(bool on) {
    if (auto* b = watchAds.get()) b->SetEnabled(on);
    if (auto* m = adsMark.get()) m->SetEnabled(on);
}

std::string CellLock::PriceText(const Cost& c) {
    if (c.unit() == Cost::Unit::Ads) return "AD";
    if (c.isFree() || c.value == 0) return "Free";
    return "$" + Utility::Math::WithUnits(c.value, Wallet::units, false);
}

void CellLock::Lock(const Cost& c) {
    cost = c;
    UpdateLabel(Wallet::money());
    if (Platform::Transform* p = transform().parent())
        if (auto* owner = p->gameObject().GetComponent<MergeCell>()) {
            cell = owner;
            owner->SetEnabled(false);
        }
    if (!walletListener_)
        if (Wallet* w = &Wallet::Current()) {
            wallet_ = w;
            walletListener_ = w->OnChange.AddListener([this](double total) { OnTotalChange(total); });
        }
    destroyed = false;
    hop_.Cancel();
    if (watchAds) {
        Platform::Ref<Platform::Renderer> badge = watchAds;
        hop_ = Utility::Scheduling::Schedule(this, [badge] {
            if (auto* b = badge.get()) {
                Platform::Tweens::Complete(&b->transform());
                Platform::Tweens::LocalJump(b->transform(), b->transform().localPosition, 0.1f, 2, 0.34f)
                    .SetEase(Platform::Ease::InSine);
            }
        });
        hop_.Every(2);
    }
}

void CellLock::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("costLabel", costLabel);
    check.RequireInWorld("Wallet", Wallet::Existing() != nullptr);
}

void CellLock::UpdateLabel(double total) {
    if (destroyed) return;
    ShowBadge(false);
    ShowLabel(false);
    if (auto* l = costLabel.get()) l->color = red;
    if (auto* p = locked.get()) p->SetColor(WithAlpha(red, 0.3f));
    if (!Tutorial::Introduced()) return;
    ShowLabel(true);
    if (auto* l = costLabel.get()) {
        l->text = PriceText(cost);
        l->transform().localPosition = labelHome_;
        l->transform().localScale = Platform::Vector3(1);
        if (!active) l->color = waiting;
    }
    if (!active) return;
    if (Dollars(total) >= cost) {
        if (auto* l = costLabel.get()) l->color = green;
        if (auto* p = locked.get()) p->SetColor(WithAlpha(green, 0.3f));
    } else if (WorkshopServices::AdReady()) {
        ShowBadge(true);
        // The label makes room for the badge by shrinking only: the badge lies above it on the
        // board, and a label moved down would sink under the padlock and be hidden by it.
        if (auto* l = costLabel.get()) l->transform().localScale = Platform::Vector3(2.0f / 2.4f, 1, 1);
    }
}

void CellLock::OnTotalChange(double total) {
    if (auto* l = costLabel.get()) l->gameObject().SetActive(true);
    // Every lock follows: the front one's colour moves with the balance, and the ones behind it
    // show their prices from the moment the game is introduced.
    UpdateLabel(total);
}

void CellLock::Unlock(std::function<void()> onDestroy) {
    if (destroyed) return;
    Platform::Transform* wiggle = lockTransform ? lockTransform.get() : &transform();
    if (active) {
        if (Dollars(Wallet::money()) >= cost) {
            // Paid before Remove, so the balance is already reduced when onDestroy runs.
            Wallet::Withdraw(cost.value);
            Remove(std::move(onDestroy));
        } else {
            Platform::Tweens::Complete(wiggle);
            Platform::Tweens::PunchScale(*wiggle, 0.1f, 0.25f, 10, 1);
            // With an advert ready the tap is not a refusal, so the event stays silent.
            if (!WorkshopServices::AdReady()) OnRefused.Invoke();
            // The advert can outlast this lock, so its callback checks a Ref. If the cell was
            // opened in the meantime, the check in Remove ends the call.
            Platform::Ref<CellLock> self = this;
            WorkshopServices::ShowAd(
                placement,
                [self, onDestroy] {
                    if (CellLock* l = self.get()) l->Remove(onDestroy);
                },
                [] {});
        }
        return;
    }
    Platform::Tweens::Complete(wiggle);
    Platform::Tweens::PunchScale(*wiggle, 0.16f, 0.25f, 10, 1);
    Platform::Tweens::ShakeRotation(*wiggle, 0.36f, Platform::Vector3(0, 20, 0), 25, 90, true);
    OnRefused.Invoke();
}

void CellLock::Remove(std::function<void()> onDestroy) {
    if (destroyed) return;
    // Set before the callback and the animation, so that a nested Unlock or Remove returns at
    // once.
    destroyed = true;
    hop_.Cancel();
    MergeCell* owner = cell.get();
    if (owner) {
        owner->SetEnabled(true);
        // Open before `onDestroy` runs: the grid saves from it, and the saved cell must be free.
        // The cell also counts as open at once, not only when the lock's object is gone.
        owner->cost = Cost::Gratis();
        owner->cellLock.reset();
    }
    if (onDestroy) onDestroy();
    // Stops a wiggle still running on the lock, so that it does not go on during the shrinking.
    if (lockTransform) Platform::Tweens::Kill(lockTransform.get());
    // The object lives on for the 0.2 s of shrinking and still hears the wallet, but UpdateLabel
    // ignores it once destroyed is set. The Ref covers an object that goes earlier, such as when
    // the scene closes.
    Platform::Ref<Platform::GameObject> go = &gameObject();
    Platform::Tweens::Scale(transform(), 0.0f, 0.2f).SetEase(Platform::Ease::InCubic).OnComplete([go] {
        if (auto* g = go.get()) Platform::Destroy(g);
    });
}

}  // namespace Racer
