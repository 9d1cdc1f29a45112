// One supporter exchange record: the hero and how often the player has taken its offer.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ExchangeHeroData final {
public:
#define ORVEX_EXCHANGE_HERO_DATA_MEMBERS(X) \
    X(V, std::uint32_t, HeroId, 0)          \
    X(R, std::int32_t, Count, 0)

    ExchangeHeroData();
    ORVEX_RECORD_MEMBERS(ORVEX_EXCHANGE_HERO_DATA_MEMBERS)
};

}  // namespace Orvex::Data
