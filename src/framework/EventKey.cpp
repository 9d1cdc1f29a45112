/*
 * Combines value and type hashes, so equal keys, which match in both, share a hash.
 */
#include "framework/EventKey.h"

#include <functional>

namespace Flint {

std::size_t EventKey::Hash() const {
    const std::size_t valueHash =
        std::visit([](const auto& v) { return std::hash<std::decay_t<decltype(v)>>{}(v); }, value_);
    return valueHash ^ (type_.hash_code() * 31u);
}

}  // namespace Flint
