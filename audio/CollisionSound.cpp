/*
 * Turns each new contact into a GameAudio::Knock, passing the length of the impulse vector and a
 * gain. The gain is 1 without a listener, else EngineSound's distance curve.
 */
#include "audio/CollisionSound.h"

#include "audio/EngineSound.h"
#include "audio/GameAudio.h"
#include "platform/physics/Collision.h"

namespace Racer {

void CollisionSound::OnCollisionEnter(const Platform::Collision& collision) {
    float gain = 1;
    if (Platform::Transform* l = listener.get())
        gain = EngineSound::DistanceGain(Platform::Math3D::Magnitude(l->position() - transform().position()),
                                         nearDistance);
    GameAudio::Get().Knock(Platform::Math3D::Magnitude(collision.impulse), gain);
}

}  // namespace Racer
