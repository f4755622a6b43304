#pragma once
// A static setting that reads and writes a field of the current world's state, so settings keep
// the look of plain statics (`RenderSettings::fog = true;`) while every World has its own and a
// new world starts from the defaults. Reading or writing without a running World throws, as any
// use of World::Current() does.
#include <type_traits>

#include "platform/runtime/World.h"

namespace Platform {

template <class State, class T, T State::*Field>
class WorldSetting {
public:
    static T& value() { return World::Current().Get<State>().*Field; }

    operator const T&() const { return value(); }
    WorldSetting& operator=(const T& v) {
        value() = v;
        return *this;
    }
    // Pointer-like settings (a material) read through.
    decltype(auto) operator->() const { return value().operator->(); }
    decltype(auto) operator*() const { return *value(); }
    explicit operator bool() const requires(!std::is_same_v<T, bool>) { return static_cast<bool>(value()); }

    template <class U>
    friend bool operator==(const WorldSetting&, const U& other) {
        return value() == other;
    }
};

}  // namespace Platform
