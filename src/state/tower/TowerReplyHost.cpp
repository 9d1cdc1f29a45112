/*
 * Carries out what the tower replies ask for. The tower character is reached through
 * TowerUserData's current instance, item counts and the floor through the player's model, and
 * calls about the battle, activity points and battle-point pop-up are forwarded to the current
 * TowerTargets. The character may be absent: TowerState then returns null and ClearTowerState does
 * nothing.
 */
#include "state/tower/TowerReplyHost.h"

#include "DataStructs/UserData.pb.h"
#include "data/core/ItemSource.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerTargets.h"
#include "state/tower/TowerUserData.h"
#include "state/updates/StateTargets.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data {

ITowerStateSink* TowerReplyHost::TowerState() {
    const auto& tower = TowerUserData::Instance();
    return tower ? &tower->StateSink() : nullptr;
}

ITowerStateSink& TowerReplyHost::CreateTowerState(const TowerCharacterDataProto& character) {
    auto tower = std::make_shared<TowerUserData>();
    // Installed before it is filled, so code that InitWithProto runs already finds the new
    // character as the current one.
    TowerUserData::SetInstance(tower);
    tower->InitWithProto(character);
    return tower->StateSink();
}

void TowerReplyHost::ClearTowerState() {
    // Clears the contents without removing the instance here.
    if (const auto& tower = TowerUserData::Instance())
        tower->Clear();
}

bool TowerReplyHost::IsTowerBattleRunning() const {
    return TowerTargets::Current().IsTowerBattleRunning();
}

void TowerReplyHost::EndTowerBattle() {
    TowerTargets::Current().EndTowerBattle();
}

void TowerReplyHost::SetTowerFloor(std::uint32_t floor) {
    UserData::Instance().SetTowerFloor(static_cast<std::int32_t>(floor));
}

void TowerReplyHost::ApplyItemTotals(const google::protobuf::RepeatedPtrField<ItemProto>& items) {
    // True because the reply gives totals: the counts replace the held ones instead of adding to
    // them.
    Rewards::UpdateItems(&items, true, DefaultItemSource);
}

std::int64_t TowerReplyHost::ItemCount(std::uint32_t id) const {
    return UserData::Instance().GetItemCount(id);
}

bool TowerReplyHost::TowerActivityPointsNeedProgress() const {
    return TowerTargets::Current().TowerActivityPointsNeedProgress();
}

void TowerReplyHost::RefreshActivityPoints() {
    TowerTargets::Current().RefreshActivityPoints();
}

void TowerReplyHost::ShowRewardPopup(std::int32_t titleTextId, const ItemProto& item) {
    StateTargets::Current().PopReward({{item.id(), item.count()}}, titleTextId);
}

void TowerReplyHost::HoldBattlePointChangePopup() {
    TowerTargets::Current().HoldBattlePointChangePopup();
}

void TowerReplyHost::ReleaseBattlePointChangePopup() {
    TowerTargets::Current().ReleaseBattlePointChangePopup();
}

}  // namespace Orvex::Data
