#pragma once
// The workshop scene "Merge": the idle car on the treadmill, the merge grid, the shop, the
// labels, the offline-income popup and the tutorial overlay, with every connection between
// them. The save system comes first, so its creation step restores the state before the
// restored components compute their prices and factors.
namespace Racer::Scenes {

void BuildMerge();

}  // namespace Racer::Scenes
