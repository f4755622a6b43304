/*
 * Ties the music loop to this component's enabled state through GameAudio's start and stop.
 */
#include "audio/MusicPlayer.h"

#include "audio/GameAudio.h"

namespace Racer {

void MusicPlayer::OnEnable() {
    GameAudio::Get().StartMusic();
}
void MusicPlayer::OnDisable() {
    GameAudio::Get().StopMusic();
}

}  // namespace Racer
