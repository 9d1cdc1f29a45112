// The player's guild membership: id (0: no guild), name, level, activity and the kick notice flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GuildData final {
public:
#define ORVEX_GUILD_DATA_MEMBERS(X)          \
    X(R, std::uint32_t, ID, 0)               \
    X(R, std::optional<std::string>, Name, ) \
    X(R, std::uint32_t, Level, 0)            \
    X(R, std::uint32_t, Active, 0)           \
    X(R, std::uint32_t, ApplyCount, 0)       \
    X(R, std::uint32_t, KickMsg, 0)

    GuildData();
    ORVEX_RECORD_MEMBERS(ORVEX_GUILD_DATA_MEMBERS)
};

}  // namespace Orvex::Data
