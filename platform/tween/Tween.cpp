/*
 * Plays values over time and nests them in sequences. Advance uses up the delay and passes an
 * absolute position to Render, which starts the tween once, turns the position into a loop index
 * and a fraction, calls Apply and then fires the callbacks. A SequenceTween's Apply moves a
 * playhead over its time-ordered items, and Span renders the nested tweens at their local times.
 * Callbacks may end a tween while it is being rendered, which is why state_ is checked again after
 * them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/runtime/Log.h"

namespace Platform {
namespace {
float SaneSeconds(float s, const char* what) {
    if (std::isfinite(s) && s >= 0) return s;
    Log::Warning(std::string("Tween: invalid ") + what + " " + std::to_string(s) + ", using 0");
    return 0;
}
}  // namespace

Tween::Tween(float duration) : duration_(SaneSeconds(duration, "duration")) {}

void Tween::SetDelay(float seconds) {
    if (started_) return;
    delay_ = SaneSeconds(seconds, "delay");
    delayLeft_ = delay_;
}

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
}

void Tween::SetLoops(int loops, LoopType type) {
    if (started_) return;
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
}

void Tween::SetTarget(Object* target) {
    target_ = target;
    targetToken_ = target ? target->token() : nullptr;
}

// target_ alone cannot tell whether the object still exists, so the token's alive flag is tested
// before the pointer is handed out.
Object* Tween::target() const {
    return targetToken_ && targetToken_->alive ? target_ : nullptr;
}

float Tween::TotalDuration() const {
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? TotalDuration() : duration_;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0) return position_;
    // At the end fmod would give 0, as for position 6 with duration 2. At position 5 it gives 1.
    if (state_ == State::Completed) return duration_;
    return std::fmod(position_, duration_);
}

void Tween::Invoke(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in a tween's ") + what);
    }
}

void Tween::Render(float pos, bool callbacks) {
    const float total = TotalDuration();
    const bool done = loops_ >= 0 && pos >= total;
    pos = done ? total : std::max(pos, 0.0f);
    try {
        if (!started_) {
            started_ = true;
            Startup();
            if (callbacks && callbacks_) Invoke(callbacks_->onStart, "OnStart");
            if (state_ != State::Active) return;
        }
        int loop = 0;
        float t = 1;
        if (duration_ > 0 && !done) {
            const float cycles = pos / duration_;
            // The cap keeps the cast within int for tweens that loop endlessly. With duration 2
            // and pos 2.5, cycles is 1.25, so loop is 1 and t is 0.25, or 0.75 under Yoyo.
            loop = static_cast<int>(std::min(std::floor(cycles), 2.0e9f));
            t = cycles - static_cast<float>(loop);
        } else if (done) {
            // The end belongs to the last loop: for three loops, dividing would give loop 3 and t
            // 0, the start of a fourth, instead of loop 2 and t 1.
            loop = std::max(loops_, 1) - 1;
        }
        if (loopType_ == LoopType::Yoyo && (loop & 1)) t = 1 - t;
        position_ = pos;
        Apply(loop, t, callbacks);
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween killed: its value could not be read or written: ") + e.what());
        Finish(State::Killed);
        return;
    } catch (...) {
        Log::Error("Tween killed: its value could not be read or written");
        Finish(State::Killed);
        return;
    }
    if (state_ != State::Active) return;
    if (callbacks && callbacks_) Invoke(callbacks_->onUpdate, "OnUpdate");
    if (state_ != State::Active) return;
    if (!done) {
        // Moving back from the end re-arms OnComplete, as when a parent sequence loops.
        completeFired_ = false;
    } else if (!completeFired_) {
        completeFired_ = true;
        if (callbacks && callbacks_) Invoke(callbacks_->onComplete, "OnComplete");
    }
}

void Tween::Advance(float dt) {
    if (state_ != State::Active) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;  // the rest of the frame already plays
        delayLeft_ = 0;
    }
    Render(position_ + dt, true);
    // Finishing happens here and not in Render, so a nested tween rendered to its end stays active
    // and can be rewound.
    if (state_ == State::Active && completeFired_) Finish(State::Completed);
}

bool Tween::Complete(bool withCallbacks) {
    if (state_ != State::Active || parent_ || loops_ < 0) return false;
    delayLeft_ = 0;
    Render(TotalDuration(), withCallbacks);
    if (state_ == State::Active) Finish(State::Completed);
    return true;
}

bool Tween::Kill(bool complete) {
    if (state_ != State::Active || parent_) return false;
    if (complete) Complete(true);
    if (state_ == State::Active) Finish(State::Killed);
    return true;
}

void Tween::Finish(State how) {
    if (state_ != State::Active) return;
    // Set before the callbacks, so a Kill from inside OnKill returns false and the tween ends just
    // once.
    state_ = how;
    OnEnded(how);
    if (callbacks_) Invoke(callbacks_->onKill, "OnKill");
}

void Tween::KillQuietly() {
    if (state_ != State::Active) return;
    state_ = State::Killed;
    OnEnded(State::Killed);
}

void Tween::OnEnded(State) {}

// ---------------------------------------------------------------- sequences

bool SequenceTween::CanAdd(const char* what) const {
    if (started_ || state_ != State::Active) {
        Log::Warning(std::string("Tween: cannot ") + what + " to a sequence that has started or ended");
        return false;
    }
    return true;
}

void SequenceTween::Add(Item item) {
    // Keep time order; among equal times, the order of adding.
    auto it =
        std::upper_bound(items_.begin(), items_.end(), item.at, [](float at, const Item& i) { return at < i.at; });
    float end = item.at;
    if (item.tween) end += item.tween->TotalDuration();
    duration_ = std::max(duration_, end);
    items_.insert(it, std::move(item));
}

bool SequenceTween::Insert(float at, const std::shared_ptr<Tween>& t) {
    if (!CanAdd("add a tween")) return false;
    if (!t || t->state_ != State::Active || t->started_ || t->parent_) {
        Log::Warning("Tween: only a fresh tween that is in no other sequence can join a sequence");
        return false;
    }
    // Walks up through the parents, since t may be a sequence that already holds this one; a cycle
    // would make Render recurse without end.
    for (const Tween* p = this; p; p = p->parent_)
        if (p == t.get()) {
            Log::Warning("Tween: a sequence cannot contain itself");
            return false;
        }
    if (!std::isfinite(at) || at < 0) at = SaneSeconds(at, "insert time");
    if (t->loops_ < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        t->loops_ = 1;
    }
    t->parent_ = this;
    // A nested tween's delay becomes its place on the timeline.
    const float start = at + t->delay_;
    t->delayLeft_ = 0;
    // Keeps the time before the delay was added: a tween inserted at 2 with delay 0.5 starts at
    // 2.5, but the next Join still counts from 2.
    lastInsert_ = at;
    Add({start, t, {}});
    return true;
}

bool SequenceTween::Append(const std::shared_ptr<Tween>& t) {
    return Insert(duration_, t);
}

bool SequenceTween::Join(const std::shared_ptr<Tween>& t) {
    return Insert(lastInsert_, t);
}

bool SequenceTween::AppendInterval(float seconds) {
    if (!CanAdd("append an interval")) return false;
    duration_ += SaneSeconds(seconds, "interval");
    return true;
}

bool SequenceTween::InsertCallback(float at, std::function<void()> fn) {
    if (!CanAdd("add a callback")) return false;
    Add({SaneSeconds(at, "callback time"), nullptr, std::move(fn)});
    return true;
}

// Moves the playhead. Going forward, the range is open at from, so a callback at 1 fires in the
// step 0.9 to 1.0 and not again in 1.0 to 1.1; inclusiveFrom is for a start at the very beginning,
// where a callback at 0 would be missed. Going back runs no callback items.
void SequenceTween::Span(float from, float to, bool callbacks, bool inclusiveFrom) {
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && state_ == State::Active; ++i) {
            Item& it = items_[i];
            if (it.at > to) break;
            if (!it.tween) {
                if (callbacks && (it.at > from || (inclusiveFrom && it.at >= from))) Invoke(it.callback, "callback");
                continue;
            }
            Tween& c = *it.tween;
            if (c.state_ != State::Active) continue;
            if (!c.TargetsAlive()) {
                c.KillQuietly();
                continue;
            }
            const float local = std::min(to - it.at, c.TotalDuration());
            // A tween already held at its end is not written again; otherwise it would overwrite
            // later tweens of the same value and repeat OnUpdate.
            if (c.started_ && local == c.position_) continue;
            c.Render(local, callbacks);
        }
    } else {
        // Rewinding: undo later tweens first so earlier ones have the last word.
        for (size_t i = items_.size(); i-- > 0 && state_ == State::Active;) {
            Item& it = items_[i];
            if (!it.tween) continue;
            Tween& c = *it.tween;
            if (c.state_ != State::Active || !c.started_) continue;
            if (!c.TargetsAlive()) {
                c.KillQuietly();
                continue;
            }
            const float local = std::clamp(to - it.at, 0.0f, c.TotalDuration());
            if (local == c.position_) continue;
            c.Render(local, callbacks);
        }
    }
}

void SequenceTween::Apply(int loop, float t, bool callbacks) {
    // p can move backwards within one loop, under Yoyo or an ease that dips; Span then rewinds.
    const float p = Eased(t) * duration_;
    const auto reversed = [this](int l) { return loopType_ == LoopType::Yoyo && (l & 1); };
    if (!begun_) {
        begun_ = true;
        Span(0, p, callbacks, true);
        lastPos_ = p;
        lastLoop_ = loop;
        return;
    }
    if (loop < lastLoop_) {
        // Played back into an earlier loop (a parent rewinding): start over from the beginning.
        Span(lastPos_, 0, false, false);
        lastPos_ = 0;
        lastLoop_ = loop;
        Span(0, p, callbacks, true);
        lastPos_ = p;
        return;
    }
    bool inclusive = false;
    // Finishes the loops passed since the last call before entering the current one. With duration
    // 2, going from 1.5 to 0.5 of the next Restart loop plays 1.5 to 2, silently rewinds to 0,
    // then plays 0 to 0.5 including a callback at 0.
    while (lastLoop_ < loop && state_ == State::Active) {
        const float end = reversed(lastLoop_) ? 0 : duration_;
        Span(lastPos_, end, callbacks, false);
        ++lastLoop_;
        if (loopType_ == LoopType::Restart) {
            Span(duration_, 0, false, false);
            lastPos_ = 0;
            inclusive = true;
        } else {
            lastPos_ = end;
        }
    }
    if (state_ != State::Active) return;
    Span(lastPos_, p, callbacks, inclusive);
    lastPos_ = p;
}

void SequenceTween::OnEnded(State how) {
    // Nested tweens end with their sequence, without callbacks of their own.
    for (Item& it : items_)
        if (it.tween && it.tween->state_ == State::Active) {
            // state_ is set directly, so Finish and its OnKill are bypassed; OnEnded then carries
            // the ending down into nested sequences.
            it.tween->state_ = how;
            it.tween->OnEnded(how);
        }
}

}  // namespace Platform
