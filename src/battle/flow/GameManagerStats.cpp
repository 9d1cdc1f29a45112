// The battle statistics (the summary per hero and supporter, the two detailed records) and the
// records made from them at the end of a fight.
#include "DataStructs/BattleInfo.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

using DataStructs::BaseBattleInfo;
using DataStructs::DetailBattleInfo;

// The record made without a hero on the field.
constexpr std::uint32_t NoHeroDeathReason = 999;

// Adds one event to a counter: hits of 120 and 80 leave a count of 2 and a total of 200. The count
// rises whatever the amount is, so an event of 0 still counts.
void Count(BaseBattleInfo& counter, float amount) {
    counter.set_count(counter.count() + 1);
    counter.set_totalvalue(counter.totalvalue() + amount);
}

// The flags are tested in order: healed wins and ignores isSkill, then taken, and with both false
// the event is dealt damage. The mutable accessors create an absent counter, so this call changes
// the message even before anything is counted.
BaseBattleInfo* MutableCounter(DetailBattleInfo& entry, bool healed, bool taken, bool isSkill) {
    if (healed)
        return entry.mutable_healed();
    if (taken)
        return isSkill ? entry.mutable_takenskill() : entry.mutable_takennormal();
    return isSkill ? entry.mutable_dealtskill() : entry.mutable_dealtnormal();
}

// The supporters are a repeated list of key and value pairs, so the lookup is a scan that stops at
// the first match. Null means that the supporter has no entry yet. The pointer leads into the
// record itself and must not be used after the list is cleared.
DetailBattleInfo* FindSupport(DataStructs::DetailPlayerBattleInfo& info, std::uint32_t supportId) {
    for (auto& entry : *info.mutable_supportinfo()) {
        if (entry.key() == supportId)
            return entry.mutable_value();
    }
    return nullptr;
}

void Zero(BaseBattleInfo& counter) {
    counter.set_totalvalue(0);
    counter.set_count(0);
}

void DropActorEvent(const platform::Component& actor, const char* missing) {
    const auto* object = actor.GetGameObject();
    Flint::FlintLog::LogError(std::string("GameManager: a statistics event of ") +
                              (object ? object->Name() : std::string("an actor")) +
                              " is dropped: it has no " + missing);
}

// The record's time, the hero's HP and maximum HP, and how many supporters it lists.
void LogRecord(std::string_view kind, const DataStructs::DetailPlayerBattleInfo& record) {
    // Reading through playerinfo() does not create the entry: for a record without a hero,
    // protobuf hands out its default message, and the log shows HP 0 and maximum HP 0.
    const auto& hero = record.playerinfo();
    BattleEventLog::Add(
        kind, {},
        {record.time(), hero.hp(), hero.maxhp(), static_cast<double>(record.supportinfo_size())});
}

float MaxHpOf(const Person& person) {
    return person.PersonAttr() ? person.PersonAttr()->MaxHp : 0.0f;
}

}  // namespace

// ---- Detailed records ----

void GameManager::AddDetail(DetailRecord& info, std::uint32_t id, Counter counter, float amount,
                            bool isSkill) {
    // The id is written only when the entry is created here. An entry that already exists keeps
    // its id, even if the caller passes a different one.
    if (!info.has_playerinfo())
        info.mutable_playerinfo()->set_id(id);
    auto& entry = *info.mutable_playerinfo();
    const bool healed = counter == Counter::Healed, taken = counter == Counter::Taken;
    // A counter comes into being at its first event (protobuf makes it empty, then it counts).
    Count(*MutableCounter(entry, healed, taken, isSkill), amount);
}

// The first event of a supporter adds its entry, and later ones find it and only count. The hero's
// own entry is not touched, so supporter amounts are not part of the hero's counters.
void GameManager::AddDetailSupport(DetailRecord& info, std::uint32_t supportId, Counter counter,
                                   float amount, bool isSkill) {
    const bool healed = counter == Counter::Healed, taken = counter == Counter::Taken;
    if (auto* entry = FindSupport(info, supportId)) {
        Count(*MutableCounter(*entry, healed, taken, isSkill), amount);
        return;
    }
    // The lookup above found nothing, so this cannot produce a second entry with the same key.
    // FindSupport relies on that, since it would only ever reach the first one.
    auto* added = info.add_supportinfo();
    added->set_key(supportId);
    auto& entry = *added->mutable_value();
    entry.set_id(supportId);
    // A supporter's entry always has all five counters.
    entry.mutable_dealtnormal();
    entry.mutable_takennormal();
    entry.mutable_dealtskill();
    entry.mutable_takenskill();
    entry.mutable_healed();
    Count(*MutableCounter(entry, healed, taken, isSkill), amount);
}

// The false for isSkill has no effect, because MutableCounter tests for healing before it looks at
// the kind of hit.
void GameManager::AddHeal(DetailRecord& info, std::uint32_t id, float hp) {
    AddDetail(info, id, Counter::Healed, hp, false);
}
// The Hurt methods book damage as taken, while the TakeHurt methods below book it as dealt. The
// supporter versions follow the same pairing.
void GameManager::AddHurt(DetailRecord& info, std::uint32_t id, float damage, bool isSkill) {
    AddDetail(info, id, Counter::Taken, damage, isSkill);
}
void GameManager::AddTakeHurt(DetailRecord& info, std::uint32_t id, float damage, bool isSkill) {
    AddDetail(info, id, Counter::Dealt, damage, isSkill);
}
void GameManager::AddHealSupport(DetailRecord& info, std::uint32_t supportId, float hp) {
    AddDetailSupport(info, supportId, Counter::Healed, hp, false);
}
void GameManager::AddHurtSupport(DetailRecord& info, std::uint32_t supportId, float damage,
                                 bool isSkill) {
    AddDetailSupport(info, supportId, Counter::Taken, damage, isSkill);
}
void GameManager::AddTakeHurtSupport(DetailRecord& info, std::uint32_t supportId, float damage,
                                     bool isSkill) {
    AddDetailSupport(info, supportId, Counter::Dealt, damage, isSkill);
}

// ---- Summary ----

GameManager::DetailRecord* GameManager::DetailFor(std::uint32_t playerId) const {
    // The signed-in user's events go to the first record in every mode. Another id gets the second
    // record only in FightWithPlayer. Elsewhere the result is null, and the callers then update
    // the summary alone.
    if (playerId == _signedIn->ID()->Value())
        return _detailPlayerInfo.get();
    if (_currentMode() == GameMode::FightWithPlayer)
        return _detailVsPlayerInfo.get();
    return nullptr;
}

// Works out where a hero's event belongs. After false the event is already logged as dropped and
// the booking must not be used. After true the detail pointer may still be null.
bool GameManager::BookHero(const Player& player, Booking& booking) const {
    if (!player.InitData) {
        DropActorEvent(player, "player model");
        return false;
    }
    booking.playerId = player.InitData->ID()->Value();
    booking.detail = DetailFor(booking.playerId);
    return true;
}

// A supporter's event is booked under the player id of the hero it is attached to, so both the
// supporter's own data and that hero's InitData must be present.
bool GameManager::BookSupport(const PlayerSupport& support, Booking& booking) const {
    const Player* hero = support.AttachPlayer.Get();
    if (!support.CfgData() || hero == nullptr || !hero->InitData) {
        DropActorEvent(support, support.CfgData() ? "hero with a player model" : "supporter data");
        return false;
    }
    booking.playerId = hero->InitData->ID()->Value();
    booking.supportId = support.CfgData()->ID();
    booking.detail = DetailFor(booking.playerId);
    return true;
}

PlayerBattleInfo& GameManager::Entry(std::uint32_t playerId) {
    // Consecutive events of one player skip the map lookup. The null test is needed besides the id
    // test, because ClearBattleInfo resets the pointer but leaves the old id in place.
    if (_lastEntry == nullptr || _lastEntryId != playerId) {
        _lastEntry = &_allBattleInfo[playerId];  // map nodes stay put until the map is cleared
        _lastEntryId = playerId;
    }
    return *_lastEntry;
}

// The supporter map is created at the player's first supporter event, and the index operator then
// creates totals for an id it has not seen.
BattleInfo& GameManager::SupportTotals(std::uint32_t playerId, std::uint32_t supportId) {
    auto& supporters = Entry(playerId).SupportInfo;
    if (!supporters)
        supporters.emplace();
    return (*supporters)[supportId];
}

void GameManager::AddPlayerTakedRestoreHp(Player& player, float hp) {
    Booking b;
    if (!BookHero(player, b))
        return;
    // The summary is updated for any booked event, the detailed record only if DetailFor found
    // one. The other five booking methods follow the same order.
    Entry(b.playerId).PlayerInfo.TakedRestoreHp += hp;
    if (b.detail)
        AddHeal(*b.detail, b.playerId, hp);
}

void GameManager::AddPlayerBattleInfoHurt(Player& player, float damage, bool isSkill) {
    Booking b;
    if (!BookHero(player, b))
        return;
    // The summary keeps a single Hurted total for both kinds of hit. Only the detailed record
    // separates them by isSkill.
    Entry(b.playerId).PlayerInfo.Hurted += damage;
    if (b.detail)
        AddHurt(*b.detail, b.playerId, damage, isSkill);
}

void GameManager::AddPlayerBattleInfoTakeHurt(Player& player, float damage, bool isSkill) {
    Booking b;
    if (!BookHero(player, b))
        return;
    auto& totals = Entry(b.playerId).PlayerInfo;
    (isSkill ? totals.TakedHurtSkill : totals.TakeHurtNormal) += damage;
    if (b.detail)
        AddTakeHurt(*b.detail, b.playerId, damage, isSkill);
}

void GameManager::AddSupportTakedRestoreHp(PlayerSupport& support, float hp) {
    Booking b;
    if (!BookSupport(support, b))
        return;
    SupportTotals(b.playerId, b.supportId).TakedRestoreHp += hp;
    if (b.detail)
        AddHealSupport(*b.detail, b.supportId, hp);
}

void GameManager::AddSupportBattleInfoHurt(PlayerSupport& support, float damage, bool isSkill) {
    Booking b;
    if (!BookSupport(support, b))
        return;
    SupportTotals(b.playerId, b.supportId).Hurted += damage;
    if (b.detail)
        AddHurtSupport(*b.detail, b.supportId, damage, isSkill);
}

void GameManager::AddSupportBattleInfoTakeHurt(PlayerSupport& support, float damage, bool isSkill) {
    Booking b;
    if (!BookSupport(support, b))
        return;
    auto& totals = SupportTotals(b.playerId, b.supportId);
    (isSkill ? totals.TakedHurtSkill : totals.TakeHurtNormal) += damage;
    if (b.detail)
        AddTakeHurtSupport(*b.detail, b.supportId, damage, isSkill);
}

// A boss's hits count as normal hits under id 0, whatever their kind.
void GameManager::AddVsTakeHurt(float damage) {
    // This writes straight to the second record, without DetailFor and without a summary entry, so
    // it works in any mode.
    AddTakeHurt(*_detailVsPlayerInfo, 0, damage, false);
}

// The first maximum other than 0 stays: calls with 5000 and then 8000 leave 5000. The call also
// creates the hero entry if there is none, without setting an id.
void GameManager::EnsureVsPlayerInfo(float bossMaxHp) {
    auto& entry = *_detailVsPlayerInfo->mutable_playerinfo();
    if (entry.maxhp() == 0)
        entry.set_maxhp(bossMaxHp);
}

// Starts the statistics afresh with new record objects, unlike ResetBattleInfo, which empties the
// present ones in place.
void GameManager::ClearBattleInfo() {
    _allBattleInfo.clear();
    // The map nodes are gone, so the cached pointer would dangle and the next Entry call would
    // write through it.
    _lastEntry = nullptr;
    _battleInfoBegineTime = platform::Time::time();
    // Holders of the old records keep them as they are.
    _detailPlayerInfo = std::make_shared<DetailRecord>();
    _detailVsPlayerInfo = std::make_shared<DetailRecord>();
}

// Creates the hero's entry before any event has done so. FillHp writes HP and death reason only to
// an existing entry, so a fight without a hero event would otherwise lack them.
void GameManager::OpenPlayerRecord() {
    const Player* hero = ControllPlayer_;
    if (hero == nullptr || !hero->InitData || _detailPlayerInfo->has_playerinfo())
        return;
    const std::uint32_t id = hero->InitData->ID()->Value();
    // The first record belongs to the signed-in user, so a controlled hero with another id must
    // not open it.
    if (DetailFor(id) == _detailPlayerInfo.get())
        _detailPlayerInfo->mutable_playerinfo()->set_id(id);
}

// Zeroes everything in place and restarts the clock. The map nodes survive, so the pointer cached
// by Entry stays valid. Anyone still holding a record from MakeBattleRecord sees it emptied too.
void GameManager::ResetBattleInfo() {
    for (auto& [id, info] : _allBattleInfo) {
        info.PlayerInfo = BattleInfo{};
        if (info.SupportInfo)
            info.SupportInfo->clear();
    }
    _battleInfoBegineTime = platform::Time::time();
    ResetDetailBattleInfo(*_detailPlayerInfo);
    ResetDetailBattleInfo(*_detailVsPlayerInfo);
}

void GameManager::ResetDetailBattleInfo(DetailRecord& info) {
    if (info.has_playerinfo()) {
        auto& e = *info.mutable_playerinfo();
        // Only the counters that exist: a mutable access would create an absent one.
        if (e.has_dealtnormal())
            Zero(*e.mutable_dealtnormal());
        if (e.has_dealtskill())
            Zero(*e.mutable_dealtskill());
        if (e.has_takennormal())
            Zero(*e.mutable_takennormal());
        if (e.has_takenskill())
            Zero(*e.mutable_takenskill());
        if (e.has_healed())
            Zero(*e.mutable_healed());
    }
    // Supporter entries are removed rather than zeroed, and AddDetailSupport creates them again at
    // their next event. The hero's entry keeps its id, HP and death reason.
    info.clear_supportinfo();
}

// ---- Records ----

void GameManager::OnBattleEnd() {
    // The length of the fight since the last clear or reset: begun at 30 and ended at 95 gives 65.
    // The records copy this value, so it must be set before they are made.
    BattleInfoRecordTime = platform::Time::time() - _battleInfoBegineTime;
}

// Stamps the time and the closing HP on a record. A hero entry is filled only if it exists, and
// gets HP 0 and maximum 0 when there is no person to read from.
void GameManager::FillHp(DetailRecord& record, const Player* hero, bool withDeathReason) const {
    record.set_time(BattleInfoRecordTime);
    const Person* person = hero ? hero->person() : nullptr;
    if (record.has_playerinfo()) {
        auto& entry = *record.mutable_playerinfo();
        entry.set_hp(person ? person->HP() : 0.0f);
        entry.set_maxhp(person ? MaxHpOf(*person) : 0.0f);
        if (withDeathReason)
            entry.set_deathreason(person ? static_cast<std::uint32_t>(person->deathReason)
                                         : NoHeroDeathReason);
    }
    if (hero == nullptr)
        return;
    for (const auto& slot : hero->Supports()) {
        const PlayerSupport* support = slot.Get();
        if (support == nullptr || !support->CfgData() || support->person() == nullptr)
            continue;
        // A supporter without any booked event has no entry and is left out of the record, not
        // added here.
        if (auto* entry = FindSupport(record, support->CfgData()->ID())) {
            entry->set_hp(support->person()->HP());
            entry->set_maxhp(MaxHpOf(*support->person()));
        }
    }
}

// The caller shares the live record and does not get a copy: events booked later still change it
// until ClearBattleInfo puts a new one in its place.
std::shared_ptr<GameManager::DetailRecord> GameManager::MakeBattleRecord() {
    FillHp(*_detailPlayerInfo, ControllPlayer_, true);
    _detailPlayerInfo->set_combatpoint(UserData::Instance().CombatPoint()->Value());
    LogRecord("record", *_detailPlayerInfo);
    return _detailPlayerInfo;
}

std::shared_ptr<GameManager::DetailRecord> GameManager::MakeBattleRecordVs() {
    FillHp(*_detailVsPlayerInfo, VSPlayer, false);
    LogRecord("record-vs", *_detailVsPlayerInfo);
    return _detailVsPlayerInfo;
}

void GameManager::RecordVsTotalHurt(const Person* person) {
    if (person == nullptr)
        return;
    auto& entry = *_detailVsPlayerInfo->mutable_playerinfo();
    // Replaces the total with the person's own TotalHurt instead of adding to it, so repeated
    // calls do not pile up. The counter's count stays as it was.
    entry.mutable_takennormal()->set_totalvalue(person->TotalHurt);
    entry.set_deathreason(static_cast<std::uint32_t>(person->deathReason));
}

}  // namespace Orvex::Data
