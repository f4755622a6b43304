/*
 * Sells a blueprint dropped on it. Each frame Update compares the merger's hold state with
 * `active`, calls Show or Hide when they differ, and eases the zone's tint towards `target`. Hold
 * destroys the dropped item, pays out Refund, raises OnSell and floats the amount up as text.
 * Nothing is sold, nor the zone shown, until the Basics chapter is passed.
 */
#include "merge/Recycler.h"

#include "economy/Wallet.h"
#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tweens.h"
#include "tutorial/Tutorial.h"
#include "utility/math/FloatExtensions.h"
#include "utility/physics/LayerExtensions.h"

namespace Racer {

namespace {
std::string Amount(double v) {
    return Utility::Math::WithUnits(v, Wallet::units, true);
}
}  // namespace

void Recycler::Start() {
    Setup(nullptr);
    target = hideColor;
}

double Recycler::Refund() const {
    const CostButton* b = buyButton.get();
    // Without a button the refund is 0; a price of 300 gives 150.
    return b ? 0.5 * b->price() : 0.0;
}

void Recycler::Update() {
    const MergeSystem* m = merger.get();
    const bool holding = m && m->isHolding;
    if (active && !holding)
        Hide();
    else if (!active && holding)
        Show();
    if (RecycleZone* z = zone.get()) {
        const Platform::Color c = z->tint();
        // Each frame covers a fifth of the remaining gap: from alpha 0.15 towards 0.6 the first
        // step gives 0.24.
        z->SetTint(Platform::Color::Lerp(c, target, 0.2f));
    }
}

void Recycler::Show() {
    // `active` stays false here, so Update tries again on every frame of the hold.
    if (!Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    active = true;
    if (RecycleZone* z = zone.get()) {
        z->SetEnabled(true);
        z->SetText("Sell Back\n<size=30>$" + Amount(Refund()) + "</size>");
    }
    target = showColor;
}

void Recycler::Hide() {
    active = false;
    target = hideColor;
    if (RecycleZone* z = zone.get()) {
        z->SetEnabled(false);
        z->SetText("Recycle\nArea");
    }
}

bool Recycler::Hold(Draggable* pick, bool) {
    if (!Tutorial::Passed(Tutorial::Chapter::Basics) || !pick) return false;
    Platform::Destroy(&pick->gameObject());
    // Drops the timer of a previous sale, which could otherwise reset the tint too early.
    posSwitch.Cancel();
    Platform::Ref<Recycler> self = this;
    posSwitch = Utility::Scheduling::Schedule(this, [self] {
        if (Recycler* r = self.get()) r->target = r->hideColor;
    });
    posSwitch.After(0.1f);
    // Read once, so the wallet, the event and the floating text share one amount.
    const double amount = Refund();
    Wallet::Deposit(amount);
    OnSell.Invoke(static_cast<float>(amount));
    if (incomeFX) {
        Platform::GameObject* fx = Platform::World::Current().Instantiate(incomeFX, transform().parent());
        if (fx) {
            auto& t = fx->transform();
            t.SetPosition(transform().position() + Platform::Vector3(0, 0.5f, 0));
            t.SetRotation(Platform::Quaternion(1, 0, 0, 0));
            t.localScale = Platform::Vector3(1);
            Utility::Layers::SetRecursively(t, fxLayer);
            if (auto* text = fx->GetComponentInChildren<Platform::TextMesh>()) {
                text->text = "+$" + Amount(amount);
                text->fontSize *= 0.8f;
                // The shared template starts see-through for the wallet's fade-in; this amount
                // only fades out, so it is seen from its first frame.
                text->color.a = 1;
            }
            const float height = transform().position().y + 1 + 0.25f * Platform::Random::value();
            Platform::Ref<Platform::GameObject> ref = fx;
            Platform::Sequence seq = Platform::Tweens::NewSequence();
            seq.Insert(0, Platform::Tweens::LocalMoveY(t, height, 0.67f).SetEase(Platform::Ease::OutCirc));
            // The fade runs from 0.5 to 0.75 seconds, past the end of the 0.67 second rise, and
            // the text is destroyed after it.
            if (auto* text = fx->GetComponentInChildren<Platform::TextMesh>())
                seq.Insert(0.5f, Platform::Tweens::Fade(*text, 0, 0.25f));
            seq.SetTarget(fx).OnComplete([ref] {
                if (auto* g = ref.get()) Platform::Destroy(g);
            });
        }
    }
    // The sale stands whether or not the effect could be made.
    return true;
}

}  // namespace Racer
