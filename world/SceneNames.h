#pragma once
// The names of the scenes and resources, the ones the game's flow loads and copies by name.
// The registration (scenes/) and every caller use these, so a typo cannot reach a load.

namespace Racer::SceneNames {

inline constexpr const char* Merge = "Merge";
inline constexpr const char* Race = "Race";
// The persistent root made before the first scene.
inline constexpr const char* MainResource = "Main";
// Development scenes, opened by name from the command line only.
inline constexpr const char* Gallery = "Gallery";
inline constexpr const char* Track = "Track";
inline constexpr const char* Garage = "Garage";
inline constexpr const char* Services = "Services";

}  // namespace Racer::SceneNames
