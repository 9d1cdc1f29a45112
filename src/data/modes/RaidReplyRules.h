// How the client applies the solo raid replies ("/Raid/Enter", "/Raid/Win") and the hunt start
// ("/Vitality/Start"). A refused reply logs Message and changes nothing; a reply text that does not
// parse raises SchemaError before anything changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/modes/BonusHunterType.h"

namespace Orvex::Message {
class RaidMsg;
class ResourceRaidMsg;
class VitalityMsg;
}  // namespace Orvex::Message

namespace Orvex::Config {
class BonusHunterTable;
class HunterDifficultyConfig;
}  // namespace Orvex::Config

namespace Orvex::Data {

class IRaidStateSink;
class IResourceRaidStateSink;
class ItemProto;

class RaidReplyRules {
public:
    static constexpr std::int32_t CustomRaid = 1090;     // CustomHeroTaskType.Raid
    static constexpr std::int32_t CustomRaidWin = 1091;  // CustomHeroTaskType.RaidWin

    // "/Raid/Enter": the item totals; answers Success (the raid starts only then).
    static bool ApplyEnter(const Message::RaidMsg& reply, IRaidStateSink& sink);
    // "/Raid/Win" of the raid code mapId: chances, counter, a won raid's assist task, item totals and
    // the hero-task refresh; answers the rewards to list after a won raid (none after a lost or
    // refused one).
    static std::vector<ItemProto> ApplyWin(const Message::RaidMsg& reply, std::int32_t mapId,
                                           bool isWin, IRaidStateSink& sink);
    static std::vector<ItemProto> ApplyWinJson(std::string_view json, std::int32_t mapId,
                                               bool isWin, IRaidStateSink& sink);
    // The parameter of the raid-win hero task: the code's difficulty index + 3 x series - 3.
    static std::int32_t RaidWinParam(std::int32_t mapId);

    // "ActivityRaid/BuyResourceRaidChance": attempts, purchases and item totals; answers Success.
    static bool ApplyResourceRaidBuy(const Message::ResourceRaidMsg& reply,
                                     IResourceRaidStateSink& sink);
    // "ActivityRaid/FinishResourceRaidNew": attempts and item totals; answers the raid's reward, each
    // listed item's new total minus its previous count (none for a refused reply).
    static std::vector<ItemProto> ApplyResourceRaidFinish(const Message::ResourceRaidMsg& reply,
                                                          IResourceRaidStateSink& sink);

    // "/Vitality/Start" of a hunt type: the difficulty to play, or null for a refused reply; a
    // Diffculty past the type's list is a range error naming it.
    static const Config::HunterDifficultyConfig* StartedHunt(const Message::VitalityMsg& reply,
                                                             Config::BonusHunterType type,
                                                             const Config::BonusHunterTable& table);
};

}  // namespace Orvex::Data
