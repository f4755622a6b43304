#pragma once
// Functional-style helpers over sequences; lazy where the result is a sequence.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Racer {

namespace Utility::Collections {

// The items for which `predicate` holds, in order (a view; the sequence must outlive it).
template <std::ranges::viewable_range R, class P>
auto Filter(R&& self, P predicate) {
    return std::views::filter(std::forward<R>(self), std::move(predicate));
}

namespace detail {
// f(item, index) over a view. The index lives in the iterator, so every walk counts from 0
// and reading an item twice gives the same result.
template <std::ranges::input_range V, class F>
class IndexedMapView : public std::ranges::view_interface<IndexedMapView<V, F>> {
    using Base = std::ranges::iterator_t<V>;
    using Ref = std::ranges::range_reference_t<V>;

public:
    class iterator {
    public:
        using value_type = std::remove_cvref_t<std::invoke_result_t<F&, Ref, int>>;
        using difference_type = std::ranges::range_difference_t<V>;
        using iterator_concept =
            std::conditional_t<std::ranges::forward_range<V>, std::forward_iterator_tag, std::input_iterator_tag>;
        iterator() = default;
        iterator(const IndexedMapView* parent, Base at) : parent_(parent), at_(std::move(at)) {}
        value_type operator*() const { return (*parent_->f_)(*at_, index_); }
        iterator& operator++() {
            ++at_;
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }
        friend bool operator==(const iterator& a, const std::ranges::sentinel_t<V>& end) { return a.at_ == end; }

    private:
        const IndexedMapView* parent_ = nullptr;
        Base at_{};
        int index_ = 0;
    };

    IndexedMapView() = default;
    IndexedMapView(V base, F f) : base_(std::move(base)), f_(std::make_shared<F>(std::move(f))) {}
    iterator begin() { return iterator(this, std::ranges::begin(base_)); }
    auto end() { return std::ranges::end(base_); }

private:
    V base_{};
    std::shared_ptr<F> f_;  // shared, so the view stays copyable whatever F is
};
}  // namespace detail

// f of each item, in order; f may take (item) or (item, index).
template <std::ranges::viewable_range R, class F>
auto Map(R&& self, F f) {
    using Item = std::ranges::range_reference_t<R>;
    if constexpr (std::is_invocable_v<F&, Item, int>) {
        using V = std::views::all_t<R>;
        return detail::IndexedMapView<V, F>(std::views::all(std::forward<R>(self)), std::move(f));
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

}  // namespace Racer
