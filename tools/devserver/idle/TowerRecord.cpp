/*
 * Changes a tower character in place, inside the record its caller holds, and stores nothing
 * itself. AddTowerBox and MendTowerBoxes both pass a box to FillBox, which seeds its draw with the
 * box's id, so the id has to be final before the fill. SettleTowerSpan adds experience before
 * RaiseTowerRank reads the total. PayFirstReaches reads the best floor from the record, so a
 * caller raises that floor first and hands in the old one.
 */
#include "devserver/idle/TowerRecord.h"

#include <algorithm>
#include <set>

#include "DataStructs/UserData.pb.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/idle/TowerBoxType.h"
#include "data/idle/TowerCharacterDataView.h"
#include "data/idle/TowerChestDropTable.h"
#include "data/idle/TowerDropProbTable.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerStageTable.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"

namespace devserver {
namespace {

using Orvex::Config::TowerBoxType;
using Orvex::Data::TowerBoxProto;
using Orvex::Data::TowerCharacterDataProto;

// A slot counts only when it is present and its id is not 0, so a cleared slot and a slot left at
// its defaults both read as empty.
bool HoldsAnySkill(const TowerCharacterDataProto& tower) {
    return (tower.has_skill1() && tower.skill1().id() != 0) ||
           (tower.has_skill2() && tower.skill2().id() != 0) ||
           (tower.has_skill3() && tower.skill3().id() != 0);
}

constexpr std::uint32_t kTowerBoxDraw = 31;  // the box draws' own stream

// Draws the kind and offers of `box` by the bands of `floor`, from a stream of the character and
// the box's id, so a replayed climb wins the same boxes.
void FillBox(const DevServer& server, const TowerCharacterDataProto& tower, std::uint32_t floor,
             TowerBoxProto& box) {
    // Neither the floor nor the clock is in the seed. The kind and the offers share this one
    // object, so the order of the draws below is part of the outcome.
    SeededRandom random(tower.id(), kTowerBoxDraw, box.id());
    using Orvex::Config::TowerChestDropTable;
    const auto kinds = ServerTable<Orvex::Config::TowerDropProbTable>(server);
    const auto chests = ServerTable<TowerChestDropTable>(server);
    // MendTowerBoxes passes the stored floor, which may still be 0; both tables are asked for
    // floor 1 then.
    floor = std::max<std::uint32_t>(1, floor);
    const TowerBoxType kind = Orvex::Config::TowerDropProbTable::RandomBoxType(
        kinds->GetConfigByFloor(floor), HoldsAnySkill(tower), random);
    const auto& chest = chests->GetConfigByFloor(floor);
    // A box being mended may carry old offers. All four lists are emptied so that only the drawn
    // kind's list holds anything afterwards.
    box.clear_artifacts();
    box.clear_skills();
    box.clear_supporters();
    box.clear_runes();
    box.set_undefined(false);
    box.set_rewardtype(static_cast<std::int32_t>(kind));
    switch (kind) {
        case TowerBoxType::Weapon:
            for (std::uint32_t id : TowerChestDropTable::PickThreeWeapon(chest, random)) {
                auto* artifact = box.add_artifacts();
                artifact->set_id(id);
                artifact->set_level(chest.weaponstar());
            }
            break;
        case TowerBoxType::Skill:
            for (std::uint32_t id : TowerChestDropTable::PickThreeSkill(chest, random)) {
                auto* skill = box.add_skills();
                skill->set_id(id);
                // A row whose skilllv is 0 still gives a skill of level 1; the weapon and
                // supporter stars are taken as the row has them.
                skill->set_level(std::max<std::uint32_t>(1, chest.skilllv()));
            }
            break;
        case TowerBoxType::Supporter: {
            // The client's pick reads the client's own supporter table; the server draws the same
            // way over its own, as a group of the quality's ids.
            const auto supporters = ServerTable<Orvex::Config::SupportTable>(server);
            const auto upgrade = ServerTable<Orvex::Config::SupportUpgradeTable>(server);
            const std::int32_t quality = chests->RandomSupporterQuality(chest, random);
            // PickThreeWeapon takes its candidates from a row's weapongroup, so the supporter ids
            // go into that field of a scratch row and the real chest row stays as it is.
            Orvex::Config::OneLevelTowerChestDrop group;
            for (const auto* row : supporters->GetSupportersByQuality(quality))
                group.add_weapongroup(supporters->GetId(*row));
            for (std::uint32_t id : TowerChestDropTable::PickThreeWeapon(group, random)) {
                auto* supporter = box.add_supporters();
                supporter->set_id(id);
                supporter->set_level(chest.supporterstar());
                // The rank is given as experience: the amount this quality needs to stand at the
                // row's supporterrank.
                supporter->set_exp(upgrade->GetNeededExpByRank(static_cast<std::uint32_t>(quality),
                                                               chest.supporterrank()));
                supporter->set_skilllevel(1);
            }
            break;
        }
        case TowerBoxType::Rune:
            // The chest table has no rune pool: "Tower/DefineTowerBox" draws the runes when asked.
            box.set_undefined(true);
            break;
    }
}

// One above the highest id held, not the first gap: ids 1, 2 and 5 give 6, and an empty list gives
// 1. Ids are unique only among the boxes held now, since removing the highest frees its number.
std::uint32_t NextBoxId(const TowerCharacterDataProto& tower) {
    std::uint32_t top = 0;
    for (const auto& box : tower.towerboxes())
        top = std::max(top, box.id());
    return top + 1;
}

// Only the two ends are compared, so the test depends on Weapon and Supporter staying the lowest
// and highest kinds.
bool IsKnownKind(std::int32_t kind) {
    return kind >= static_cast<std::int32_t>(TowerBoxType::Weapon) &&
           kind <= static_cast<std::int32_t>(TowerBoxType::Supporter);
}

}  // namespace

const TowerBoxProto& AddTowerBox(const DevServer& server, TowerCharacterDataProto& tower,
                                 std::uint32_t floor) {
    TowerBoxProto box;
    box.set_id(NextBoxId(tower));
    FillBox(server, tower, floor, box);
    *tower.add_towerboxes() = std::move(box);
    // The local box has been moved from, so the stored element is what the caller gets; the
    // reference is good only while that box stays in the list.
    return tower.towerboxes(tower.towerboxes_size() - 1);
}

void MendTowerBoxes(const DevServer& server, TowerCharacterDataProto& tower) {
    // NextBoxId looks at the whole list, later boxes included. With ids 1, 1, 2 the second box
    // becomes 3, not 2, and the third keeps its own id.
    std::set<std::uint32_t> seen;
    for (int i = 0; i < tower.towerboxes_size(); ++i) {
        TowerBoxProto& box = *tower.mutable_towerboxes(i);
        if (!seen.insert(box.id()).second) {
            box.set_id(NextBoxId(tower));
            seen.insert(box.id());
        }
        // This follows the new id because the draw is seeded by it. A box of a known kind keeps
        // its offers even when its id has just changed.
        if (!IsKnownKind(box.rewardtype()))
            FillBox(server, tower, tower.floor(), box);
    }
}

void RaiseTowerRank(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower) {
    const auto ranks = ServerTable<Orvex::Config::TowerHeroUpgradeTable>(server);
    tower.set_currentlevel(std::max(tower.currentlevel(), ranks->GetRank(tower.exp())));
}

double SettleTowerSpan(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower,
                       const platform::DateTime& now) {
    constexpr double kMaxMinutes = 24 * 60;
    // Stored before the view below is built, so the rate is never looked up for floor 0.
    tower.set_floor(std::max<std::uint32_t>(1, tower.floor()));
    // Without a last report the span is empty and nothing is gained.
    const platform::DateTime last =
        tower.has_lastreport() ? platform::DateTime::FromTimestamp(tower.lastreport().seconds(),
                                                                   tower.lastreport().nanos())
                               : now;
    // A last report later than now counts as 0 minutes, and three days count as 1440. At 2
    // experience a minute, 90 minutes give 180. The last report is not moved here: the caller has
    // to stamp it, or the next call pays the same span again.
    const double gained = std::clamp((now - last).TotalMinutes(), 0.0, kMaxMinutes) *
                          Orvex::Data::TowerOnHookCalculater::GetBaseTowerExpReward(
                              Orvex::Data::TowerCharacterDataView(tower),
                              *ServerTable<Orvex::Config::TowerStageTable>(server),
                              *ServerTable<Orvex::Config::TowerExpTable>(server));
    tower.set_exp(tower.exp() + gained);
    RaiseTowerRank(server, tower);
    return gained;
}

void PayFirstReaches(const DevServer& server, Orvex::Data::CharacterDataProto& record,
                     std::uint32_t from,
                     google::protobuf::RepeatedPtrField<Orvex::Data::ItemProto>* changed) {
    const auto& tower = record.towerdata();
    const std::int32_t week = tower.weekreward().currentweek();
    if (week <= 0 || tower.bestfloor() <= from)
        return;
    const auto rewards = ServerTable<Orvex::Config::TowerRewardTable>(server);
    // The lower end is left out and the upper end included. Going from 10 to 20 pays a target at
    // 20 but not one at 10, and the next call, starting from 20, does not pay 20 again.
    for (const auto& target : rewards->GetRewardConfig(week).target()) {
        if (target.floor() > from && target.floor() <= tower.bestfloor() && target.rewardnum() > 0)
            AddHolding(record, target.rewarditem(), target.rewardnum(), changed);
    }
}

Orvex::Data::TowerCharacterDataProto& TowerOf(Orvex::Data::CharacterDataProto& record) {
    // Tested before mutable_towerdata, which would otherwise create an empty tower character in
    // the record.
    if (!record.has_towerdata() || record.towerdata().id() == 0)
        throw Refusal{kNoTowerCharacter};
    return *record.mutable_towerdata();
}

}  // namespace devserver
