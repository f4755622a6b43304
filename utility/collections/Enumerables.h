#pragma once
// Functional-style helpers over sequences; lazy where the result is a sequence.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utility::Collections {

// The items for which `predicate` holds, in order (a view; the sequence must outlive it).
template <std::ranges::viewable_range R, class P>
auto Filter(R&& self, P predicate) {
    return std::views::filter(std::forward<R>(self), std::move(predicate));
}

// f of each item, in order; f may take (item) or (item, index).
template <std::ranges::viewable_range R, class F>
auto Map(R&& self, F f) {
    using Item = std::ranges::range_reference_t<R>;
    if constexpr (std::is_invocable_v<F&, Item, int>) {
        auto indexed = [f = std::move(f), i = 0](Item x) mutable { return f(std::forward<Item>(x), i++); };
        return std::views::transform(std::forward<R>(self), std::move(indexed));
    } else {
        return std::views::transform(std::forward<R>(self), std::move(f));
    }
}

// The left fold f(...f(f(init, x0), x1)..., xn).
template <std::ranges::input_range R, class F, class A>
A Reduce(R&& self, F f, A init) {
    for (auto&& x : self) init = f(std::move(init), x);
    return init;
}

// Calls f on each item, in order.
template <std::ranges::input_range R, class F>
void Apply(R&& ie, F f) {
    for (auto&& x : ie) f(x);
}

// Calls f(index, item) on each item, index from 0.
template <std::ranges::input_range R, class F>
void Enumerate(R&& ie, F f) {
    int i = 0;
    for (auto&& x : ie) f(i++, x);
}

template <std::ranges::input_range R>
auto AsArray(R&& self) {
    std::vector<std::remove_cvref_t<std::ranges::range_reference_t<R>>> out;
    for (auto&& x : self) out.push_back(x);
    return out;
}
template <std::ranges::input_range R>
auto AsList(R&& self) {
    return AsArray(std::forward<R>(self));
}

// A sequence continuing an existing iterator up to `end`; it can be walked once.
template <std::input_iterator I, std::sentinel_for<I> S>
auto AsEnumerable(I current, S end) {
    return std::ranges::subrange(std::move(current), std::move(end));
}

// Sets every element to `val`.
template <class R, class T>
void Fill(R& ts, const T& val) {
    std::ranges::fill(ts, val);
}

}  // namespace Utility::Collections
