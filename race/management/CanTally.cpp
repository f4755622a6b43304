/*
 * Looks for a Nitro on the object of each collider entered and ignores the rest; the search keeps
 * repeated contacts to one entry.
 */
#include "race/management/CanTally.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "race/management/Nitro.h"

namespace Racer {

void CanTally::OnTriggerEnter(Platform::Collider& other) {
    const Nitro* can = other.gameObject().GetComponent<Nitro>();
    if (!can) return;
    if (std::find(seen_.begin(), seen_.end(), can) == seen_.end()) seen_.push_back(can);
}

}  // namespace Racer
