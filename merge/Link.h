#pragma once
// A weak reference to a component through one of its interfaces: reads as none once the
// component is destroyed. For collaborators of the workshop that live in other folders (the save
// system, the advert manager, analytics), which implement a small interface declared here.
#include <type_traits>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Racer {

template <class I>
class Link {
public:
    Link() = default;
    template <class C>
    requires std::is_base_of_v<Platform::Component, C> && std::is_base_of_v<I, C> Link(C* c)
        : component_(c), target_(c) {}

    I* get() const { return component_ ? target_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Platform::Ref<Platform::Component> component_;
    I* target_ = nullptr;
};

}  // namespace Racer
