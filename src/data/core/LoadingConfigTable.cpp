#include "data/core/LoadingConfigTable.h"

namespace Orvex::Config {

namespace {

// The entry at the position the stream draws for the pool's size; out_of_range for a position
// outside the pool, an empty pool's 0 included.
template <class T>
const T* Draw(const std::vector<const T*>& pool, Data::RandomSource& random) {
    const std::int32_t position = random.Next(static_cast<std::int32_t>(pool.size()));
    return pool.at(static_cast<std::size_t>(position));
}

}  // namespace

const LoadingConfigTable::SupporterDrawConfig* LoadingConfigTable::RandomSupporterDraw(
    Data::RandomSource& random) const {
    return Draw(_cachedSupporterDraws, random);
}

const std::string& LoadingConfigTable::RandomTips(Data::RandomSource& random) const {
    return *Draw(_cachedTips, random);
}

void LoadingConfigTable::Prepare() {
    _cachedSupporterDraws.clear();
    _cachedTips.clear();
    for (const auto& entry : Contents()) {
        for (const SupporterDrawConfig& draw : entry.value().supporter())
            _cachedSupporterDraws.push_back(&draw);
        for (const std::string& tip : entry.value().tips())
            _cachedTips.push_back(&tip);
    }
}

}  // namespace Orvex::Config
