#include "audio/CollisionSound.h"

#include "audio/GameAudio.h"
#include "platform/physics/Collision.h"

namespace Racer {

void CollisionSound::OnCollisionEnter(const Platform::Collision& collision) {
    GameAudio::Get().Knock(Platform::Math3D::Magnitude(collision.impulse));
}

}  // namespace Racer
