/*
 * Pairs a raw pointer with the target's shared AliveToken. The token outlives the target, so get()
 * can tell whether the pointer is still usable without touching the object, and the other
 * accessors go through get().
 */
#pragma once
// A weak handle to a scene object or component: reads as none once the target is destroyed.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/runtime/Object.h"

namespace Platform {

class MissingReferenceError : public std::runtime_error {
public:
    MissingReferenceError() : std::runtime_error("The object has been destroyed or was never set") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->token() : nullptr) {}
    // Converts through get(), so a handle whose target has died becomes an empty one.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    // Throws for an unset or dead target instead of returning null; use get() where absence is
    // normal.
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares live targets, so a dead handle equals an empty one and also nullptr.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<AliveToken> token_;
};

}  // namespace Platform
