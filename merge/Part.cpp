#include "merge/Part.h"

#include "merge/Kinetic.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

namespace {
void SetLayerRecursive(Platform::Transform& t, int layer) {
    t.gameObject().layer = layer;
    for (Platform::Transform* c : t.children()) SetLayerRecursive(*c, layer);
}
}  // namespace

void Part::OnApply(Vehicle*) {}
void Part::Run(Vehicle*) {}

void Part::SetLayer(int layer) {
    SetLayerRecursive(transform(), layer);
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
