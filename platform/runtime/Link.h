#pragma once
// A weak reference to a component through one of its interfaces: reads as none once the
// component is destroyed. For collaborators that live in other folders and are known only by a
// small interface (the save system, the advert manager, the idle car's driver).
#include <type_traits>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform {

template <class I>
class Link {
public:
    Link() = default;
    template <class C>
    requires std::is_base_of_v<Component, C> && std::is_base_of_v<I, C> Link(C* c) : component_(c), target_(c) {}

    // For a target found through its interface at run time: none unless it is a component.
    static Link Of(I* target) {
        Link l;
        if (auto* c = dynamic_cast<Component*>(target)) {
            l.component_ = c;
            l.target_ = target;
        }
        return l;
    }

    I* get() const { return component_ ? target_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Component> component_;
    I* target_ = nullptr;
};

}  // namespace Platform
