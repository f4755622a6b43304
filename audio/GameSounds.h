#pragma once
// The sounds of the workshop's and the race's moments, as listeners for the scenes to
// connect to the events that announce those moments: a merge (with the new tier), a part
// mounted, a part sold back, a locked cell touched, each start light, the go, the end of a
// race (won or lost) and each tick of the lucky wheel.
namespace Racer::GameSounds {

void Merged(int tier);
void Mounted();
void SoldBack();
void LockedCell();
void StartLight();
void Go();
void RaceEnded(bool won);
void WheelTick();

}  // namespace Racer::GameSounds
