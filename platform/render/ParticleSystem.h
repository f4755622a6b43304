#pragma once
// CPU particle simulation: emission over time and over distance travelled, bursts, start
// ranges, force over lifetime, world or local space. It runs in LateUpdate with the engine's
// random generator, so headless runs simulate exactly like windowed ones; only the drawing
// (ParticleSystemRenderer, camera-facing billboards) needs a GL context.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class ParticleSystemRenderer;

// A constant or a range between two constants, drawn uniformly.
struct MinMaxCurve {
    float min = 0, max = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}
    MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return max; }
    float Evaluate() const;  // a random value in the range
    float Lerp(float t) const { return min + (max - min) * t; }
};

struct MinMaxGradient {
    Color min = Color::white(), max = Color::white();
    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : min(c), max(c) {}
    MinMaxGradient(const Color& a, const Color& b) : min(a), max(b) {}
    Color color() const { return max; }
    Color Evaluate() const;
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};
    float startSize = 1;
    float size = 1;
    float lifetime = 1;
    float age = 0;
    Color startColor = Color::white();
    Color color = Color::white();
    float forceT = 0;  // where in the force ranges this particle sits
};

class ParticleSystem : public Behaviour {
public:
    static constexpr int executionOrder = 1000;  // after the game's LateUpdates have moved things
    enum class SimulationSpace { Local, World };

    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startLifetime{5};
        MinMaxCurve startSpeed{5};
        MinMaxCurve startSize{1};
        MinMaxGradient startColor;
        float gravityModifier = 0;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct Burst {
        float time = 0;
        int count = 0;
        int cycleCount = 1;  // 0: repeat for ever
        float repeatInterval = 0.01f;
        float probability = 1;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10};
        MinMaxCurve rateOverDistance{0};
        std::vector<Burst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
        Burst GetBurst(int i) const { return bursts.at(static_cast<size_t>(i)); }
        void SetBurst(int i, const Burst& b);  // grows the list when needed
    };
    struct ShapeModule {
        enum class Shape { Cone, Sphere, Point };
        bool enabled = true;
        Shape shape = Shape::Cone;
        float angle = 25;  // cone half angle, degrees, around local +z
        float radius = 1;
    };
    struct ForceOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;  // acceleration; each particle keeps one place in the ranges
        SimulationSpace space = SimulationSpace::Local;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float endScale = 0;  // size multiplier at the end of life (linear from 1)
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color endColor = Color::clear();  // multiplier at the end of life (linear from white)
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ForceOverLifetimeModule forceOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Starts (or restarts after it stopped) emitting from time 0; no effect while emitting.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Spawns `count` particles at once.
    void Emit(int count);
    // Advances by dt seconds (LateUpdate calls it with the scaled frame time).
    void Simulate(float dt);

    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;
    // Total emitted since creation (counts for tests and tuning).
    long long emittedCount() const { return emitted_; }

    ParticleSystemRenderer* renderer();

private:
    void Spawn(int count, const Vector3& from, const Vector3& to);
    void FireBursts(float t0, float t1);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool controlled_ = false;  // Play/Stop called before Start: playOnAwake gives way
    float time_ = 0;
    float accumulator_ = 0;
    Vector3 lastPosition_{0, 0, 0};
    bool hasLastPosition_ = false;
    long long emitted_ = 0;
};

}  // namespace Platform
