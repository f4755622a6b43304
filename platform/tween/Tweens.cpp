#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

namespace Engine {

// Owns the top-level tweens of one World and plays them in its animation phase. It lives in
// the World's system list, so it goes when the World goes.
class TweenRunner {
public:
    explicit TweenRunner(World& w) : world_(w) {}
    ~TweenRunner() {
        // The World is being torn down: its objects are gone, so no callbacks now.
        for (auto* list : {&active_, &pending_})
            for (auto& t : *list) t->KillQuietly();
    }

    void Add(std::shared_ptr<Tween> t) { (updating_ ? pending_ : active_).push_back(std::move(t)); }

    void Update() {
        const TimeState& ts = world_.time();
        updating_ = true;
        const size_t n = active_.size();
        for (size_t i = 0; i < n; ++i) {
            Tween* t = active_[i].get();
            if (!t->IsActive() || t->IsNested() || t->paused()) continue;
            if (!t->TargetsAlive()) {
                t->KillQuietly();
                continue;
            }
            t->Advance(t->unscaled() ? ts.unscaledDeltaTime : ts.deltaTime);
        }
        updating_ = false;
        std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
        if (!pending_.empty()) {
            active_.insert(active_.end(), pending_.begin(), pending_.end());
            pending_.clear();
        }
    }

    // Top-level tweens, including those made during this frame's callbacks.
    template <class F>
    void ForEach(F&& f) const {
        for (auto* list : {&active_, &pending_})
            for (auto& t : *list)
                if (t->IsActive() && !t->IsNested()) f(t);
    }

private:
    World& world_;
    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> pending_;
    bool updating_ = false;
};

namespace {

// ---------------------------------------------------------------- runner per World

struct RunnerEntry {
    const World* world;
    std::weak_ptr<TweenRunner> runner;
};
std::vector<RunnerEntry> g_runners;

TweenRunner* FindRunner(const World* w) {
    std::erase_if(g_runners, [](const RunnerEntry& e) { return e.runner.expired(); });
    for (auto& e : g_runners)
        if (e.world == w)
            if (auto p = e.runner.lock()) return p.get();
    return nullptr;
}

TweenRunner& RunnerFor(World& w) {
    if (TweenRunner* r = FindRunner(&w)) return *r;
    auto p = std::make_shared<TweenRunner>(w);
    w.AddSystem(World::Phase::Animation, [p] { p->Update(); });
    g_runners.push_back({&w, p});
    return *p;
}

template <class T>
TweenHandle Launch(std::shared_ptr<T> t) {
    RunnerFor(World::Current()).Add(t);
    return TweenHandle(std::move(t));
}

float Mix(float a, float b, float e) { return a * (1 - e) + b * e; }  // exact at both ends
Vector3 Mix(const Vector3& a, const Vector3& b, float e) { return a * (1 - e) + b * e; }

Vector3 ClampMagnitude(const Vector3& v, float max) {
    const float m = glm::length(v);
    return m > max && m > 0 ? v * (max / m) : v;
}

// ---------------------------------------------------------------- value access

// A Vector3 of a transform, read and written directly; or any value through accessors.
struct Vec3Access {
    enum class Prop : std::uint8_t { Position, LocalPosition, LocalScale, LocalEuler, Custom };
    Prop prop = Prop::Custom;
    Transform* tr = nullptr;
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;

    static Vec3Access Of(Transform& t, Prop p) { return {p, &t, {}, {}}; }
    static Vec3Access Custom(std::function<Vector3()> g, std::function<void(Vector3)> s) {
        return {Prop::Custom, nullptr, std::move(g), std::move(s)};
    }
    static Vec3Access Custom2(std::function<Vector2()> g, std::function<void(Vector2)> s) {
        return Custom([g = std::move(g)] { return Vector3(g(), 0); },
                      [s = std::move(s)](Vector3 v) { s(Vector2(v)); });
    }
    Vector3 Get() const {
        switch (prop) {
            case Prop::Position: return tr->position();
            case Prop::LocalPosition: return tr->localPosition;
            case Prop::LocalScale: return tr->localScale;
            case Prop::LocalEuler: return tr->localEulerAngles();
            case Prop::Custom: break;
        }
        return get();
    }
    void Set(const Vector3& v) const {
        switch (prop) {
            case Prop::Position: tr->SetPosition(v); return;
            case Prop::LocalPosition: tr->localPosition = v; return;
            case Prop::LocalScale: tr->localScale = v; return;
            case Prop::LocalEuler: tr->localRotation = Math3D::Euler(v); return;
            case Prop::Custom: break;
        }
        set(v);
    }
};

// ---------------------------------------------------------------- tween kinds

class Vector3Tween final : public Tween {
public:
    static constexpr std::uint8_t kAll = 7;
    Vector3Tween(Vec3Access a, const Vector3& end, float d, std::uint8_t axes = kAll)
        : Tween(d), acc_(std::move(a)), end_(end), axes_(axes) {}

private:
    void Startup() override {
        start_ = acc_.Get();
        if (relative_) end_ += start_;
    }
    void Apply(int, float t, bool) override {
        const float e = Eased(t);
        if (axes_ == kAll) {
            acc_.Set(Mix(start_, end_, e));
            return;
        }
        // One axis: the others stay whatever they are now.
        Vector3 v = acc_.Get();
        for (int i = 0; i < 3; ++i)
            if (axes_ & (1 << i)) v[i] = Mix(start_[i], end_[i], e);
        acc_.Set(v);
    }
    Vec3Access acc_;
    Vector3 start_{0};
    Vector3 end_;
    std::uint8_t axes_;
};

class FloatTween final : public Tween {
public:
    FloatTween(std::function<float()> g, std::function<void(float)> s, float end, float d)
        : Tween(d), get_(std::move(g)), set_(std::move(s)), end_(end) {}

private:
    void Startup() override {
        start_ = get_();
        if (relative_) end_ += start_;
    }
    void Apply(int, float t, bool) override { set_(Mix(start_, end_, Eased(t))); }
    std::function<float()> get_;
    std::function<void(float)> set_;
    float start_ = 0;
    float end_;
};

class ColorTween final : public Tween {
public:
    ColorTween(IColored& c, const Color& end, float d, bool alphaOnly)
        : Tween(d), colored_(&c), end_(end), alphaOnly_(alphaOnly) {}
    ColorTween(std::function<Color()> g, std::function<void(Color)> s, const Color& end, float d)
        : Tween(d), get_(std::move(g)), set_(std::move(s)), end_(end) {}

private:
    Color Get() const { return colored_ ? colored_->GetColor() : get_(); }
    void Set(const Color& c) const {
        if (colored_)
            colored_->SetColor(c);
        else
            set_(c);
    }
    void Startup() override {
        start_ = Get();
        if (relative_) end_ = end_ + start_;
    }
    void Apply(int, float t, bool) override {
        const float e = Eased(t);
        Color c = alphaOnly_ ? Get() : Color(Mix(start_.r, end_.r, e), Mix(start_.g, end_.g, e),
                                               Mix(start_.b, end_.b, e), 0);
        c.a = Mix(start_.a, end_.a, e);
        Set(c);
    }
    IColored* colored_ = nullptr;
    std::function<Color()> get_;
    std::function<void(Color)> set_;
    Color start_;
    Color end_;
    bool alphaOnly_ = false;
};

class RotateTween final : public Tween {
public:
    RotateTween(Transform& t, const Vector3& euler, float d, bool world)
        : Tween(d), tr_(&t), to_(euler), world_(world) {}

private:
    void Startup() override {
        from_ = world_ ? tr_->eulerAngles() : tr_->localEulerAngles();
        if (relative_) {
            along_ = from_ + to_;
        } else {
            for (int i = 0; i < 3; ++i) along_[i] = from_[i] + Math3D::DeltaAngle(from_[i], to_[i]);
        }
        final_ = Math3D::Euler(relative_ ? along_ : to_);
    }
    void Apply(int, float t, bool) override {
        const float e = Eased(t);
        const Quaternion q = e == 1.0f ? final_ : Math3D::Euler(Mix(from_, along_, e));
        if (world_)
            tr_->SetRotation(q);
        else
            tr_->localRotation = q;
    }
    Transform* tr_;
    Vector3 to_;
    Vector3 from_{0};
    Vector3 along_{0};
    Quaternion final_{1, 0, 0, 0};
    bool world_;
};

// Offsets from the start along a polyline of segments (punch, shake). Each segment is eased
// on its own, so every swing starts and settles like a small tween.
class PathTween final : public Tween {
public:
    PathTween(Vec3Access a, std::vector<Vector3> offsets, std::vector<float> ends, float d)
        : Tween(d), acc_(std::move(a)), offsets_(std::move(offsets)), ends_(std::move(ends)) {}

private:
    void Startup() override {
        start_ = acc_.Get();
        if (acc_.prop == Vec3Access::Prop::LocalEuler) startRotation_ = acc_.tr->localRotation;
    }
    void Apply(int, float t, bool) override {
        if (t >= 1.0f) {
            // Exactly back where it started (Euler angles would round a rotation).
            if (acc_.prop == Vec3Access::Prop::LocalEuler)
                acc_.tr->localRotation = startRotation_;
            else
                acc_.Set(start_);
            return;
        }
        size_t i = 0;
        while (i + 1 < ends_.size() && t >= ends_[i]) ++i;
        const float s0 = i ? ends_[i - 1] : 0.0f;
        const float span = ends_[i] - s0;
        const float u = span > 0 ? std::clamp((t - s0) / span, 0.0f, 1.0f) : 1.0f;
        const Vector3 from = i ? offsets_[i - 1] : Vector3(0);
        acc_.Set(start_ + Mix(from, offsets_[i], Eased(u)));
    }
    Vec3Access acc_;
    std::vector<Vector3> offsets_;
    std::vector<float> ends_;  // segment ends as fractions of the duration; the last is 1
    Vector3 start_{0};
    Quaternion startRotation_{1, 0, 0, 0};
};

class JumpTween final : public Tween {
public:
    JumpTween(Vec3Access a, const Vector3& end, float power, int jumps, float d)
        : Tween(d), acc_(std::move(a)), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}

private:
    void Startup() override {
        start_ = acc_.Get();
        if (relative_) end_ += start_;
    }
    void Apply(int, float t, bool) override {
        if (t >= 1.0f) {
            acc_.Set(end_);
            return;
        }
        const float e = Eased(t);
        const float h = e * static_cast<float>(jumps_);
        const float f = h - std::floor(h);
        const float hop = power_ * 4.0f * f * (1.0f - f);
        // The height difference is covered quickly early on, so hops land on the way.
        const float rise = Easing::Evaluate(Ease::OutQuad, e);
        acc_.Set({Mix(start_.x, end_.x, e), Mix(start_.y, end_.y, rise) + hop, Mix(start_.z, end_.z, e)});
    }
    Vec3Access acc_;
    Vector3 start_{0};
    Vector3 end_;
    float power_;
    int jumps_;
};

class IntervalTween final : public Tween {
public:
    explicit IntervalTween(float d) : Tween(d) {}

private:
    void Startup() override {}
    void Apply(int, float, bool) override {}
};

// ---------------------------------------------------------------- punch and shake shapes

struct Path {
    std::vector<Vector3> offsets;
    std::vector<float> ends;
};

int Segments(int vibrato, float duration) {
    const float n = static_cast<float>(vibrato) * duration;
    return n >= 2.0f && std::isfinite(n) ? static_cast<int>(std::min(n, 10000.0f)) : 2;
}

// Segment ends; when growing, segment i lasts i + 1 parts, so later (weaker) swings are slower.
std::vector<float> SegmentEnds(int n, bool growing) {
    std::vector<float> ends(static_cast<size_t>(n));
    const float total = growing ? static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f : static_cast<float>(n);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += growing ? static_cast<float>(i + 1) : 1.0f;
        ends[static_cast<size_t>(i)] = sum / total;
    }
    ends.back() = 1.0f;
    return ends;
}

Path PunchPath(const Vector3& punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int n = Segments(vibrato, duration);
    float strength = glm::length(punch);
    const float decay = strength / static_cast<float>(n);
    Path p{std::vector<Vector3>(static_cast<size_t>(n), Vector3(0)), SegmentEnds(n, true)};
    for (int i = 0; i + 1 < n; ++i) {
        Vector3& o = p.offsets[static_cast<size_t>(i)];
        if (i == 0)
            o = punch;
        else if (i % 2 == 1)
            o = -ClampMagnitude(punch, strength * elasticity);
        else
            o = ClampMagnitude(punch, strength);
        strength -= decay;
    }
    return p;
}

Path ShakePath(float duration, const Vector3& strength, bool perAxis, int vibrato, float randomness, bool fadeOut) {
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const int n = Segments(vibrato, duration);
    const float full = perAxis ? glm::length(strength) : strength.x;
    float magnitude = full;
    const float decay = full / static_cast<float>(n);
    Path p{std::vector<Vector3>(static_cast<size_t>(n), Vector3(0)), SegmentEnds(n, fadeOut)};
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < n; ++i) {
        // Roughly opposite the previous offset, tilted out of the plane at random.
        if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        const Quaternion tilt = Math3D::AngleAxis(Random::Range(-randomness, randomness), Math3D::up);
        const Vector3 dir = tilt * Vector3(std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad), 0);
        Vector3 o = dir * magnitude;
        if (perAxis) {
            // Keep the direction within the axes that shake, at full size, but no axis beyond its strength.
            o = Math3D::Normalized(dir * strength) * magnitude;
            const float k = full > 0 ? magnitude / full : 0.0f;
            for (int a = 0; a < 3; ++a) o[a] = std::clamp(o[a], -std::fabs(strength[a]) * k, std::fabs(strength[a]) * k);
        }
        p.offsets[static_cast<size_t>(i)] = o;
        if (fadeOut) magnitude -= decay;
    }
    return p;
}

TweenHandle Launch(Vec3Access a, Path p, float duration, Object* owner) {
    auto t = std::make_shared<PathTween>(std::move(a), std::move(p.offsets), std::move(p.ends), duration);
    t->SetTarget(owner);
    t->SetGuard(owner);
    return Launch(std::move(t));
}

// Tweens on a transform: it is the target, and its destruction ends them quietly.
template <class T, class... A>
TweenHandle OnTransform(Transform& tr, A&&... args) {
    auto t = std::make_shared<T>(std::forward<A>(args)...);
    t->SetTarget(&tr);
    t->SetGuard(&tr);
    return Launch(std::move(t));
}

TweenHandle MoveAxes(Transform& t, Vec3Access::Prop prop, const Vector3& to, float d, std::uint8_t axes) {
    return OnTransform<Vector3Tween>(t, Vec3Access::Of(t, prop), to, d, axes);
}

bool Usable(bool ok, const char* what) {
    if (!ok) Log::Error(std::string("Tween: ") + what + " needs a getter and a setter; nothing animated");
    return ok;
}

}  // namespace

namespace Tweens {

using Prop = Vec3Access::Prop;

void Attach(World& world) { RunnerFor(world); }

TweenHandle Move(Transform& t, const Vector3& to, float d) { return MoveAxes(t, Prop::Position, to, d, 7); }
TweenHandle MoveX(Transform& t, float to, float d) { return MoveAxes(t, Prop::Position, {to, 0, 0}, d, 1); }
TweenHandle MoveY(Transform& t, float to, float d) { return MoveAxes(t, Prop::Position, {0, to, 0}, d, 2); }
TweenHandle MoveZ(Transform& t, float to, float d) { return MoveAxes(t, Prop::Position, {0, 0, to}, d, 4); }
TweenHandle LocalMove(Transform& t, const Vector3& to, float d) { return MoveAxes(t, Prop::LocalPosition, to, d, 7); }
TweenHandle LocalMoveX(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalPosition, {to, 0, 0}, d, 1); }
TweenHandle LocalMoveY(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalPosition, {0, to, 0}, d, 2); }
TweenHandle LocalMoveZ(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalPosition, {0, 0, to}, d, 4); }
TweenHandle Scale(Transform& t, const Vector3& to, float d) { return MoveAxes(t, Prop::LocalScale, to, d, 7); }
TweenHandle Scale(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalScale, Vector3(to), d, 7); }
TweenHandle ScaleX(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalScale, {to, 0, 0}, d, 1); }
TweenHandle ScaleY(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalScale, {0, to, 0}, d, 2); }
TweenHandle ScaleZ(Transform& t, float to, float d) { return MoveAxes(t, Prop::LocalScale, {0, 0, to}, d, 4); }

TweenHandle Rotate(Transform& t, const Vector3& euler, float d) { return OnTransform<RotateTween>(t, t, euler, d, true); }
TweenHandle LocalRotate(Transform& t, const Vector3& euler, float d) {
    return OnTransform<RotateTween>(t, t, euler, d, false);
}

TweenHandle PunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Launch(Vec3Access::Of(t, Prop::LocalPosition), PunchPath(punch, d, vibrato, elasticity), d, &t);
}
TweenHandle PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Launch(Vec3Access::Of(t, Prop::LocalScale), PunchPath(punch, d, vibrato, elasticity), d, &t);
}
TweenHandle PunchScale(Transform& t, float punch, float d, int vibrato, float elasticity) {
    return PunchScale(t, Vector3(punch), d, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Launch(Vec3Access::Of(t, Prop::LocalEuler), PunchPath(punch, d, vibrato, elasticity), d, &t);
}

TweenHandle ShakePosition(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Launch(Vec3Access::Of(t, Prop::LocalPosition), ShakePath(d, strength, true, vibrato, randomness, fadeOut), d,
                  &t);
}
TweenHandle ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Launch(Vec3Access::Of(t, Prop::LocalPosition),
                  ShakePath(d, Vector3(strength), false, vibrato, randomness, fadeOut), d, &t);
}
TweenHandle ShakeRotation(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Launch(Vec3Access::Of(t, Prop::LocalEuler), ShakePath(d, strength, true, vibrato, randomness, fadeOut), d,
                  &t);
}
TweenHandle ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Launch(Vec3Access::Of(t, Prop::LocalEuler), ShakePath(d, Vector3(strength), false, vibrato, randomness, fadeOut),
                  d, &t);
}
TweenHandle ShakeScale(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return Launch(Vec3Access::Of(t, Prop::LocalScale), ShakePath(d, strength, true, vibrato, randomness, fadeOut), d,
                  &t);
}
TweenHandle ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Launch(Vec3Access::Of(t, Prop::LocalScale), ShakePath(d, Vector3(strength), false, vibrato, randomness, fadeOut),
                  d, &t);
}

TweenHandle Jump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float d) {
    return OnTransform<JumpTween>(t, Vec3Access::Of(t, Prop::Position), end, jumpPower, numJumps, d);
}
TweenHandle LocalJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float d) {
    return OnTransform<JumpTween>(t, Vec3Access::Of(t, Prop::LocalPosition), end, jumpPower, numJumps, d);
}

static TweenHandle OnColored(IColored& c, const Engine::Color& to, float d, bool alphaOnly) {
    auto t = std::make_shared<ColorTween>(c, to, d, alphaOnly);
    // A coloured component is the target; a plain IColored must outlive its tweens.
    if (auto* o = dynamic_cast<Object*>(&c)) {
        t->SetTarget(o);
        t->SetGuard(o);
    }
    return Launch(std::move(t));
}
TweenHandle Fade(IColored& c, float alpha, float d) { return OnColored(c, Engine::Color(0, 0, 0, alpha), d, true); }
TweenHandle Color(IColored& c, const Engine::Color& to, float d) { return OnColored(c, to, d, false); }

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<FloatTween>(std::move(get), std::move(set), end, d));
}
TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& end, float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<Vector3Tween>(Vec3Access::Custom2(std::move(get), std::move(set)), Vector3(end, 0), d));
}
TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& end, float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<Vector3Tween>(Vec3Access::Custom(std::move(get), std::move(set)), end, d));
}
TweenHandle To(std::function<Engine::Color()> get, std::function<void(Engine::Color)> set, const Engine::Color& end,
               float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<ColorTween>(std::move(get), std::move(set), end, d));
}

TweenHandle Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& punch, float d,
                  int vibrato, float elasticity) {
    if (!Usable(get && set, "Punch")) return {};
    return Launch(Vec3Access::Custom(std::move(get), std::move(set)), PunchPath(punch, d, vibrato, elasticity), d,
                  nullptr);
}
TweenHandle Punch(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& punch, float d,
                  int vibrato, float elasticity) {
    if (!Usable(get && set, "Punch")) return {};
    return Launch(Vec3Access::Custom2(std::move(get), std::move(set)), PunchPath(Vector3(punch, 0), d, vibrato, elasticity),
                  d, nullptr);
}
TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float d, const Vector3& strength,
                  int vibrato, float randomness, bool fadeOut) {
    if (!Usable(get && set, "Shake")) return {};
    return Launch(Vec3Access::Custom(std::move(get), std::move(set)),
                  ShakePath(d, strength, true, vibrato, randomness, fadeOut), d, nullptr);
}
TweenHandle Shake(std::function<Vector2()> get, std::function<void(Vector2)> set, float d, const Vector2& strength,
                  int vibrato, float randomness, bool fadeOut) {
    if (!Usable(get && set, "Shake")) return {};
    return Launch(Vec3Access::Custom2(std::move(get), std::move(set)),
                  ShakePath(d, Vector3(strength, 0), true, vibrato, randomness, fadeOut), d, nullptr);
}

Engine::Sequence NewSequence() {
    auto s = std::make_shared<SequenceTween>();
    RunnerFor(World::Current()).Add(s);
    return Engine::Sequence(std::move(s));
}

TweenHandle Delay(float seconds) { return Launch(std::make_shared<IntervalTween>(seconds)); }

// ---------------------------------------------------------------- by target

namespace {
template <class F>
int ForTarget(const Object* target, F&& f) {
    if (!target) return 0;
    const TweenRunner* r = FindRunner(World::TryCurrent());
    if (!r) return 0;
    // Snapshot first: callbacks may make or end tweens.
    std::vector<std::shared_ptr<Tween>> hits;
    r->ForEach([&](const std::shared_ptr<Tween>& t) {
        if (t->target() == target) hits.push_back(t);
    });
    int n = 0;
    for (auto& t : hits)
        if (f(*t)) ++n;
    return n;
}
}  // namespace

int Complete(const Object* target, bool withCallbacks) {
    return ForTarget(target, [&](Tween& t) { return t.Complete(withCallbacks); });
}

int Kill(const Object* target, bool complete) {
    return ForTarget(target, [&](Tween& t) { return t.Kill(complete); });
}

bool IsTweening(const Object* target) {
    return ForTarget(target, [](Tween&) { return true; }) > 0;
}

int KillAll(bool complete) {
    const TweenRunner* r = FindRunner(World::TryCurrent());
    if (!r) return 0;
    std::vector<std::shared_ptr<Tween>> all;
    r->ForEach([&](const std::shared_ptr<Tween>& t) { all.push_back(t); });
    int n = 0;
    for (auto& t : all)
        if (t->Kill(complete)) ++n;
    return n;
}

int ActiveCount() {
    const TweenRunner* r = FindRunner(World::TryCurrent());
    if (!r) return 0;
    int n = 0;
    r->ForEach([&](const std::shared_ptr<Tween>&) { ++n; });
    return n;
}

}  // namespace Tweens
}  // namespace Engine
