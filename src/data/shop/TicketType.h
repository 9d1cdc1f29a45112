// The kinds of repeated purchase that the ticket table prices, by their row key; the names appear
// in the table's failure texts.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Config {

enum class TicketType : std::uint32_t {
    BlackMarket = 1,
    Mission = 2,
    Bag = 3,
    Building = 4,
    Vitality = 5,
    DuelTicket = 10,
    DuelRematch = 11,
    BossFight = 20,
    Trial = 30,
    FastBattle = 40,
    Raid = 50,
    ResourceRaid = 60,
    WorldBoss = 70,
    SingleBoss = 80,
    Activity2 = 100,
    BattleConfig = 110,
    FloorHelp = 120,
};

// The enumerator's name, or the decimal value of one without a name.
std::string TicketTypeName(TicketType type);

}  // namespace Orvex::Config
