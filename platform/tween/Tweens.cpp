/*
 * Builds the concrete tweens behind the Tweens:: functions and plays them once per frame. A
 * factory function wraps the animated value in an accessor or a getter and setter, creates a Tween
 * subclass, ties it to its owning object if there is one, and registers it with the current
 * World's runner. The runner advances its top-level tweens in the animation phase; a tween reads
 * its start value in Startup and writes a new value in Apply. Punches and shakes are worked out in
 * advance as a list of offsets that PathTween then follows. The by-target functions act on a
 * snapshot of the runner's tweens, because callbacks may change its lists.
 */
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

namespace Platform {

// Owns the top-level tweens of one World and plays them in its animation phase.
class TweenRunner {
public:
    explicit TweenRunner(World& w) : world_(w) {}
    ~TweenRunner() {
        // The World is being torn down: its objects are gone, so no callbacks now.
        for (auto* list : {&active_, &pending_})
            for (auto& t : *list) t->KillQuietly();
    }

    // While Update is looping, new tweens wait in pending_: growing active_ then could move its
    // storage under the loop. A tween made in a callback therefore gets its first Advance in the
    // next Update.
    void Add(std::shared_ptr<Tween> t) { (updating_ ? pending_ : active_).push_back(std::move(t)); }

    void Update() {
        const TimeState& ts = world_.time();
        updating_ = true;
        // The count and the vector stay fixed during the loop, and active_ keeps a reference to
        // each tween, so the raw pointer below stays valid even if a callback drops the last
        // handle.
        const size_t n = active_.size();
        for (size_t i = 0; i < n; ++i) {
            Tween* t = active_[i].get();
            if (!t->IsActive() || t->IsNested() || t->paused()) continue;
            // Must come before Advance: transform tweens hold raw pointers, and Apply would write
            // through them after the object is gone.
            if (!t->TargetsAlive()) {
                t->KillQuietly();
                continue;
            }
            t->Advance(t->unscaled() ? ts.unscaledDeltaTime : ts.deltaTime);
        }
        updating_ = false;
        // Removal waits until the loop is over so that indices don't shift. Nested tweens go too:
        // each was registered here when it was made, and once a sequence has taken it over, the
        // sequence owns it and plays it.
        std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
        if (!pending_.empty()) {
            active_.insert(active_.end(), pending_.begin(), pending_.end());
            pending_.clear();
        }
    }

    // Top-level tweens, including those made during this frame's callbacks.
    template <class F>
    void ForEach(F&& f) const {
        // Both lists are walked directly, so f must not create tweens or run user callbacks, which
        // could grow a list in mid-iteration. Callers that need to do so collect the shared
        // pointers first. Paused and delayed tweens are included.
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

// The World's slot for its runner: empty until the first tween. The runner lives in the
// World's own state, so its tweens go with the World and no other World can reach them; the
// World clears its systems before its slots, so the animation step never outlives it.
struct RunnerSlot {
    std::unique_ptr<TweenRunner> runner;
};

// Lookup only: returns null for a null World or one that has no runner yet, so queries never
// create one.
TweenRunner* FindRunner(const World* w) {
    const RunnerSlot* slot = w ? w->Find<RunnerSlot>() : nullptr;
    return slot ? slot->runner.get() : nullptr;
}

// Creates the runner on first use and registers its animation step in the same branch, so a World
// gets exactly one step however often this is called.
TweenRunner& RunnerFor(World& w) {
    RunnerSlot& slot = w.Get<RunnerSlot>();
    if (slot.runner) return *slot.runner;
    slot.runner = std::make_unique<TweenRunner>(w);
    // The step captures the runner's heap address, not the slot, so it doesn't depend on where the
    // World keeps the slot.
    TweenRunner* raw = slot.runner.get();
    w.AddSystem(World::Phase::Animation, [raw] { raw->Update(); });
    return *raw;
}

template <class T>
TweenHandle Launch(std::shared_ptr<T> t) {
    // Add receives a copy of the pointer and the handle takes the original, so the tween keeps
    // playing when the caller discards the handle.
    RunnerFor(World::Current()).Add(t);
    return TweenHandle(std::move(t));
}

// The weighted sum gives exactly a at e = 0 and b at e = 1, which a + (b - a) * e can miss through
// rounding. An e outside 0..1, as overshooting eases produce, extrapolates past the ends.
float Mix(float a, float b, float e) {
    return a * (1 - e) + b * e;
}  // exact at both ends
Vector3 Mix(const Vector3& a, const Vector3& b, float e) {
    return a * (1 - e) + b * e;
}

// Shortens v to length max and leaves shorter vectors alone. The m > 0 test keeps a zero vector
// from being divided by its own length.
Vector3 ClampMagnitude(const Vector3& v, float max) {
    const float m = glm::length(v);
    return m > max && m > 0 ? v * (max / m) : v;
}

// ---------------------------------------------------------------- value access

// A Vector3 of a transform, read and written directly (no std::function on the hot path).
struct TransformAccess {
    // LocalEuler is the odd one out: it is read as angles but stored as a quaternion, which is why
    // the accessors also offer IsRotation, Rotation and SetRotation.
    enum class Prop : std::uint8_t { Position, LocalPosition, LocalScale, LocalEuler };
    Transform* tr;
    Prop prop;

    Vector3 Get() const {
        switch (prop) {
            case Prop::Position:
                return tr->position();
            case Prop::LocalPosition:
                return tr->localPosition;
            case Prop::LocalScale:
                return tr->localScale;
            case Prop::LocalEuler:
                break;
        }
        return tr->localEulerAngles();
    }
    void Set(const Vector3& v) const {
        switch (prop) {
            case Prop::Position:
                tr->SetPosition(v);
                return;
            case Prop::LocalPosition:
                tr->localPosition = v;
                return;
            case Prop::LocalScale:
                tr->localScale = v;
                return;
            case Prop::LocalEuler:
                tr->localRotation = Math3D::Euler(v);
                return;
        }
    }
    // Euler angles would round a rotation: remember the exact one to go back to.
    bool IsRotation() const { return prop == Prop::LocalEuler; }
    // The exact stored quaternion, with no trip through Euler angles. PathTween saves it at the
    // start and restores it at the end.
    Quaternion Rotation() const { return tr->localRotation; }
    void SetRotation(const Quaternion& q) const { tr->localRotation = q; }
};

// Any Vector3 (or Vector2, with z dropped) through a getter and a setter.
struct CustomAccess {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;

    // Lets the Vector3 tweens drive a Vector2: z reads as 0, and whatever is computed for z is
    // dropped on writing.
    static CustomAccess Of2(std::function<Vector2()> g, std::function<void(Vector2)> s) {
        return {[g = std::move(g)] { return Vector3(g(), 0); }, [s = std::move(s)](Vector3 v) { s(Vector2(v)); }};
    }
    Vector3 Get() const { return get(); }
    void Set(const Vector3& v) const { set(v); }
    // Always false, so PathTween never reaches the two rotation functions below; they exist
    // because the template must compile for both accessors.
    bool IsRotation() const { return false; }
    Quaternion Rotation() const { return Math3D::Identity(); }
    void SetRotation(const Quaternion&) const {}
};

// ---------------------------------------------------------------- tween kinds

template <class Access>
class Vector3Tween final : public Tween {
public:
    // Bit mask of the axes to write: 1 is x, 2 is y, 4 is z, and 7 is all three.
    static constexpr std::uint8_t kAll = 7;
    Vector3Tween(Access a, const Vector3& end, float d, std::uint8_t axes = kAll)
        : Tween(d), acc_(std::move(a)), end_(end), axes_(axes) {}

private:
    void Startup() override {
        start_ = acc_.Get();
        // Turns the offset into an absolute end value in place. This relies on Startup running
        // only once; a second run would add the start again.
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
        // Because the unmasked axes are read afresh every frame, separate tweens such as MoveX and
        // MoveY can run on one transform at the same time without overwriting each other.
        for (int i = 0; i < 3; ++i)
            if (axes_ & (1 << i)) v[i] = Mix(start_[i], end_[i], e);
        acc_.Set(v);
    }
    Access acc_;
    Vector3 start_{0};
    Vector3 end_;
    std::uint8_t axes_;
};

// Animates a single float through a getter and setter. Both must be non-empty, which To checks
// before constructing it.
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
    // Exactly one source is in use: colored_ when the tween was built from an IColored, otherwise
    // the getter and setter pair.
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
        // With alphaOnly_ the current colour is read back each frame, so changes others make to r,
        // g and b survive a fade. In the other case the alpha of 0 is only a filler, since the
        // next line sets it either way.
        Color c =
            alphaOnly_ ? Get() : Color(Mix(start_.r, end_.r, e), Mix(start_.g, end_.g, e), Mix(start_.b, end_.b, e), 0);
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
            // A relative rotation keeps its full size, so an offset of 720 degrees makes two whole
            // turns instead of collapsing to none.
            along_ = from_ + to_;
        } else {
            // Each axis goes from its start by the signed difference DeltaAngle returns, so along_
            // may leave the usual range: a start of 350 with a difference of 20 gives 370, and the
            // blend passes through 360 instead of running back down to 10.
            for (int i = 0; i < 3; ++i) along_[i] = from_[i] + Math3D::DeltaAngle(from_[i], to_[i]);
        }
        // An absolute rotation ends on the angles the caller asked for, not on from_ plus a
        // difference, so rounding in along_ doesn't reach the final pose.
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
// on its own, so every swing starts and settles like a small tween. Segment i lasts i + 1 parts
// when `growing` (later, weaker swings are slower), else all are equal; the ends are computed,
// not stored, so a frame touches one array only.
template <class Access>
class PathTween final : public Tween {
public:
    PathTween(Access a, std::vector<Vector3> offsets, bool growing, float d)
        : Tween(d), acc_(std::move(a)), offsets_(std::move(offsets)), growing_(growing) {}

private:
    // Progress at which segment i ends. With four growing segments the lengths are 1, 2, 3 and 4
    // parts of 10, so the ends are 0.1, 0.3, 0.6 and 1. The last segment returns 1 outright, so
    // rounding can't leave a gap before the end of the loop.
    float End(int i) const {
        const int n = static_cast<int>(offsets_.size());
        if (i >= n - 1) return 1.0f;
        if (!growing_) return static_cast<float>(i + 1) / static_cast<float>(n);
        return static_cast<float>((i + 1) * (i + 2)) / static_cast<float>(n * (n + 1));
    }
    // Finds the segment containing t by solving for it instead of searching. Growing example with
    // n = 4 and t = 0.5: parts = 0.5 * 4 * 5 = 10, (sqrt(41) - 1) / 2 is about 2.7, so i = 2,
    // which spans 0.3 to 0.6.
    int SegmentAt(float t) const {
        const int n = static_cast<int>(offsets_.size());
        int i;
        if (!growing_) {
            i = static_cast<int>(t * static_cast<float>(n));
        } else {
            // k(k+1)/2 <= t * n(n+1)/2 for the k segments already done.
            const float parts = t * static_cast<float>(n) * static_cast<float>(n + 1);
            i = static_cast<int>((std::sqrt(4.0f * parts + 1.0f) - 1.0f) * 0.5f);
        }
        // Needs at least one offset, or the clamp range would be inverted; Segments guarantees two
        // or more. The loops after it correct the estimate against End, so that Apply and this
        // function agree on the boundaries.
        i = std::clamp(i, 0, n - 1);
        while (i > 0 && t < End(i - 1)) --i;  // rounding near a boundary
        while (i < n - 1 && t >= End(i)) ++i;
        return i;
    }
    // The offsets are already measured from the start, so relative_ plays no part here. For a
    // rotation both forms are kept: the angles to add offsets to, and the quaternion to return to.
    void Startup() override {
        start_ = acc_.Get();
        if (acc_.IsRotation()) startRotation_ = acc_.Rotation();
    }
    void Apply(int, float t, bool) override {
        if (t >= 1.0f) {
            // Exactly back where it started.
            if (acc_.IsRotation())
                acc_.SetRotation(startRotation_);
            else
                acc_.Set(start_);
            return;
        }
        // Rescales t to progress u within the segment, then blends from the previous offset (zero
        // for the first segment) to this one. The ease is applied to u, not to t.
        const int i = SegmentAt(t);
        const float s0 = i ? End(i - 1) : 0.0f;
        const float span = End(i) - s0;
        const float u = span > 0 ? std::clamp((t - s0) / span, 0.0f, 1.0f) : 1.0f;
        const Vector3 from = i ? offsets_[static_cast<size_t>(i - 1)] : Vector3(0);
        acc_.Set(start_ + Mix(from, offsets_[static_cast<size_t>(i)], Eased(u)));
    }
    Access acc_;
    std::vector<Vector3> offsets_;  // the last is zero: back at the start
    Vector3 start_{0};
    Quaternion startRotation_{1, 0, 0, 0};
    bool growing_;
};

template <class Access>
class JumpTween final : public Tween {
public:
    // At least one jump, so a count of zero or less still gives a single arc.
    JumpTween(Access a, const Vector3& end, float power, int jumps, float d)
        : Tween(d), acc_(std::move(a)), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}

private:
    void Startup() override {
        start_ = acc_.Get();
        if (relative_) end_ += start_;
    }
    void Apply(int, float t, bool) override {
        // Bypasses the ease and the hop formula, so the value lands on end_ exactly.
        if (t >= 1.0f) {
            acc_.Set(end_);
            return;
        }
        const float e = Eased(t);
        // Splits eased progress into jumps_ equal hops, f being the progress within one. The
        // parabola 4f(1 - f) is 0 at both ends and 1 in the middle: with two jumps, e = 0.25 gives
        // h = 0.5, f = 0.5 and a hop of the full power_. Using floor keeps f in range even when an
        // ease dips below zero.
        const float h = e * static_cast<float>(jumps_);
        const float f = h - std::floor(h);
        const float hop = power_ * 4.0f * f * (1.0f - f);
        // The height difference is covered quickly early on, so hops land on the way.
        const float rise = Easing::Evaluate(Ease::OutQuad, e);
        acc_.Set({Mix(start_.x, end_.x, e), Mix(start_.y, end_.y, rise) + hop, Mix(start_.z, end_.z, e)});
    }
    Access acc_;
    Vector3 start_{0};
    Vector3 end_;
    float power_;
    int jumps_;
};

// Animates nothing and only takes up time, which makes it a carrier for callbacks.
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
    bool growing;
};

int Segments(int vibrato, float duration) {
    const float n = static_cast<float>(vibrato) * duration;
    return n >= 2.0f && std::isfinite(n) ? static_cast<int>(std::min(n, 10000.0f)) : 2;
}

// Builds swings that alternate between the punch direction and its opposite while losing strength
// linearly. Elasticity scales only the backward swings; at 0 they merely return to the start. A
// punch of length 10 with n = 5 and elasticity 0.5 gives 10, -4, 6, -2, 0.
Path PunchPath(const Vector3& punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int n = Segments(vibrato, duration);
    float strength = glm::length(punch);
    const float decay = strength / static_cast<float>(n);
    Path p{std::vector<Vector3>(static_cast<size_t>(n), Vector3(0)), true};
    // Stops one short: the last offset keeps its initial zero, which brings the path back to the
    // start. ShakePath relies on the same rule.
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
    // Without perAxis, strength carries one scalar copied to all components, so x alone is the
    // size.
    const float full = perAxis ? glm::length(strength) : strength.x;
    float magnitude = full;
    const float decay = full / static_cast<float>(n);
    // A fading shake also uses growing segments, so its weaker swings are slower; a steady one
    // keeps equal segments and full magnitude.
    Path p{std::vector<Vector3>(static_cast<size_t>(n), Vector3(0)), fadeOut};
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
            // The limits shrink along with the fade. For strength (3, 4, 0), full is 5: a swing
            // straight along x would be 5 long and is cut to 3, and once magnitude has dropped to
            // 4, k is 0.8 and the x limit 2.4. The fabs keeps the clamp bounds in order for
            // negative strengths.
            const float k = full > 0 ? magnitude / full : 0.0f;
            for (int a = 0; a < 3; ++a)
                o[a] = std::clamp(o[a], -std::fabs(strength[a]) * k, std::fabs(strength[a]) * k);
        }
        p.offsets[static_cast<size_t>(i)] = o;
        if (fadeOut) magnitude -= decay;
    }
    return p;
}

// The owner may be null for values reached through a getter and setter; such a tween has no
// target, and no object's destruction ends it.
template <class Access>
TweenHandle LaunchPath(Access a, Path p, float duration, Object* owner) {
    auto t = std::make_shared<PathTween<Access>>(std::move(a), std::move(p.offsets), p.growing, duration);
    t->SetTarget(owner);
    t->SetGuard(owner);
    return Launch(std::move(t));
}

// Tweens on a transform: it is the target, and its destruction ends them quietly.
template <class T, class... A>
TweenHandle OnTransform(Transform& tr, A&&... args) {
    auto t = std::make_shared<T>(std::forward<A>(args)...);
    t->SetTarget(&tr);
    // Set separately from the target because callers can replace the target through the handle,
    // while the guard must stay on the transform the tween writes to.
    t->SetGuard(&tr);
    return Launch(std::move(t));
}

using Prop = TransformAccess::Prop;

// Shared by the move and scale functions. Components of `to` outside the axes mask are fillers and
// are never written, so MoveX can pass zeros for y and z.
TweenHandle MoveAxes(Transform& t, Prop prop, const Vector3& to, float d, std::uint8_t axes) {
    return OnTransform<Vector3Tween<TransformAccess>>(t, TransformAccess{&t, prop}, to, d, axes);
}
TweenHandle PathOn(Transform& t, Prop prop, Path p, float d) {
    return LaunchPath(TransformAccess{&t, prop}, std::move(p), d, &t);
}

// Checked before launch because calling an empty std::function throws. On failure the callers
// return an empty handle, on which chained settings do nothing.
bool Usable(bool ok, const char* what) {
    if (!ok) Log::Error(std::string("Tween: ") + what + " needs a getter and a setter; nothing animated");
    return ok;
}

}  // namespace

namespace Tweens {

// Creates the runner and registers its animation step ahead of the first tween, which otherwise
// does both.
void Attach(World& world) {
    RunnerFor(world);
}

TweenHandle Move(Transform& t, const Vector3& to, float d) {
    return MoveAxes(t, Prop::Position, to, d, 7);
}
TweenHandle MoveX(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::Position, {to, 0, 0}, d, 1);
}
TweenHandle MoveY(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::Position, {0, to, 0}, d, 2);
}
TweenHandle MoveZ(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::Position, {0, 0, to}, d, 4);
}
TweenHandle LocalMove(Transform& t, const Vector3& to, float d) {
    return MoveAxes(t, Prop::LocalPosition, to, d, 7);
}
TweenHandle LocalMoveX(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalPosition, {to, 0, 0}, d, 1);
}
TweenHandle LocalMoveY(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalPosition, {0, to, 0}, d, 2);
}
TweenHandle LocalMoveZ(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalPosition, {0, 0, to}, d, 4);
}
TweenHandle Scale(Transform& t, const Vector3& to, float d) {
    return MoveAxes(t, Prop::LocalScale, to, d, 7);
}
TweenHandle Scale(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalScale, Vector3(to), d, 7);
}
TweenHandle ScaleX(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalScale, {to, 0, 0}, d, 1);
}
TweenHandle ScaleY(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalScale, {0, to, 0}, d, 2);
}
TweenHandle ScaleZ(Transform& t, float to, float d) {
    return MoveAxes(t, Prop::LocalScale, {0, 0, to}, d, 4);
}

TweenHandle Rotate(Transform& t, const Vector3& euler, float d) {
    // The first t is the owner OnTransform attaches the tween to; the second goes to the
    // RotateTween constructor.
    return OnTransform<RotateTween>(t, t, euler, d, true);
}
TweenHandle LocalRotate(Transform& t, const Vector3& euler, float d) {
    return OnTransform<RotateTween>(t, t, euler, d, false);
}

TweenHandle PunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return PathOn(t, Prop::LocalPosition, PunchPath(punch, d, vibrato, elasticity), d);
}
TweenHandle PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return PathOn(t, Prop::LocalScale, PunchPath(punch, d, vibrato, elasticity), d);
}
TweenHandle PunchScale(Transform& t, float punch, float d, int vibrato, float elasticity) {
    return PunchScale(t, Vector3(punch), d, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    // The punch is in Euler degrees, added to the local angles read at the start.
    return PathOn(t, Prop::LocalEuler, PunchPath(punch, d, vibrato, elasticity), d);
}

TweenHandle ShakePosition(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return PathOn(t, Prop::LocalPosition, ShakePath(d, strength, true, vibrato, randomness, fadeOut), d);
}
TweenHandle ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // The scalar is copied into a vector only to fit ShakePath; false tells it to read a single
    // size and skip the per-axis limits.
    return PathOn(t, Prop::LocalPosition, ShakePath(d, Vector3(strength), false, vibrato, randomness, fadeOut), d);
}
TweenHandle ShakeRotation(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return PathOn(t, Prop::LocalEuler, ShakePath(d, strength, true, vibrato, randomness, fadeOut), d);
}
TweenHandle ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return PathOn(t, Prop::LocalEuler, ShakePath(d, Vector3(strength), false, vibrato, randomness, fadeOut), d);
}
TweenHandle ShakeScale(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return PathOn(t, Prop::LocalScale, ShakePath(d, strength, true, vibrato, randomness, fadeOut), d);
}
TweenHandle ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return PathOn(t, Prop::LocalScale, ShakePath(d, Vector3(strength), false, vibrato, randomness, fadeOut), d);
}

TweenHandle Jump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float d) {
    return OnTransform<JumpTween<TransformAccess>>(t, TransformAccess{&t, Prop::Position}, end, jumpPower, numJumps, d);
}
TweenHandle LocalJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float d) {
    return OnTransform<JumpTween<TransformAccess>>(t, TransformAccess{&t, Prop::LocalPosition}, end, jumpPower,
                                                   numJumps, d);
}

// The type is written Platform::Color because plain Color in this namespace is the function below.
static TweenHandle OnColored(IColored& c, const Platform::Color& to, float d, bool alphaOnly) {
    auto t = std::make_shared<ColorTween>(c, to, d, alphaOnly);
    // A coloured component is the target; a plain IColored must outlive its tweens.
    if (auto* o = dynamic_cast<Object*>(&c)) {
        t->SetTarget(o);
        t->SetGuard(o);
    }
    return Launch(std::move(t));
}
TweenHandle Fade(IColored& c, float alpha, float d) {
    // The zero r, g and b are never shown: with alphaOnly set, Apply takes those channels from the
    // current colour.
    return OnColored(c, Platform::Color(0, 0, 0, alpha), d, true);
}
TweenHandle Color(IColored& c, const Platform::Color& to, float d) {
    return OnColored(c, to, d, false);
}

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<FloatTween>(std::move(get), std::move(set), end, d));
}
TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& end, float d) {
    if (!Usable(get && set, "To")) return {};
    // The end's z is 0 to match the 0 that Of2 reads, so the unused axis stays at zero throughout.
    return Launch(std::make_shared<Vector3Tween<CustomAccess>>(CustomAccess::Of2(std::move(get), std::move(set)),
                                                               Vector3(end, 0), d));
}
TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& end, float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<Vector3Tween<CustomAccess>>(CustomAccess{std::move(get), std::move(set)}, end, d));
}
TweenHandle To(std::function<Platform::Color()> get, std::function<void(Platform::Color)> set,
               const Platform::Color& end, float d) {
    if (!Usable(get && set, "To")) return {};
    return Launch(std::make_shared<ColorTween>(std::move(get), std::move(set), end, d));
}

TweenHandle Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& punch, float d,
                  int vibrato, float elasticity) {
    if (!Usable(get && set, "Punch")) return {};
    return LaunchPath(CustomAccess{std::move(get), std::move(set)}, PunchPath(punch, d, vibrato, elasticity), d,
                      nullptr);
}
TweenHandle Punch(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& punch, float d,
                  int vibrato, float elasticity) {
    if (!Usable(get && set, "Punch")) return {};
    return LaunchPath(CustomAccess::Of2(std::move(get), std::move(set)),
                      PunchPath(Vector3(punch, 0), d, vibrato, elasticity), d, nullptr);
}
TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float d, const Vector3& strength,
                  int vibrato, float randomness, bool fadeOut) {
    if (!Usable(get && set, "Shake")) return {};
    return LaunchPath(CustomAccess{std::move(get), std::move(set)},
                      ShakePath(d, strength, true, vibrato, randomness, fadeOut), d, nullptr);
}
TweenHandle Shake(std::function<Vector2()> get, std::function<void(Vector2)> set, float d, const Vector2& strength,
                  int vibrato, float randomness, bool fadeOut) {
    if (!Usable(get && set, "Shake")) return {};
    // A z strength of 0 removes that axis from the shake, so the whole magnitude goes into x and y
    // before clamping.
    return LaunchPath(CustomAccess::Of2(std::move(get), std::move(set)),
                      ShakePath(d, Vector3(strength, 0), true, vibrato, randomness, fadeOut), d, nullptr);
}

// Registers like Launch, but returns a Sequence, which keeps the SequenceTween type needed for
// adding items. It is already in the runner at this point, so it must be filled before the runner
// first reaches it.
Platform::Sequence NewSequence() {
    auto s = std::make_shared<SequenceTween>();
    RunnerFor(World::Current()).Add(s);
    return Platform::Sequence(std::move(s));
}

TweenHandle Delay(float seconds) {
    return Launch(std::make_shared<IntervalTween>(seconds));
}

// ---------------------------------------------------------------- by target

namespace {
// Calls f on the current World's top-level tweens with this target and returns how many calls
// reported true. Tweens inside a sequence are not visited; the sequence is matched by its own
// target. A null target matches nothing, rather than every tween without one.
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
    // The snapshot shares ownership, so a tween ended by an earlier one's callback is still a
    // valid object here; f has to cope with it being inactive.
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
    // The predicate accepts everything, so the count is simply the number of matches; paused
    // tweens and those still in their delay count as tweening.
    return ForTarget(target, [](Tween&) { return true; }) > 0;
}

int KillAll(bool complete) {
    const TweenRunner* r = FindRunner(World::TryCurrent());
    if (!r) return 0;
    // Copied before killing, as callbacks may start new tweens. Those are not in the copy and so
    // survive this call.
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
}  // namespace Platform
