// PoolRes: one entry of a pool's resource list: a built-in object template by resource path, how many
// instances to preload (and keep when idle ones are culled), and an instance limit that stays switched off.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Flint {

class PoolRes {
public:
    PoolRes(std::string res, std::int32_t minCount, std::int32_t maxCount)
        : resName(std::move(res)), minLoadCount(minCount), maxLoadCount(maxCount) {}

    std::string resName;        // resource path of the template
    std::int32_t minLoadCount;  // preloaded, and kept when idle instances are culled
    std::int32_t maxLoadCount;  // the pool's instance limit, with limiting off: no effect
};

}  // namespace Flint
