// One supporter exchange record.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ExchangeHeroData final {
public:
#define ORVEX_EXCHANGE_HERO_DATA_MEMBERS(X) X(V, std::uint32_t, HeroId, 0)

    ExchangeHeroData();
    ORVEX_RECORD_MEMBERS(ORVEX_EXCHANGE_HERO_DATA_MEMBERS)
};

}  // namespace Orvex::Data
