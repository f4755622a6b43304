/*
 * Drives one car at full throttle along a straight track for 600 steps and prints its state in two
 * stretches, z 140 to 172 and 285 to 312. It checks nothing.
 */
#include <cstdio>

#include "CarFixture.h"

using namespace Platform;

TEST_F(CarFixture, Scratch) {
    MakeTrack(6, 0, 0, 1);
    RaceCar* car = MakeCar(20);
    car->Setup(40, 23, 400);
    // Setting NOBOX to any value, even an empty one, runs without the hitbox.
    if (getenv("NOBOX")) { car->motor->hitbox->SetEnabled(false); }
    car->running = true;
    input->gas = true;
    for (int i = 0; i < 600; ++i) {
        world.Step(kStep);
        const float z = car->motor->position().z; if ((z > 140 && z < 172) || (z>285 && z<312))
            std::printf("t=%.2f vy=%.2f speed=%.2f pos=(%.2f %.2f %.2f) grounded=%d fwd=(%.2f %.2f %.2f) st=%.2f sb=%.2f\n",
                        i * kStep, car->motor->velocity().y, car->Speed, car->motor->position().x, car->motor->position().y,
                        car->motor->position().z, car->grounded(), car->forward.x, car->forward.y, car->forward.z,
                        car->surfaceTraction, car->surfaceBoost);
    }
}
