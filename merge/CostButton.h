#pragma once
// A shop button with a level and a price: the buy-parts and the income-upgrade buttons. Each
// press pays the price and counts a level; when the money does not reach, the button may offer
// the purchase for an advert instead (never twice in a row).
#include <string>

#include "economy/ILevelled.h"
#include "economy/Price.h"
#include "economy/Value.h"
#include "merge/ButtonState.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TapButton.h"

namespace Racer {

class CostButton : public TapButton, public IStorable<ButtonState>, public ILevelled {
public:
    // The price request: the listener (the balancing formulas) adds the price for the level.
    Platform::Event<int, Price&> costs;
    Platform::Ref<Platform::UI::Text> costLabel;
    Platform::Ref<Platform::UI::RectTransform> adSticker;
    Platform::Ref<Platform::UI::Image> lockIcon;
    bool adsEnabled = true;
    bool adsActive = true;

    double price() const { return _price; }
    int level() const { return _level; }
    int Level() const override { return _level; }

    void SetPrice();
    void UpdateButton();
    void Buy();
    void BuyWithAds();
    void Press() override;
    // The advert placement: the object's name in lower case and "_unlock".
    std::string Placement() const;

    ButtonState Dump() override { return ButtonState{_level, adsActive}; }
    // A level outside 1..Globals::maxLevel falls back as an unreadable record would (level 1,
    // the advert offer armed), with a log line naming it.
    void Store(ButtonState t) override;

    void RequiredReferences(Platform::ReferenceCheck& check) const override;
    void Awake() override;
    void Update() override;

private:
    double _price = 0;
    int _level = 1;
    bool advertPaid_ = false;
};

}  // namespace Racer
