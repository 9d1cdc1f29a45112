#include "devserver/idle/TowerRecord.h"

#include <algorithm>

#include "DataStructs/UserData.pb.h"
#include "data/idle/TowerCharacterDataView.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerStageTable.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {

void RaiseTowerRank(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower) {
    const auto ranks = ServerTable<Orvex::Config::TowerHeroUpgradeTable>(server);
    tower.set_currentlevel(std::max(tower.currentlevel(), ranks->GetRank(tower.exp())));
}

double SettleTowerSpan(const DevServer& server, Orvex::Data::TowerCharacterDataProto& tower,
                       const platform::DateTime& now) {
    constexpr double kMaxMinutes = 24 * 60;
    tower.set_floor(std::max<std::uint32_t>(1, tower.floor()));
    const platform::DateTime last =
        tower.has_lastreport() ? platform::DateTime::FromTimestamp(tower.lastreport().seconds(),
                                                                   tower.lastreport().nanos())
                               : now;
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
    for (const auto& target : rewards->GetRewardConfig(week).target()) {
        if (target.floor() > from && target.floor() <= tower.bestfloor() && target.rewardnum() > 0)
            AddHolding(record, target.rewarditem(), target.rewardnum(), changed);
    }
}

Orvex::Data::TowerCharacterDataProto& TowerOf(Orvex::Data::CharacterDataProto& record) {
    if (!record.has_towerdata() || record.towerdata().id() == 0)
        throw Refusal{kNoTowerCharacter};
    return *record.mutable_towerdata();
}

}  // namespace devserver
