// The tower replies' host over the current tower character and the signed-in player's model; what
// the battle and the menus do goes to the tower targets.
#pragma once

#include "data/idle/ITowerReplyHost.h"

namespace Orvex::Data {

class TowerReplyHost final : public ITowerReplyHost {
public:
    ITowerStateSink* TowerState() override;
    ITowerStateSink& CreateTowerState(const TowerCharacterDataProto& character) override;
    void ClearTowerState() override;
    bool IsTowerBattleRunning() const override;
    void EndTowerBattle() override;
    void SetTowerFloor(std::uint32_t floor) override;
    // Through the item appliers of the running request client.
    void ApplyItemTotals(const google::protobuf::RepeatedPtrField<ItemProto>& items) override;
    std::int64_t ItemCount(std::uint32_t id) const override;
    bool TowerActivityPointsNeedProgress() const override;
    void RefreshActivityPoints() override;
    void ShowRewardPopup(std::int32_t titleTextId, const ItemProto& item) override;
    void HoldBattlePointChangePopup() override;
    void ReleaseBattlePointChangePopup() override;
};

}  // namespace Orvex::Data
