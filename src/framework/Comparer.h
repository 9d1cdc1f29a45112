// Comparer<T,TResult>: turns a key selector into an ordering, an equality and a hash of T, for
// sorting, set differences and removing duplicates by key.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <utility>

namespace Flint {

template <class T, class TResult>
class Comparer {
public:
    using Selector = std::function<TResult(const T&)>;

    Comparer() = default;  // leaves PropSelector empty: the first use throws std::bad_function_call
    explicit Comparer(Selector selector) : PropSelector(std::move(selector)) {}
    virtual ~Comparer() = default;

    // Negative, zero or positive by the natural order of the keys (unsigned keys compare as unsigned).
    virtual int Compare(const T& x, const T& y) const {
        const auto order = PropSelector(x) <=> PropSelector(y);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    virtual bool Equals(const T& x, const T& y) const { return Compare(x, y) == 0; }
    virtual std::size_t GetHashCode(const T& obj) const {
        return std::hash<TResult>{}(PropSelector(obj));
    }

    // Strict weak order, so the comparer can be handed to the standard algorithms.
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

    Selector PropSelector;  // key of an element
};

}  // namespace Flint
