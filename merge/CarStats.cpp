/*
 * Remembers the tiers last shown and redraws the engine, wheel and body labels from them. Both
 * updates end in the array version, which must compare the new tiers with the old ones before it
 * stores them.
 */
#include "merge/CarStats.h"

#include <cmath>
#include <string>

#include "merge/Blueprint.h"
#include "merge/UpgradeSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Racer {

void CarStats::UpdateStats(UpgradeSystem& system) {
    UpdateStats(system.status.tiers());
}

void CarStats::UpdateStats(const std::array<int, 3>& tiers) {
    Platform::TextMesh* labels[3] = {engineLabel.get(), wheelLabel.get(), bodyLabel.get()};
    // On the first call stats still holds its initial values, so a comparison would punch a label
    // without any upgrade.
    if (shown_)
        for (int k = 0; k < 3; ++k)
            if (tiers[static_cast<size_t>(k)] != stats[static_cast<size_t>(k)]) {
                if (Platform::TextMesh* l = labels[k]) {
                    // Finishes a running punch, so that the new one starts from the label's
                    // resting scale.
                    Platform::Tweens::Complete(&l->transform());
                    Platform::Tweens::PunchScale(l->transform(), 0.125f, 0.25f, 4, 0.5f);
                }
                // Only the first difference punches: going from 1, 1, 1 to 2, 2, 1 moves just the
                // engine label.
                break;
            }
    stats = tiers;
    shown_ = true;
    Redraw();
}

void CarStats::Redraw() {
    static const char* names[3] = {"Engine", "Wheels", "Body"};
    Platform::TextMesh* labels[3] = {engineLabel.get(), wheelLabel.get(), bodyLabel.get()};
    for (size_t k = 0; k < 3; ++k) {
        Platform::TextMesh* l = labels[k];
        if (!l) continue;
        const int tier = stats[k];
        // The part's name is set at three quarters of the label's size: 40 gives 30.
        const int size = static_cast<int>(std::lround(0.75f * l->fontSize));
        l->text = "<size=" + std::to_string(size) + ">" + names[k] + "</size>\n" +
                  (tier == maxTiers[k] ? std::string("Max") : "Tier " + std::to_string(tier));
        l->color = Blueprint::TierColor(tier, maxTiers[k]);
    }
}

}  // namespace Racer
