/*
 * Shifts the camera follower's live offsets once at start, feeds the driver's speed to the gait on
 * each update, and subtracts the same shift on destruction.
 */
#include "race/simulation/Horse.h"

#include "economy/Driver.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "race/simulation/Follower.h"
#include "world/HorseGait.h"

namespace Racer {

namespace {
// The camera frames the horse from a little further along the road.
const Platform::Vector3 framing{0, 0, 1.25f};
}  // namespace

void Horse::Start() {
    // A follower assigned beforehand is kept; with none found, no nudge is made and nudged_ stays
    // false.
    if (!f)
        if (Platform::Camera* cam = Platform::Camera::main()) f = cam->GetComponent<Follower>();
    if (!driver) driver = Platform::FindObjectOfType<Driver>();
    if (Follower* follower = f.get()) {
        follower->rotationOffset += framing;
        follower->positionOffset += framing;
        nudged_ = true;
    }
}

void Horse::Update() {
    if (HorseGait* a = animator.get())
        if (const Driver* d = driver.get()) a->boost = d->Speed;
}

void Horse::OnDestroy() {
    // Subtracting a nudge that was never added would leave the follower's offsets shifted.
    if (!nudged_) return;
    nudged_ = false;
    if (Follower* follower = f.get()) {
        follower->rotationOffset -= framing;
        follower->positionOffset -= framing;
    }
}

}  // namespace Racer
