/*
 * Indexes the fashion rows by address and by kind; both indexes point into Contents(), so Prepare
 * clears and refills them together.
 */
#include "data/gear/ShowTable.h"

namespace Orvex::Config {

void ShowTable::Prepare() {
    _cachedConfigsByType.clear();
    _id.clear();
    for (const auto& e : Contents()) {
        _id[&e.value()] = e.key();
        _cachedConfigsByType[GetFashionType(e.value())].push_back(&e.value());
    }
}

std::uint32_t ShowTable::ID(const OneShowConfig& row) const {
    auto it = _id.find(&row);
    return it == _id.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
