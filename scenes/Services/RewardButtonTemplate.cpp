/*
 * Returns a closure that builds one timed-reward button each time it is run, so the same template
 * can be kept and instantiated later. It draws the layers from the shadow up, then adds a
 * TapButton for the press and a reward component for the effect, and gives that component the
 * ring, badge and colours it works with. The kind picks the icon, the texts, the object's name,
 * the reward class and its id; the rest is common to both.
 */
#include "scenes/Services/RewardButtonTemplate.h"

#include "audio/ButtonSound.h"
#include "platform/ui/Image.h"
#include "scenes/Services/ServicesWidgets.h"
#include "services/AutoTapReward.h"
#include "services/DoubleIncomeReward.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr Vector2 kFace{220, 220};
const Color kAvailable(0.2f, 0.55f, 0.95f, 1);
const Color kActive(1, 0.62f, 0.12f, 1);
}  // namespace

Template RewardButtonTemplate(RewardKind kind, Vector2 pos) {
    // Captures by value, since the closure runs after this call has returned.
    return [kind, pos] {
        const bool doubled = kind == RewardKind::DoubleIncome;
        // Created without a parent; whoever runs the template attaches it, and `pos` then counts
        // from that parent's centre.
        auto* root = GameObject::Create(doubled ? "Double Income" : "Auto Tap");
        Place(root, {0.5f, 0.5f}, pos, kFace);
        Transform& r = root->transform();
        auto* shadow = AddImage(r, "Shadow", "circle", Color(0, 0, 0, 0.3f), {0, -12}, kFace);
        auto* bottom = AddImage(r, "Bottom", "circle", kAvailable, {0, -6}, kFace);
        auto* top = AddImage(r, "Top", "circle", kAvailable, {0, 0}, kFace);
        Transform& t = top->transform();
        if (doubled) {
            AddImage(t, "Coin", "coin", Color::white(), {0, 18}, {110, 110});
            auto* x2 = AddText(t, "Times", "x2", 52, {0, -62}, {160, 60});
            x2->fontStyle = FontStyle::Bold;
        } else {
            AddImage(t, "Hand", "hand", Color::white(), {0, 10}, {120, 120});
            auto* auto_ = AddText(t, "Auto", "AUTO", 38, {0, -66}, {180, 50});
            auto_->fontStyle = FontStyle::Bold;
        }
        // The faint full ring shows the track under the draining one. At 250 against the face's
        // 220, both reach 15 beyond the face on each side.
        AddImage(r, "Ring Track", "ring", Color(1, 1, 1, 0.12f), {0, 0}, {250, 250});
        auto* ring = AddImage(r, "Countdown", "ring", Color(1, 1, 1, 0.95f), {0, 0}, {250, 250});
        ring->type = Image::Type::Filled;
        ring->fillMethod = Image::FillMethod::Radial360;
        ring->fillOrigin = static_cast<int>(Image::Origin360::Top);
        // Empty at first: no reward is running on a new button.
        ring->fillAmount = 0;
        auto* badge = AddImage(r, "Watchable", "ad", Color(1, 0.6f, 0.1f, 1), {82, 82}, {76, 76});
        auto* caption = AddText(r, "Caption", doubled ? "Double income" : "Auto tap", 38, {0, -150}, {320, 50});
        caption->fontStyle = FontStyle::Bold;

        auto* button = root->AddComponent<TapButton>();
        button->top = top;
        button->bottom = bottom;
        button->shadow = shadow;
        // Written straight to the field, as top and bottom were already drawn in this colour.
        button->_tint = kAvailable;
        root->AddComponent<ButtonSound>()->button = button;
        // The casts give both branches one type, so the shared fields below are set once for
        // either class.
        Reward* reward = doubled ? static_cast<Reward*>(root->AddComponent<DoubleIncomeReward>())
                                 : static_cast<Reward*>(root->AddComponent<AutoTapReward>());
        reward->rewardId = doubled ? "double_income" : "auto_tap";
        reward->lifespan = 60;
        reward->availableColor = kAvailable;
        reward->activeColor = kActive;
        reward->countdown = ring;
        reward->watchable = badge;
        return root;
    };
}

}  // namespace Scenes::Services

}  // namespace Racer
