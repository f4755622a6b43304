/*
 * Recolours its own image each frame from the shared connection status, using two colours computed
 * once in Awake.
 */
#include "services/ConnectionIndicator.h"

#include "platform/runtime/GameObject.h"
#include "services/Connectivity.h"
#include "utility/colors/ColorExtensions.h"

namespace Racer {

void ConnectionIndicator::Awake() {
    indicator = GetComponent<Platform::UI::Image>();
    red = Utility::Colors::S(Platform::Color(1, 0, 0, 1), 0.8f);
    // Derived from the red just computed, so red has to be set first.
    green = Utility::Colors::H(red, 0.24f);
}

void ConnectionIndicator::Update() {
    if (Platform::UI::Image* image = indicator.get())
        image->color = Connectivity::status() == Connectivity::Status::Connected ? green : red;
}

}  // namespace Racer
