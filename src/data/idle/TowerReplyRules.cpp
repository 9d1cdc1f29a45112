/*
 * Carries server replies into the client's tower state and its host, one function per kind of
 * reply. Each function checks the success flag where the reply has one, writes the reply's values
 * through the sink and host interfaces, and calls the caller's callback last, so the callback sees
 * the finished state. Offline and sync replies share one settlement routine that branches on a
 * flag. Values that are compared or subtracted later are read before the writes that replace them,
 * which makes the order of statements part of the behaviour.
 */
#include "data/idle/TowerReplyRules.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerBoxMsg.pb.h"
#include "Messages/TowerBuyPassiveMsg.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "Messages/TowerRebirthMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;

constexpr std::uint32_t kTowerCoin = Config::ConfigsExtensions::TestCoin_ID;

// Callbacks are optional: an empty one is skipped, where calling an empty std::function would
// throw.
template <class Callback, class... Args>
void Call(const Callback& callback, Args&&... args) {
    if (callback)
        callback(std::forward<Args>(args)...);
}

// The count returned is what the host holds at the moment of the call, not the count in the reply.
// No value means the reply does not list the coin, which later suppresses the pop-up.
std::optional<std::int64_t> CoinCountIfListed(const Message::TowerResponseMsg& reply,
                                              const ITowerReplyHost& host) {
    for (const ItemProto& item : reply.rewarditems()) {
        if (item.id() == kTowerCoin)
            return host.ItemCount(kTowerCoin);
    }
    return std::nullopt;
}

// The settlement of both endpoints; a sync parks its boxes, pops up a coin rise and sets the best
// floor after the items.
void ApplySettlement(const Message::TowerResponseMsg& reply, bool sync, ITowerStateSink& tower,
                     ITowerReplyHost& host,
                     const std::function<void(const Message::TowerResponseMsg&)>& success,
                     const std::function<void()>& failure) {
    // Runs ahead of the success check, so a refused reply that carries a time still sets the
    // client clock.
    if (reply.has_clienttime())
        Flint::ClientTime::setTime(platform::DateTime::FromTimestamp(reply.clienttime().seconds(),
                                                                     reply.clienttime().nanos()));
    if (!reply.success()) {
        // The reply policy has logged the refusal; what the user sees is the caller\'s.
        Call(failure);
        return;
    }
    // Has to be read before ApplyItemTotals, which brings in the new totals; read afterwards, the
    // difference would no longer show the rise.
    const std::optional<std::int64_t> coinBefore =
        sync ? CoinCountIfListed(reply, host) : std::nullopt;
    // Kept from before either call of setBestFloor, so the comparison near the end can tell
    // whether this reply raised the record.
    const std::uint32_t bestFloorBefore = tower.BestFloor();
    // A best floor of 0 in the reply leaves the stored one as it is. The lambda is called exactly
    // once per settlement, at one of two places depending on sync.
    const auto setBestFloor = [&] {
        if (reply.bestfloor() != 0)
            tower.SetBestFloor(reply.bestfloor());
    };

    tower.SetExp(reply.exp());
    tower.SetCurrentLevel(reply.currentlevel());
    tower.SetFloor(reply.floor());
    if (!sync)
        setBestFloor();
    host.SetTowerFloor(reply.floor());
    if (reply.has_lastreport())
        tower.SetLastReport(Flint::ClientTime::FromServer(reply.lastreport()));
    for (const TowerBoxProto& box : reply.towerboxes()) {
        if (sync) {
            tower.CacheTowerBox(box);
        } else {
            tower.AddTowerBox(box);
        }
    }
    host.ApplyItemTotals(reply.rewarditems());
    // Holding 40 before and 55 after shows a pop-up for 15. An unchanged or lower count shows
    // nothing.
    if (coinBefore) {
        const std::int64_t coinAfter = host.ItemCount(kTowerCoin);
        if (coinAfter > *coinBefore) {
            ItemProto rise;
            rise.set_id(kTowerCoin);
            rise.set_count(coinAfter - *coinBefore);
            host.ShowRewardPopup(TowerReplyRules::CoinRewardTitleTextId, rise);
        }
    }
    // For a sync the old best floor stays visible while the boxes, items and pop-up are handled;
    // an offline reply has already set it above.
    if (sync)
        setBestFloor();
    // Comes after both places that can set the best floor. The host is asked about activity points
    // only when the record has risen, and an equal floor does not count.
    if (tower.BestFloor() > bestFloorBefore && host.TowerActivityPointsNeedProgress())
        host.RefreshActivityPoints();
    Call(success, reply);
}

// Each present slot of the reply changes the tower slot: in place when it holds the same id, else
// by a new record; an absent slot is left alone.
template <class Record, class IdInSlot, class Update, class Replace>
void ApplySlots(const std::array<const Record*, 3>& records, const IdInSlot& idInSlot,
                const Update& update, const Replace& replace) {
    // Slots are numbered from 0 and match the array's order, so a reply carrying only its second
    // record touches slot 1 alone.
    for (int slot = 0; slot < 3; ++slot) {
        const Record* record = records[static_cast<std::size_t>(slot)];
        if (record == nullptr)
            continue;
        const std::optional<std::uint32_t> current = idInSlot(slot);
        // An empty slot has no id and therefore takes the replace path. With id 5 in the slot, a
        // record of id 5 updates it, while id 8 replaces it.
        if (current && *current == record->id()) {
            update(slot, *record);
        } else {
            replace(slot, record);
        }
    }
}

}  // namespace

void TowerReplyRules::ApplyOffline(
    const Message::TowerResponseMsg& reply, ITowerStateSink& tower, ITowerReplyHost& host,
    const std::function<void(const Message::TowerResponseMsg&)>& success,
    const std::function<void()>& failure) {
    ApplySettlement(reply, false, tower, host, success, failure);
}

void TowerReplyRules::ApplySync(
    const Message::TowerResponseMsg& reply, ITowerStateSink& tower, ITowerReplyHost& host,
    const std::function<void(const Message::TowerResponseMsg&)>& success,
    const std::function<void()>& failure) {
    ApplySettlement(reply, true, tower, host, success, failure);
}

bool TowerReplyRules::OpensOfflineRewardPanel(const Message::TowerResponseMsg& reply) {
    // Without both times there is no span to measure, so the panel stays closed.
    if (!reply.has_lastreport() || !reply.has_previousreport())
        return false;
    const platform::TimeSpan span = Flint::ClientTime::FromServer(reply.lastreport()) -
                                    Flint::ClientTime::FromServer(reply.previousreport());
    // The comparison is strict: exactly 5 minutes keeps the panel closed, and 5 minutes 1 second
    // opens it.
    return span > platform::TimeSpan::FromMinutes(OfflineRewardPanelMinutes);
}

void TowerReplyRules::ApplyLogin(const Message::TowerLoginMsg& reply, ITowerReplyHost& host,
                                 const std::function<void(const Message::TowerLoginMsg&)>& success,
                                 const std::function<void()>& failure) {
    if (!reply.success()) {
        // The reply policy has logged the refusal; what the user sees is the caller\'s.
        Call(failure);
        return;
    }
    // The pointer may be null here, but the branches below leave it set to a usable state before
    // the first write through it.
    ITowerStateSink* tower = host.TowerState();
    if (tower == nullptr) {
        tower = &host.CreateTowerState(reply.character());
    } else if (reply.weekmsg().weekupdated()) {  // a reply without its week record changes no week
        // The battle ends before the state is cleared, so it does not keep running across the
        // change of state.
        if (host.IsTowerBattleRunning())
            host.EndTowerBattle();
        host.ClearTowerState();
        // The pointer must be taken again after the clearing, so that the week below goes to the
        // new state and not to the one just cleared.
        tower = &host.CreateTowerState(reply.character());
    }
    // Reached on all three paths, whether the state was created, remade or kept.
    tower->SetCurrentWeek(reply.currentweek());
    host.ApplyItemTotals(reply.items());
    Call(success, reply);
}

void TowerReplyRules::ApplyBoxOpening(Config::TowerBoxType kind, std::uint32_t boxId,
                                      const Message::TowerBoxMsg& reply, ITowerStateSink& tower,
                                      const std::function<void()>& success,
                                      const std::function<void()>& failure) {
    // A refused opening drops the box too: a box the server no longer offers would otherwise stay
    // first in the box menu and be refused again at every try.
    tower.RemoveTowerBox(boxId);
    if (!reply.success()) {
        // The reply policy has logged the refusal; what the user sees is the caller\'s.
        Call(failure);
        return;
    }
    switch (kind) {
        // Both kinds arrive in the reply's three skill fields, so they share one path.
        case Config::TowerBoxType::Skill:
        case Config::TowerBoxType::Rune:
            // An absent field becomes a null entry, which ApplySlots skips. Testing has_ first
            // matters because the protobuf getter returns a default record for an absent field,
            // which would otherwise look like a skill to place. The pointers refer into the reply,
            // which outlives the call.
            ApplySlots<SkillProto>(
                {reply.has_skill1() ? &reply.skill1() : nullptr,
                 reply.has_skill2() ? &reply.skill2() : nullptr,
                 reply.has_skill3() ? &reply.skill3() : nullptr},
                [&](int slot) { return tower.SkillIdInSlot(slot); },
                [&](int slot, const SkillProto& skill) { tower.UpdateSkill(slot, skill); },
                [&](int slot, const SkillProto* skill) { tower.ReplaceSkill(slot, skill); });
            break;
        case Config::TowerBoxType::Supporter:
            ApplySlots<SupporterProto>(
                {reply.has_supporter1() ? &reply.supporter1() : nullptr,
                 reply.has_supporter2() ? &reply.supporter2() : nullptr,
                 reply.has_supporter3() ? &reply.supporter3() : nullptr},
                [&](int slot) { return tower.SupporterIdInSlot(slot); },
                [&](int slot, const SupporterProto& supporter) {
                    tower.UpdateSupporter(slot, supporter);
                },
                [&](int slot, const SupporterProto* supporter) {
                    tower.ReplaceSupporter(slot, supporter);
                });
            break;
        case Config::TowerBoxType::Weapon:
            // The tower character always keeps an artifact: a reply without one leaves it.
            if (reply.has_artifact())
                tower.SetArtifact(reply.artifact());
            break;
    }
    tower.SetExp(reply.exp());
    tower.SetCurrentLevel(reply.currentlevel());
    // Follows the slot, artifact and level changes, so the buffs are refreshed with all of them in
    // place.
    tower.UpdateBuffData();
    Call(success);
}

void TowerReplyRules::ApplyDefineBox(const TowerBoxProto& reply, ITowerStateSink& tower,
                                     const std::function<void(const TowerBoxProto&)>& callback) {
    // The sink's result decides whether the callback runs, so the caller hears only of a box that
    // was actually defined.
    if (tower.DefineTowerBox(reply))
        Call(callback, reply);
}

void TowerReplyRules::ApplyBuyPassive(std::uint32_t passiveId,
                                      const Message::TowerBuyPassiveMsg& reply,
                                      ITowerStateSink& tower,
                                      const std::function<void()>& success) {
    if (!reply.success()) {
        // The reply policy has logged the refusal; what the user sees is the caller\'s.
        return;
    }
    tower.SetMagicCore(reply.magiccore());
    tower.SetMagicCoreConsume(reply.magiccoreconsume());
    // The level is the reply's own figure, not a step added to the held one, so applying the same
    // reply twice leaves the same level.
    if (tower.HasPassive(passiveId)) {
        tower.SetPassiveLevel(passiveId, reply.targetpassive().level());
    } else {
        tower.AddPassive(reply.targetpassive());
    }
    Call(success);
}

void TowerReplyRules::ApplyRebirth(const Message::TowerRebirthMsg& reply, ITowerStateSink& tower,
                                   ITowerReplyHost& host,
                                   const std::function<void(double)>& success) {
    if (!reply.success()) {
        // The reply policy has logged the refusal; what the user sees is the caller\'s.
        return;
    }
    // Opened only after the refusal check and matched by the release below, so a refused reply
    // never leaves the pop-up held. The floor, gear and level changes in between fall within one
    // hold.
    host.HoldBattlePointChangePopup();
    // Must precede SetMagicCore, or the difference would be 0. Holding 120 with a reply of 150
    // gives 30.
    const double gained = reply.magiccore() - tower.MagicCore();
    tower.SetFloor(reply.floor());
    host.SetTowerFloor(reply.floor());
    tower.SetMagicCore(reply.magiccore());

    ArtifactProto weapon;
    weapon.set_id(DefaultWeaponID);
    weapon.set_level(1);
    tower.SetArtifact(weapon);
    SkillProto first;
    first.set_id(1);
    first.set_level(1);
    SkillProto second;
    second.set_id(3);
    second.set_level(1);
    // Slots 0 and 1 receive the starting skills; a null record stands for an emptied slot, used
    // for the third skill and all three supporters.
    tower.ReplaceSkill(0, &first);
    tower.ReplaceSkill(1, &second);
    tower.ReplaceSkill(2, nullptr);
    for (int slot = 0; slot < 3; ++slot)
        tower.ReplaceSupporter(slot, nullptr);

    // The old boxes go before the reply's are added further down; the other order would remove the
    // new ones as well.
    tower.RemoveAllTowerBoxes();
    // The new climb counts from the client clock's present time, not from a field of the reply.
    tower.SetLastReport(Flint::ClientTime::Now());
    tower.SetExp(reply.exp());
    tower.SetCurrentLevel(reply.currentlevel());
    // Boxes are added directly, as in an offline settlement, and not parked as in a sync.
    for (const TowerBoxProto& box : reply.towerboxes())
        tower.AddTowerBox(box);
    host.ReleaseBattlePointChangePopup();
    host.ApplyItemTotals(reply.items());
    Call(success, gained);
}

}  // namespace Orvex::Data
