/*
 * Builds the rewards card: title, boost readout and an area for the buttons. It creates no buttons
 * itself but hands RewardsUI two templates to instantiate, and returns that RewardsUI to the
 * caller.
 */
#include "scenes/Services/RewardsPanel.h"

#include "scenes/Services/BoostReadout.h"
#include "scenes/Services/RewardButtonTemplate.h"
#include "scenes/Services/ServicesWidgets.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

RewardsUI* BuildRewardsPanel(Transform& canvas) {
    auto* card =
        AddImage(canvas, "Rewards Card", "rounded", Color(0.13f, 0.17f, 0.27f, 1), {0, -470}, {1000, 460}, {0.5f, 1});
    Transform& c = card->transform();
    auto* title = AddText(c, "Title", "Timed rewards", 52, {0, -50}, {900, 70}, TextAnchor::MiddleCenter, {0.5f, 1});
    title->fontStyle = FontStyle::Bold;
    auto* readout = AddText(c, "Readout", "", 34, {0, -98}, {900, 46}, TextAnchor::MiddleCenter, {0.5f, 1});
    readout->color = Color(1, 0.85f, 0.35f, 1);
    // The readout component sits on the very object whose text it rewrites.
    readout->gameObject().AddComponent<BoostReadout>()->label = readout;

    auto* container = GameObject::Create("Rewards", &c);
    Place(container, {0.5f, 0.5f}, {0, -30}, {900, 300});
    auto* ui = container->AddComponent<RewardsUI>();
    // At -200 and 200 the 320-wide captions, the widest part of a button, stay 80 apart inside the
    // 900 container.
    ui->rewards = {RewardButtonTemplate(RewardKind::DoubleIncome, {-200, 0}),
                   RewardButtonTemplate(RewardKind::AutoTap, {200, 0})};
    return ui;
}

}  // namespace Scenes::Services

}  // namespace Racer
