/*
 * Steps particles on the CPU once per LateUpdate. A step ages, moves and removes the live
 * particles, then walks the emission clock through the elapsed time to fire bursts, and last turns
 * the time and distance rates into whole particles through one fractional accumulator. Bursts and
 * rates both end in Spawn, which draws start values from the shared random generator, so the order
 * of the draws affects the outcome. Because spawning follows the move loop, a new particle first
 * moves in the next step.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystemRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace Platform {

float MinMaxCurve::Evaluate() const {
    // A constant takes no random draw, so turning a range into a constant shifts the values later
    // draws receive.
    return min == max ? min : Random::Range(min, max);
}

Color MinMaxGradient::Evaluate() const {
    return min == max ? min : Color::Lerp(min, max, Random::value());
}

void ParticleSystem::EmissionModule::SetBurst(int i, const Burst& b) {
    if (i < 0) return;
    // Slots skipped by the growth hold default bursts with count 0, which spawn nothing.
    if (static_cast<size_t>(i) >= bursts.size()) bursts.resize(static_cast<size_t>(i) + 1);
    bursts[static_cast<size_t>(i)] = b;
}

void ParticleSystem::Awake() {
    renderer();
}

void ParticleSystem::Start() {
    if (main.playOnAwake && !controlled_) Play();
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    particles_.clear();
}

ParticleSystemRenderer* ParticleSystem::renderer() {
    if (auto* r = GetComponent<ParticleSystemRenderer>()) return r;
    return gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Play() {
    controlled_ = true;
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    accumulator_ = 0;
    // Travel before this call is left out of the distance rate.
    lastPosition_ = transform().position();
    hasLastPosition_ = true;
}

void ParticleSystem::Stop(bool clear) {
    controlled_ = true;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 p = transform().position();
    // Equal ends put all the particles at the current position instead of along a path.
    Spawn(count, p, p);
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime() * main.simulationSpeed);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::FireBursts(float t0, float t1) {
    for (const Burst& b : emission.bursts) {
        const int cycles = b.cycleCount <= 0 ? 1 << 20 : b.cycleCount;
        // The floor keeps the division by the interval below finite.
        const float interval = std::max(b.repeatInterval, 1e-4f);
        // The window includes t0 but not t1, so a burst on the border of two windows fires once,
        // in the later one.
        if (t1 <= b.time) continue;
        // First repetition at or after t0.
        int k = t0 <= b.time ? 0 : static_cast<int>(std::ceil((t0 - b.time) / interval - 1e-6f));
        // For a burst at 1 repeating every 0.5, the window 1.2 to 2.1 starts at k = 1, fires at
        // 1.5 and 2.0, and stops at 2.5.
        for (; k < cycles; ++k) {
            const float at = b.time + k * interval;
            if (at >= t1) break;
            if (at < t0) continue;
            if (b.probability < 1 && Random::value() > b.probability) continue;
            Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const bool world = main.simulationSpace == SimulationSpace::World;

    // Age and move what is alive.
    Vector3 gravity(0, -9.81f * main.gravityModifier, 0);
    // Gravity points down in the world, so local particles need it turned into the emitter's axes.
    if (!world) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        Vector3 a = gravity;
        if (forceOverLifetime.enabled) {
            Vector3 f(forceOverLifetime.x.Lerp(p.forceT), forceOverLifetime.y.Lerp(p.forceT),
                      forceOverLifetime.z.Lerp(p.forceT));
            const bool forceWorld = forceOverLifetime.space == SimulationSpace::World;
            if (forceWorld && !world) f = transform().InverseTransformDirection(f);
            if (!forceWorld && world) f = transform().TransformDirection(f);
            a += f;
        }
        // Velocity changes before position: from rest, an acceleration of -10 over 0.1 s gives
        // velocity -1 and a move of -0.1 in the same step.
        p.velocity += a * dt;
        p.position += p.velocity * dt;
        p.age += dt;
        const float life = std::clamp(p.age / std::max(p.lifetime, 1e-6f), 0.0f, 1.0f);
        p.size = sizeOverLifetime.enabled ? p.startSize * (1 + (sizeOverLifetime.endScale - 1) * life) : p.startSize;
        p.color = colorOverLifetime.enabled
                      ? p.startColor * Color::Lerp(Color::white(), colorOverLifetime.endColor, life)
                      : p.startColor;
    }
    // Removing the dead before emission frees their places under maxParticles for this step's
    // spawns.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const Vector3 pos = transform().position();
    if (!hasLastPosition_) {
        lastPosition_ = pos;
        hasLastPosition_ = true;
    }
    if (emitting_) {
        float t = time_, remaining = dt, emittingTime = 0;
        const float duration = std::max(main.duration, 1e-3f);
        // The step is cut where the duration ends. With duration 5, time 4.9 and dt 0.3, a looping
        // system covers 4.9 to 5 and then 0 to 0.2; without looping the last 0.2 is dropped. The
        // guard bounds the passes when dt is huge against the duration.
        for (int guard = 0; remaining > 0 && emitting_ && guard < 10000; ++guard) {
            const float step = std::min(remaining, duration - t);
            if (emission.enabled) FireBursts(t, t + step);
            t += step;
            remaining -= step;
            if (remaining < 1e-6f) remaining = 0;  // rounding, not time
            emittingTime += step;
            if (t >= duration - 1e-6f) {
                if (main.loop)
                    t = 0;
                else
                    emitting_ = false;
            }
        }
        time_ = t;
        if (emission.enabled) {
            // Fractions carry over: 10 per second in steps of 0.25 s adds 2.5, so one step spawns
            // 2 and the next 3.
            accumulator_ += emission.rateOverTime.Evaluate() * emittingTime;
            accumulator_ += emission.rateOverDistance.Evaluate() * glm::length(pos - lastPosition_);
            const int n = static_cast<int>(std::floor(accumulator_ + 1e-4f));
            if (n > 0) {
                accumulator_ -= static_cast<float>(n);
                Spawn(n, lastPosition_, pos);
            }
            // The tolerance in the floor can round a sum just under a whole number up, leaving a
            // tiny negative rest.
            accumulator_ = std::max(accumulator_, 0.0f);
        }
    }
    // Updated even while not emitting, so travel during a stop adds nothing later.
    lastPosition_ = pos;
}

void ParticleSystem::Spawn(int count, const Vector3& from, const Vector3& to) {
    const bool world = main.simulationSpace == SimulationSpace::World;
    const Quaternion rot = transform().rotation();
    for (int k = 0; k < count; ++k) {
        // At the cap the rest of the batch is lost, not postponed, as the caller has already taken
        // it off the accumulator.
        if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) break;
        Particle p;
        p.lifetime = std::max(main.startLifetime.Evaluate(), 1e-3f);
        const float speed = main.startSpeed.Evaluate();
        p.startSize = p.size = main.startSize.Evaluate();
        p.startColor = p.color = main.startColor.Evaluate();
        Vector3 offset(0), dir(0, 0, 1);
        if (shape.enabled) {
            switch (shape.shape) {
                case ShapeModule::Shape::Cone: {
                    const Vector2 disk = Random::insideUnitCircle() * shape.radius;
                    // Drawn apart from the disk position, so direction does not depend on where
                    // the particle starts. The clamp below 90 degrees keeps the tangent finite.
                    const Vector2 spread =
                        Random::insideUnitCircle() * std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Deg2Rad);
                    offset = Vector3(disk, 0);
                    dir = Math3D::Normalized(Vector3(spread, 1));
                    break;
                }
                case ShapeModule::Shape::Sphere:
                    dir = Random::onUnitSphere();
                    // Distance is uniform along the radius, not by volume, so particles crowd
                    // towards the centre.
                    offset = dir * (shape.radius * Random::value());
                    break;
                case ShapeModule::Shape::Point:
                    break;
            }
        }
        p.forceT = forceOverLifetime.enabled ? Random::value() : 0.0f;
        if (world) {
            // Spreads a batch along the path: four particles sit at 1/4, 1/2, 3/4 and the end. The
            // start is skipped because the previous step ended there.
            const float frac = count > 0 ? static_cast<float>(k + 1) / static_cast<float>(count) : 1.0f;
            const Vector3 emitter = from + (to - from) * frac;
            p.position = emitter + rot * (offset * transform().lossyScale());
            p.velocity = rot * dir * speed;
        } else {
            // The path is ignored here, since WorldPosition applies the emitter's current
            // transform on reading.
            p.position = offset;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
        ++emitted_;
    }
}

}  // namespace Platform
