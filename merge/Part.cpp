#include "merge/Part.h"

#include "merge/Kinetic.h"
#include "platform/runtime/GameObject.h"
#include "utility/physics/LayerExtensions.h"

namespace Racer {

void Part::OnApply(Vehicle*) {}
void Part::Run(Vehicle*) {}

void Part::SetLayer(int layer) {
    Utility::Layers::SetRecursively(transform(), layer);
}

void Part::OnEnable() {
    SwitchKinetics(true);
}
void Part::OnDisable() {
    SwitchKinetics(false);
}

void Part::SwitchKinetics(bool on) {
    // Inactive children included: a decoration on a hidden branch follows the part too.
    for (Kinetic* k : gameObject().GetComponentsInChildren<Kinetic>(true)) k->SetEnabled(on);
}

}  // namespace Racer
