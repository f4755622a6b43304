#pragma once
// A development scene: the settings page open over an empty screen, to look at and try.
namespace Racer::Scenes {

void BuildSettings();

}  // namespace Racer::Scenes
