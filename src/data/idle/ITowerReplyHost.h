// What the tower replies touch outside the tower state: the state's existence, the player model
// (tower floor, item totals), the running battle, the activity points and the pop-ups.
#pragma once

#include <cstdint>

#include <google/protobuf/repeated_ptr_field.h>

namespace Orvex::Data {

class ItemProto;
class ITowerStateSink;
class TowerCharacterDataProto;

class ITowerReplyHost {
public:
    virtual ~ITowerReplyHost() = default;

    // The current tower state (TowerUserData.Instance), or null.
    virtual ITowerStateSink* TowerState() = 0;
    // Makes a new current tower state filled from the record, and answers it.
    virtual ITowerStateSink& CreateTowerState(const TowerCharacterDataProto& character) = 0;
    // Clears the current tower state before it is made anew.
    virtual void ClearTowerState() = 0;

    // The running battle is the tower mode; ends it at once.
    virtual bool IsTowerBattleRunning() const = 0;
    virtual void EndTowerBattle() = 0;

    // The player model's tower floor.
    virtual void SetTowerFloor(std::uint32_t floor) = 0;
    // Sets each listed item's count to the listed total.
    virtual void ApplyItemTotals(const google::protobuf::RepeatedPtrField<ItemProto>& items) = 0;
    virtual std::int64_t ItemCount(std::uint32_t id) const = 0;

    // The tower activity-point tasks (activity point type 8) still need progress; refresh their state.
    virtual bool TowerActivityPointsNeedProgress() const = 0;
    virtual void RefreshActivityPoints() = 0;

    // A reward pop-up titled with a text id, showing one item.
    virtual void ShowRewardPopup(std::int32_t titleTextId, const ItemProto& item) = 0;
    // Holds back, and releases, the combat-power change pop-up.
    virtual void HoldBattlePointChangePopup() = 0;
    virtual void ReleaseBattlePointChangePopup() = 0;
};

}  // namespace Orvex::Data
