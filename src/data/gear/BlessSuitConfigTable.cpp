/*
 * Builds two indexes, piece to key and Suit to pieces, holding pointers into Contents(). The
 * look-ups read only these, so Prepare must run before them, and again whenever the rows are
 * replaced.
 */
#include "data/gear/BlessSuitConfigTable.h"

namespace Orvex::Config {

void BlessSuitConfigTable::Prepare() {
    _cachedSuitsByBlessID.clear();
    _id.clear();
    for (const auto& e : Contents()) {
        _id[&e.value()] = e.key();
        _cachedSuitsByBlessID[e.value().suit()].push_back(&e.value());
    }
}

const BlessSuitConfigTable::Rows& BlessSuitConfigTable::GetSuitsByBlessId(
    std::uint32_t blessId) const {
    static const Rows none;
    auto it = _cachedSuitsByBlessID.find(blessId);
    return it == _cachedSuitsByBlessID.end() ? none : it->second;
}

std::uint32_t BlessSuitConfigTable::ID(const OneBlessSuitEntry& row) const {
    auto it = _id.find(&row);
    return it == _id.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
