// The floor-band look-up of the tower's drop tables: each row starts a band at its Floor, and a floor
// belongs to the last row in stored order whose Floor is not above it.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace Orvex::Config {

struct TowerFloorBand {
    // The row of the band holding floor; throws when no row starts at or below it.
    template <class Contents>
    static const auto& Find(const Contents& contents, std::uint32_t floor) {
        const typename Contents::Row* found = nullptr;
        for (const auto& e : contents) {
            if (e.value().floor() <= floor)
                found = &e.value();
        }
        if (found == nullptr)
            throw std::runtime_error("Sequence contains no matching element");
        return *found;
    }
};

}  // namespace Orvex::Config
