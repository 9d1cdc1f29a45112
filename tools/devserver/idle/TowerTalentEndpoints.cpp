// The tower character's talents, rebirth and ranking. "Tower/BuyPassive" sells the next level of
// talent "passiveId" for its price in magic cores (talent 7's next level also needs its best floor),
// counting the price in MagicCoreConsume. "Tower/Rebirth" needs the threshold floor and a trial coin:
// it takes the coin, pays the boss rewards of the floors passed times the floor's multiple (the
// figure the talent layer previews), and restarts the climb at the rebirth talent's start floor with
// the starting artifact and skills and the level's boxes. "Tower/GetTopTwenty" and "Tower/GetTwenty"
// rank the tower characters by best floor, 20 positions from "start". A refusal stores nothing; one
// transaction each.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerBuyPassiveMsg.pb.h"
#include "Messages/TowerRebirthMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerRebirthRules.h"
#include "data/idle/TowerRebirthSkillTable.h"
#include "data/idle/TowerStageTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/idle/TowerRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevRankings.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::TowerPassiveSkillTable;
using Orvex::Config::TowerRebirthRules;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::TowerCharacterDataProto;

// The artifact id every rebirth starts with, at level 1.
constexpr std::uint32_t kRebirthWeapon = 1000;
constexpr std::int32_t kRuneBox = 3;  // a rebirth's boxes: rune boxes whose offer is drawn later

// The stored entry itself, so writing through the pointer changes the record; null when the talent
// was never bought.
Orvex::Data::TowerPassiveProto* HeldPassive(TowerCharacterDataProto& tower, std::uint32_t id) {
    for (auto& passive : *tower.mutable_passiveskills()) {
        if (passive.id() == id)
            return &passive;
    }
    return nullptr;
}

// A talent never bought counts as level 0, which lets the level serve directly as the index of the
// next price.
std::uint32_t PassiveLevel(TowerCharacterDataProto& tower, std::uint32_t id) {
    const auto* passive = HeldPassive(tower, id);
    return passive != nullptr ? passive->level() : 0;
}

Orvex::Message::TowerBuyPassiveMsg BuyTowerPassive(const DevRequest& request) {
    const std::int64_t field = request.Int("passiveId");
    const auto passives = ServerTable<TowerPassiveSkillTable>(request.Server());
    const auto rebirths = ServerTable<Orvex::Config::TowerRebirthSkillTable>(request.Server());
    using Reply = Orvex::Message::TowerBuyPassiveMsg;
    return TransactTower<Reply>(
        request, [&](CharacterDataProto&, TowerCharacterDataProto& tower, Reply& reply) {
            // The range is tested before the cast because narrowing wraps: 4294967297 would become
            // 1 and could pass for a real talent.
            if (field < 0 || field > 0xFFFFFFFFll ||
                !passives->Contents().Contains(static_cast<std::uint32_t>(field)))
                throw Refusal{"没有该天赋"};
            const auto id = static_cast<std::uint32_t>(field);
            const auto& row = passives->GetPassiveSkillConfig(id);
            const std::uint32_t level = PassiveLevel(tower, id);
            // cost(level) is the price of going from level to level + 1. With five prices, levels
            // 0 to 4 can buy and level 5 is refused, which also keeps the index below in range.
            if (level >= static_cast<std::uint32_t>(row.cost_size()))
                throw Refusal{"天赋已满级"};
            if (id == TowerPassiveSkillTable::RebirthPassiveId) {
                // A missing row for the next level is refused in the same way as too low a best
                // floor. The best floor is compared, not the present one, so the drop in floor at
                // a rebirth does not undo it.
                const auto* next = rebirths->GetConfigByLevel(level + 1);
                if (next == nullptr || tower.bestfloor() < next->needfloor())
                    throw Refusal{"最高层数不足"};
            }
            const double price = row.cost(static_cast<int>(level));
            if (tower.magiccore() < price)
                throw Refusal{"魔核不足"};
            // The price moves from one count to the other. With 100 cores, 40 consumed and a price
            // of 30, the result is 70 and 70. All refusals come before this point.
            tower.set_magiccore(tower.magiccore() - price);
            tower.set_magiccoreconsume(tower.magiccoreconsume() + price);
            // PassiveLevel gave only a number, so the entry is looked up again. A first purchase
            // finds none and adds one, which then gets level 0 + 1 = 1.
            auto* passive = HeldPassive(tower, id);
            if (passive == nullptr) {
                passive = tower.add_passiveskills();
                passive->set_id(id);
            }
            passive->set_level(level + 1);
            reply.set_magiccore(tower.magiccore());
            reply.set_magiccoreconsume(tower.magiccoreconsume());
            *reply.mutable_targetpassive() = *passive;
        });
}

Orvex::Message::TowerRebirthMsg TowerRebirth(const DevRequest& request) {
    const auto stages = ServerTable<Orvex::Config::TowerStageTable>(request.Server());
    const auto rebirths = ServerTable<Orvex::Config::TowerRebirthSkillTable>(request.Server());
    constexpr std::uint32_t coin = Orvex::Config::ConfigsExtensions::Tower_Rebirth_Coin_ID;
    using Reply = Orvex::Message::TowerRebirthMsg;
    return TransactTower<Reply>(request, [&](CharacterDataProto& record,
                                             TowerCharacterDataProto& tower, Reply& reply) {
        // Read once and used for the threshold, the restart floor and the boxes. The talents
        // themselves are not reset below, so they carry over into the next climb.
        const std::uint32_t level = PassiveLevel(tower, TowerPassiveSkillTable::RebirthPassiveId);
        // The present floor has to reach the threshold; a higher best floor does not help.
        if (tower.floor() < TowerRebirthRules::TargetFloor(level, *rebirths, *stages))
            throw Refusal{"层数不足，不能重生"};
        // Checked before the coin is taken, so the change of -1 cannot bring the holding below
        // zero.
        if (Holding(record, coin) < 1)
            throw Refusal{"试炼币不足"};
        AddHolding(record, coin, -1, reply.mutable_items());
        // The reward depends on the floor climbed to, so it has to be worked out before the next
        // step overwrites that floor.
        tower.set_magiccore(tower.magiccore() +
                            TowerRebirthRules::RebirthReward(tower.floor(), *stages));
        tower.set_floor(TowerRebirthRules::RestartFloor(level, *rebirths));
        // Written directly, since RaiseTowerRank never lowers a rank. The experience must go to 0
        // with it, or the next settling would raise the rank straight back to what the old total
        // gives.
        tower.set_currentlevel(1);
        tower.set_exp(0);
        // Cleared first so that no other field of the old artifact survives under the new id.
        tower.mutable_artifact()->Clear();
        tower.mutable_artifact()->set_id(kRebirthWeapon);
        tower.mutable_artifact()->set_level(1);
        // Clearing empties all three slots, then slots 1 and 2 are made anew from defaults. Slot 3
        // stays empty. A skill is therefore held from the start, which HoldsAnySkill reports when
        // later boxes are drawn.
        tower.clear_skill1();
        tower.clear_skill2();
        tower.clear_skill3();
        tower.mutable_skill1()->set_id(1);
        tower.mutable_skill1()->set_level(1);
        tower.mutable_skill2()->set_id(3);
        tower.mutable_skill2()->set_level(1);
        tower.clear_supporter1();
        tower.clear_supporter2();
        tower.clear_supporter3();
        // Unopened boxes are lost. The empty list also lets the new ids start again at 1 without
        // meeting an old one.
        tower.clear_towerboxes();
        const auto* row = rebirths->GetConfigByLevel(level);
        // A level without a row gives no boxes; the null test has to come first in the condition.
        // A boxcount of 3 makes ids 1, 2 and 3, and the next box won gets 4.
        for (std::int32_t i = 0; row != nullptr && i < row->boxcount(); ++i) {
            auto* box = tower.add_towerboxes();
            box->set_id(static_cast<std::uint32_t>(i + 1));
            box->set_rewardtype(kRuneBox);
            // The same mark FillBox leaves on a rune box, whose offer lists are empty until they
            // are drawn.
            box->set_undefined(true);
        }
        // The next settled span starts here. Without the new stamp, minutes from before the
        // rebirth would be paid as experience to the new climb, at the restart floor's rate.
        SetTimestamp(tower.mutable_lastreport(), platform::DateTime::UtcNow());
        reply.set_magiccore(tower.magiccore());
        *reply.mutable_towerboxes() = tower.towerboxes();
        reply.set_floor(tower.floor());
        reply.set_currentlevel(tower.currentlevel());
        reply.set_exp(tower.exp());
    });
}

// A ranked row shows the tower's best floor as its floor.
void ShowTowerFloor(Orvex::Data::SimpleUserData& summary, const DevRankings::RankedAt& entry) {
    summary.set_floor(static_cast<std::uint32_t>(entry.Score));
}

Orvex::Message::TopTwentyMsg GetTowerTopTwenty(const DevRequest& request) {
    // A request without a start is ranked from position 1.
    const std::int64_t start = request.Has("start") ? request.Int("start") : 1;
    return DevRankings::TopTwenty(request, DevRankings::Kept::Tower, start, ShowTowerFloor);
}

// No start is worked out here: Twenty is handed the request itself, along with the same ranking
// and row filler as the top twenty.
Orvex::Message::TwentyPlayerMsg GetTowerTwenty(const DevRequest& request) {
    return DevRankings::Twenty(request, DevRankings::Kept::Tower, ShowTowerFloor);
}

}  // namespace

// Each entry ties a path to its handler and reply type. The reply type has to match what the
// handler returns, and the two rankings answer with different messages.
DEVSERVER_ENDPOINT(Game, "Tower", "BuyPassive", Orvex::Message::TowerBuyPassiveMsg,
                   BuyTowerPassive);
DEVSERVER_ENDPOINT(Game, "Tower", "Rebirth", Orvex::Message::TowerRebirthMsg, TowerRebirth);
DEVSERVER_ENDPOINT(Game, "Tower", "GetTopTwenty", Orvex::Message::TopTwentyMsg, GetTowerTopTwenty);
DEVSERVER_ENDPOINT(Game, "Tower", "GetTwenty", Orvex::Message::TwentyPlayerMsg, GetTowerTwenty);

}  // namespace devserver
