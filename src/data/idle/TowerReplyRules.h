// How the client applies the tower endpoints' replies, in the order each reply's fields take effect:
// the sync and offline settlements, the tower login, the four box openings, the box definition, the
// passive purchase and the rebirth. A refused reply (Success false; the reply policy the requests
// send through logs it) changes nothing, except that a refused box opening still drops its box.
#pragma once

#include <cstdint>
#include <functional>

#include "data/idle/ITowerReplyHost.h"
#include "data/idle/ITowerStateSink.h"
#include "data/idle/TowerBoxType.h"

namespace Orvex::Message {
class TowerBoxMsg;
class TowerBuyPassiveMsg;
class TowerLoginMsg;
class TowerRebirthMsg;
class TowerResponseMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class TowerBoxProto;

class TowerReplyRules {
public:
    static constexpr std::uint32_t DefaultWeaponID = 1000;  // the weapon a rebirth gives back
    static constexpr std::int32_t CoinRewardTitleTextId =
        10184;  // "获得", the tower coin pop-up's title
    static constexpr double OfflineRewardPanelMinutes = 5;  // the panel needs a longer span

    // "/Tower/Offline": clock, experience, level, floors, last report, boxes at once, item totals.
    static void ApplyOffline(const Message::TowerResponseMsg& reply, ITowerStateSink& tower,
                             ITowerReplyHost& host,
                             const std::function<void(const Message::TowerResponseMsg&)>& success,
                             const std::function<void()>& failure);
    // "/Tower/Sync": as the offline reply, but the boxes are parked for the tower mode to show, a rise
    // of the tower coin pops up, and the best floor is set after the items.
    static void ApplySync(const Message::TowerResponseMsg& reply, ITowerStateSink& tower,
                          ITowerReplyHost& host,
                          const std::function<void(const Message::TowerResponseMsg&)>& success,
                          const std::function<void()>& failure);
    // Whether the offline reward panel opens after the offline reply's battle has loaded: both report
    // times present and more than 5 minutes apart.
    static bool OpensOfflineRewardPanel(const Message::TowerResponseMsg& reply);

    // "/Tower/Login": makes the tower state when there is none, remakes it when a new week began
    // (ending a running tower battle first), else leaves it; then the current week and the items.
    static void ApplyLogin(const Message::TowerLoginMsg& reply, ITowerReplyHost& host,
                           const std::function<void(const Message::TowerLoginMsg&)>& success,
                           const std::function<void()>& failure);

    // The four box openings: the box of boxId goes first, refused or not; then the changed slots of
    // the box's kind, experience and level, and the buffs.
    static void ApplyBoxOpening(Config::TowerBoxType kind, std::uint32_t boxId,
                                const Message::TowerBoxMsg& reply, ITowerStateSink& tower,
                                const std::function<void()>& success,
                                const std::function<void()>& failure);
    // "/Tower/DefineTowerBox": the defined box replaces the held one of its Id; nothing happens, and
    // nothing is called, when the state holds no such box.
    static void ApplyDefineBox(const TowerBoxProto& reply, ITowerStateSink& tower,
                               const std::function<void(const TowerBoxProto&)>& callback);

    // "/Tower/BuyPassive": magic cores and their total spent, then the passive added or raised.
    static void ApplyBuyPassive(std::uint32_t passiveId, const Message::TowerBuyPassiveMsg& reply,
                                ITowerStateSink& tower, const std::function<void()>& success);

    // "/Tower/Rebirth": the climb restarts with the default weapon, skills 1 and 3 at level 1, no
    // supporters and only the reply's boxes; success gets the magic cores gained (negative when the
    // reply holds fewer than the state had).
    static void ApplyRebirth(const Message::TowerRebirthMsg& reply, ITowerStateSink& tower,
                             ITowerReplyHost& host, const std::function<void(double)>& success);
};

}  // namespace Orvex::Data
