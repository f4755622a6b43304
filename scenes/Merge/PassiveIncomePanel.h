#pragma once
// The offline-income popup: a dark overlay, a panel with the amount, the collect button and the
// collect-twice button that waits for an advert. Hidden until the income offers money.
namespace Platform {
class Transform;
}

namespace Racer {
class PassiveIncomePopup;
}

namespace Racer::Scenes {

PassiveIncomePopup* BuildPassiveIncomePanel(Platform::Transform& canvas);

}  // namespace Racer::Scenes
