/*
 * Provides generic building blocks for passing behaviour around: identity, a constant, and
 * composition.
 */
#pragma once
// Small function combinators.
#include <utility>

namespace Racer {

namespace Utility::Experimental::Functional {

struct Func {
    template <class T>
    static T Id(T x) {
        return x;
    }
    template <class C, class... Rest>
    static C Const(C c, Rest&&...) {
        return c;
    }
    // x -> f(g(x))
    template <class F, class G>
    static auto Compose(F f, G g) {
        // The closure holds its own f and g and is not mutable, so both must be callable as const.
        return [f = std::move(f), g = std::move(g)](auto&& x) { return f(g(std::forward<decltype(x)>(x))); };
    }
};

}  // namespace Utility::Experimental::Functional

}  // namespace Racer
