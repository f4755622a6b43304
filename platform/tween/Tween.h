#pragma once
// Value animation: a Tween moves some value from where it is when it starts to an end value
// over a duration, eased, after an optional delay. Tweens are made by the Tweens:: functions
// (Tweens.h), run by the World's animation phase and controlled through handles.
//
// Defaults: ease OutQuad for tweens, Linear for sequences (their nested tweens bring their own
// ease); scaled game time; one loop; the start value is read when the tween starts (after its
// delay), so a delayed tween leaves the value alone until then. A finished tween is gone: its
// handle reads as inactive and the runner drops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/tween/Ease.h"

namespace Platform {

enum class LoopType { Restart, Yoyo };

class TweenRunner;
class SequenceTween;

// The animation object. Game code holds it through TweenHandle or Sequence.
class Tween {
public:
    enum class State : std::uint8_t { Active, Completed, Killed };

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings. Delay, loops and relative only matter before the start.
    void SetDelay(float seconds);
    void SetEase(Ease ease, float overshootOrAmplitude = Easing::defaultOvershoot,
                 float period = Easing::defaultPeriod);
    // loops < 0 repeats for ever (inside a sequence it counts as one loop).
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetTarget(Object* target);
    void SetRelative(bool relative) { relative_ = relative; }

    struct Callbacks {
        std::function<void()> onStart, onUpdate, onComplete, onKill;
    };
    // Made on first use: most tweens have none, and the per-frame loop stays compact without them.
    Callbacks& callbacks() {
        if (!callbacks_) callbacks_ = std::make_unique<Callbacks>();
        return *callbacks_;
    }

    // ---- control. Tweens nested in a sequence are run by the sequence: these do nothing on them.
    // Jumps to the end (of the last loop); OnComplete runs only withCallbacks. No effect on
    // endless loops. True when it did something.
    bool Complete(bool withCallbacks);
    // Stops where it is (or completes first, with callbacks, when `complete`).
    bool Kill(bool complete);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    State state() const { return state_; }
    bool IsActive() const { return state_ == State::Active; }
    bool IsPlaying() const { return state_ == State::Active && !paused_; }
    bool IsComplete() const { return state_ == State::Completed; }
    bool IsNested() const { return parent_ != nullptr; }
    bool started() const { return started_; }
    // Seconds of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    Object* target() const;
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }

    // ---- runtime internals (runner and sequences)
    // One frame of play at the top level: delay first, then the animation.
    void Advance(float dt);
    bool unscaled() const { return unscaled_; }
    bool paused() const { return paused_; }
    // False once the animated object or the target is destroyed.
    bool TargetsAlive() const { return (!guard_ || guard_->alive) && (!targetToken_ || targetToken_->alive); }
    // Marks dead without callbacks (destroyed target, world teardown).
    void KillQuietly();
    // The object the tween writes to: its destruction ends the tween silently, whatever the target.
    void SetGuard(const Object* o) { guard_ = o ? o->token() : nullptr; }

protected:
    explicit Tween(float duration);

    // Reads the start values; runs once, when play first reaches the tween.
    virtual void Startup() = 0;
    // Shows the value at progress t (0..1 within one loop, already mirrored for yoyo loops).
    virtual void Apply(int loop, float t, bool callbacks) = 0;
    virtual void OnEnded(State how);

    float Eased(float t) const { return Easing::Evaluate(ease_, t, overshoot_, period_); }
    float TotalDuration() const;
    // Moves to `pos` seconds of play and shows it; fires start/update/complete callbacks when
    // `callbacks`. Exceptions from value accessors kill the tween; from callbacks, they are logged.
    void Render(float pos, bool callbacks);
    void Finish(State how);
    // Runs a user callback; an exception is logged and abandons only that call.
    static void Invoke(const std::function<void()>& fn, const char* what);
    float duration_;
    float delay_ = 0;
    float delayLeft_ = 0;
    float position_ = 0;  // seconds of play, loops included
    float overshoot_ = Easing::defaultOvershoot;
    float period_ = Easing::defaultPeriod;
    int loops_ = 1;
    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    State state_ = State::Active;
    bool started_ = false;
    bool completeFired_ = false;
    bool paused_ = false;
    bool unscaled_ = false;
    bool relative_ = false;
    Tween* parent_ = nullptr;  // the sequence running this tween
    Object* target_ = nullptr;
    std::shared_ptr<AliveToken> targetToken_;
    std::shared_ptr<AliveToken> guard_;
    std::unique_ptr<Callbacks> callbacks_;

    friend class SequenceTween;
};

// A timeline of tweens and callbacks played as one tween.
class SequenceTween final : public Tween {
public:
    SequenceTween() : Tween(0) { ease_ = Ease::Linear; }
    bool Insert(float at, const std::shared_ptr<Tween>& t);
    bool Append(const std::shared_ptr<Tween>& t);
    bool Join(const std::shared_ptr<Tween>& t);
    bool AppendInterval(float seconds);
    bool InsertCallback(float at, std::function<void()> fn);
    bool AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }

private:
    struct Item {
        float at;
        std::shared_ptr<Tween> tween;  // or a callback
        std::function<void()> callback;
    };
    void Startup() override {}
    void Apply(int loop, float t, bool callbacks) override;
    void OnEnded(State how) override;
    bool CanAdd(const char* what) const;
    void Add(Item item);
    // Plays the timeline from one position to another, either way.
    void Span(float from, float to, bool callbacks, bool inclusiveFrom);

    std::vector<Item> items_;  // sorted by time, insertion order among equals
    float lastInsert_ = 0;
    float lastPos_ = 0;
    int lastLoop_ = 0;
    bool begun_ = false;
};

// Fluent controls shared by TweenHandle and Sequence. Every call on an empty handle is a no-op,
// so "stop the running animation, if any" needs no check.
template <class Self>
class TweenControls {
public:
    Self& SetDelay(float seconds) {
        if (p_) p_->SetDelay(seconds);
        return self();
    }
    Self& SetEase(Ease e) {
        if (p_) p_->SetEase(e);
        return self();
    }
    Self& SetEase(Ease e, float overshootOrAmplitude) {
        if (p_) p_->SetEase(e, overshootOrAmplitude);
        return self();
    }
    Self& SetEase(Ease e, float amplitude, float period) {
        if (p_) p_->SetEase(e, amplitude, period);
        return self();
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (p_) p_->SetLoops(loops, type);
        return self();
    }
    // true: runs on unscaled time, unaffected by the time scale.
    Self& SetUpdate(bool unscaled) {
        if (p_) p_->SetUnscaled(unscaled);
        return self();
    }
    Self& SetTarget(Object* target) {
        if (p_) p_->SetTarget(target);
        return self();
    }
    // The end value becomes an offset from the start value.
    Self& SetRelative(bool relative = true) {
        if (p_) p_->SetRelative(relative);
        return self();
    }
    Self& OnStart(std::function<void()> fn) {
        if (p_) p_->callbacks().onStart = std::move(fn);
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) {
        if (p_) p_->callbacks().onUpdate = std::move(fn);
        return self();
    }
    Self& OnComplete(std::function<void()> fn) {
        if (p_) p_->callbacks().onComplete = std::move(fn);
        return self();
    }
    Self& OnKill(std::function<void()> fn) {
        if (p_) p_->callbacks().onKill = std::move(fn);
        return self();
    }

    bool Complete(bool withCallbacks = false) const { return p_ && p_->Complete(withCallbacks); }
    bool Kill(bool complete = false) const { return p_ && p_->Kill(complete); }
    void Pause() const {
        if (p_) p_->Pause();
    }
    void Play() const {
        if (p_) p_->Play();
    }

    bool IsActive() const { return p_ && p_->IsActive(); }
    bool IsPlaying() const { return p_ && p_->IsPlaying(); }
    bool IsComplete() const { return p_ && p_->IsComplete(); }
    float Duration(bool includeLoops = true) const { return p_ ? p_->Duration(includeLoops) : 0.0f; }
    float Elapsed(bool includeLoops = true) const { return p_ ? p_->Elapsed(includeLoops) : 0.0f; }
    Object* target() const { return p_ ? p_->target() : nullptr; }

    explicit operator bool() const { return p_ != nullptr; }
    void reset() { p_.reset(); }
    const std::shared_ptr<Tween>& get() const { return p_; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<Tween> p) : p_(std::move(p)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<Tween> p_;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> p) : TweenControls(std::move(p)) {}
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.p_ == b.p_; }
};

// Tweens and callbacks on one timeline. Add everything before the sequence starts playing
// (the frame after it was made); a tween added here is run by the sequence from then on.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceTween> p) : TweenControls(p), s_(std::move(p)) {}

    // At the current end of the timeline.
    Sequence& Append(const TweenHandle& t) {
        if (s_) s_->Append(t.get());
        return *this;
    }
    Sequence& Append(const Sequence& t) {
        if (s_) s_->Append(t.get());
        return *this;
    }
    // At the start time of the tween added last.
    Sequence& Join(const TweenHandle& t) {
        if (s_) s_->Join(t.get());
        return *this;
    }
    Sequence& Join(const Sequence& t) {
        if (s_) s_->Join(t.get());
        return *this;
    }
    // At `at` seconds from the sequence start; the timeline grows as needed.
    Sequence& Insert(float at, const TweenHandle& t) {
        if (s_) s_->Insert(at, t.get());
        return *this;
    }
    Sequence& Insert(float at, const Sequence& t) {
        if (s_) s_->Insert(at, t.get());
        return *this;
    }
    Sequence& AppendInterval(float seconds) {
        if (s_) s_->AppendInterval(seconds);
        return *this;
    }
    Sequence& AppendCallback(std::function<void()> fn) {
        if (s_) s_->AppendCallback(std::move(fn));
        return *this;
    }
    Sequence& InsertCallback(float at, std::function<void()> fn) {
        if (s_) s_->InsertCallback(at, std::move(fn));
        return *this;
    }

    operator TweenHandle() const { return TweenHandle(p_); }

private:
    std::shared_ptr<SequenceTween> s_;
};

}  // namespace Platform
