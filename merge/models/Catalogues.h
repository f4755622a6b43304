#pragma once
// The workshop's three part catalogues, built from the procedural models: twelve tiers per kind,
// the empty stand-in, the debug substitute and a blueprint per tier.
#include "merge/Upgrade.h"
#include "platform/render/Material.h"

namespace Racer::Models {

inline constexpr int kTiers = 12;

// The price weight of one tier of each kind (engine, wheels, body), read by the mounts' prices.
float BasePrice(UpgradeType type);
// A catalogue of `tiers` tiers of `type`.
UpgradePtr MakeCatalogue(UpgradeType type, int tiers = kTiers);
// One opaque material whose colour comes from the meshes' vertex colours.
Platform::MaterialPtr ModelMaterial();

}  // namespace Racer::Models
