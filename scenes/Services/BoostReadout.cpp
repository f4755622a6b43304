/*
 * Keeps the current multiplier and a count of automatic taps, and rewrites the label from both
 * whenever either is reported.
 */
#include "scenes/Services/BoostReadout.h"

namespace Racer {

namespace Scenes::Services {

void BoostReadout::SetMultiplier(int m) {
    multiplier = m;
    Refresh();
}

void BoostReadout::OnTap(bool automatic) {
    // The player's own taps are not counted.
    if (automatic) ++automaticTaps;
    Refresh();
}

void BoostReadout::Refresh() {
    if (Platform::UI::Text* t = label.get())
        t->text = "Income x" + std::to_string(multiplier) + "    Auto taps " + std::to_string(automaticTaps);
}

}  // namespace Scenes::Services

}  // namespace Racer
