#pragma once
// The advert being shown, with the callbacks of the feature that asked for it.
//
// Value semantics: equality and hashing over every field. Callables cannot be compared, so an
// advert's request number stands for its callbacks (each request has its own).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace Racer {

struct Ad {
    using Action = std::function<void()>;

    std::string placement;
    bool rewarded = false;
    bool clicked = false;
    Action onSuccess;
    Action onFail;
    // The object that asked, when it said: the callbacks are dropped once it is destroyed.
    std::shared_ptr<Platform::AliveToken> caller;
    std::uint64_t request = 0;     // the manager's request number
    std::uint64_t impression = 0;  // the SDK's impression id while shown

    // The caller is gone (it was given and has been destroyed).
    bool callerGone() const { return caller && !caller->alive; }

    friend bool operator==(const Ad& a, const Ad& b) {
        return a.placement == b.placement && a.rewarded == b.rewarded && a.clicked == b.clicked &&
               static_cast<bool>(a.onSuccess) == static_cast<bool>(b.onSuccess) &&
               static_cast<bool>(a.onFail) == static_cast<bool>(b.onFail) && a.caller == b.caller &&
               a.request == b.request && a.impression == b.impression;
    }
    // "Ad { placement = ..., rewarded = ..., clicked = ..., onSuccess = set|none, ... }"
    std::string ToString() const;
};

}  // namespace Racer

template <>
struct std::hash<Racer::Ad> {
    std::size_t operator()(const Racer::Ad& ad) const noexcept;
};
