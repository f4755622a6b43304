#pragma once
// The saved state of a shop button: its purchase count and whether the advert offer is armed.
#include "platform/json/Json.h"

namespace Racer {

struct ButtonState {
    int level = 1;
    bool adsActive = true;

    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};
BR_JSON_RECORD(ButtonState, level, adsActive)

}  // namespace Racer
