// The idle battle's requests with their reply appliers. Each applier writes the reply into the
// signed-in player's state, then the caller's callback runs.
#include "battle/idle/IdleRequests.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/BattleHudTargets.h"
#include "data/activities/ActivityPointType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemSource.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "state/records/TaskData.h"
#include "state/sinks/StoreAppliers.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "state/updates/RewardAppliers.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::Data::IdleRequests {
namespace {

using Config::ConfigsExtensions;
using Config::CustomHeroTaskType;
using Data::UserData;
using Flint::FlintLog;
using Flint::FlintLogType;
using Message::ResponseMsg;
using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestException;
using Net::RestRequest;

constexpr auto kRefusalLog = FlintLogType::RPC | FlintLogType::HighPriority;
constexpr const char* kFloorDiff = "FloorDiff";
constexpr std::uint32_t kDiamondId = 100003;
constexpr int kEnterRankText = 10205;     // "您已进入{0}层英雄榜"
constexpr int kPurchaseFailText = 10208;  // "购买失败"
constexpr int kDrugFailText = 10209;      // "使用瞬移药水失败"
// The smallest positive float. ApplyOffline compares against it, so an experience value that is a
// non-zero float never passes as zero.
constexpr double kSmallestFloat = 1.401298464324817e-45;

UserData& Player() {
    return UserData::Instance();
}

// A missing task or activity table skips that refresh: the reply is applied and the cycle ends.
bool Holds(const char* what, const std::function<bool()>& test) {
    // An exception counts as the answer false. The request rules also use this to run whole
    // appliers and ignore the answer; writes made before the exception stay in place.
    try {
        return test();
    } catch (const std::exception& error) {
        FlintLog::LogError(std::string(what) + " skipped: " + error.what());
        return false;
    }
}
bool HeroTask(CustomHeroTaskType type, std::int32_t param = 0) {
    return Holds("hero-task refresh", [&] {
        // A lookup that throws reads as "no refresh", so the caller moves on to its next test.
        return ConfigsExtensions::ShouldUpdateHeroTask(0, static_cast<std::int32_t>(type), param);
    });
}
bool ActivityPoints(Config::ActivityPointType type) {
    return Holds("activity-point refresh", [&] {
        return ConfigsExtensions::ShouldUpdateActivityPoint(static_cast<std::int32_t>(type));
    });
}
// Stops at the first type that holds, so later types are not looked up.
bool AnyHeroTask(std::initializer_list<CustomHeroTaskType> types) {
    for (CustomHeroTaskType type : types) {
        if (HeroTask(type))
            return true;
    }
    return false;
}
// Uses the player's current level, so it must run after the reply's level has been written; before
// that it would test the old level.
bool UpgradeTask() {
    return HeroTask(CustomHeroTaskType::Upgrade,
                    static_cast<std::int32_t>(Player().CurrentLevel()->Value()));
}
bool DefeatTask() {
    return AnyHeroTask({CustomHeroTaskType::DefeatFire, CustomHeroTaskType::DefeatWater,
                        CustomHeroTaskType::DefeatWood, CustomHeroTaskType::DefeatLight,
                        CustomHeroTaskType::DefeatDark});
}

// The caller must read `floorBefore` before it applies the reply. The floor has to rise: from 30,
// a reply with floor 30 does nothing, while 31 goes on to the activity test.
void RefreshUlmarchPointsAbove(std::uint32_t floorBefore) {
    const auto type = static_cast<std::int32_t>(Config::ActivityPointType::Ulmarch);
    if (Player().Floor()->Value() > floorBefore &&
        ActivityPoints(Config::ActivityPointType::Ulmarch))
        Data::UserDataServices::Current().RefreshActivityPointState(type);
}

// The numbers come from the player's state, not from the reply, so this belongs after the writes.
// For a floor difference it therefore logs the new floor with the gold and experience the player
// already had.
void LogReplyApplied(const char* kind, const ResponseMsg& reply) {
    Data::BattleEventLog::Add(
        kind, {reply.message()},
        {static_cast<double>(Player().Gold()->Value()), Player().Exp()->Value(),
         static_cast<double>(Player().Floor()->Value())});
    (void)reply;
}

// `queued` is true for chests from a battle report and false for those from the offline and
// fast-battle replies.
void ApplyChests(const ResponseMsg& reply, bool queued) {
    for (const auto& chest : reply.blesschests())
        Data::StoreAppliers::SetLocalChestData(chest, queued);
}

template <class Callback, class... Args>
void Notify(const Callback& callback, const Args&... args) {
    // Callbacks are optional; calling an empty std::function would throw std::bad_function_call.
    if (callback)
        callback(args...);
}

// The form of the offline and fast-battle requests: the idle settings of now.
template <class T>
void AddIdleSettings(RestRequest<T>& request) {
    Data::LocalSettings& settings = Data::LocalSettings::Instance();
    request.AddParameter("smart", settings.SmartOnHook());
    request.AddParameter("autoSellSetting", settings.AutoSellFlags());
}

// The report reply: everything but a "FloorDiff" or a refusal.
void ApplyReport(const Message::BattleHookMsg& sent, const ResponseMsg& reply) {
    UserData& user = Player();
    // Taken before the reply overwrites the floor; RefreshUlmarchPointsAbove needs the old value
    // at the end.
    const std::uint32_t floorBefore = user.Floor()->Value();
    Data::Rewards::SetLocalResourceData(reply.gold(), -1, -1, -1, -1, Data::DefaultItemSource);
    user.Exp()->SetValue(reply.exp());
    user.CurrentLevel()->SetValue(reply.currentlevel());
    user.Floor()->SetValue(reply.floor());
    bool hasBoss = false, hasWonGroup = false, hasStreak = false;
    // These facts come from the report that was sent, not from the reply. A boss battle plus a
    // lost normal battle with a streak of 3 gives hasBoss and hasStreak true but hasWonGroup
    // false; a streak of 2 would not count.
    for (const auto& battle : sent.battles()) {
        hasBoss = hasBoss || battle.isboss();
        hasWonGroup = hasWonGroup || (!battle.isboss() && battle.win());
        hasStreak = hasStreak || battle.successivekill() > 2;
    }
    // The daily task moves by 1 per report, however many boss battles it holds and whether they
    // were won or lost.
    if (hasBoss)
        user.UpdateDailyTask(static_cast<std::uint32_t>(Data::TaskData::Type::Dungeon), 1);
    Data::StoreAppliers::AddEquips(&reply.equips(), true);
    if (reply.has_bossreward() && reply.bossreward().items_size() > 0)
        Data::Rewards::UpdateItems(&reply.bossreward().items(), false, Data::DefaultItemSource);
    // A supporter with id 0 is treated as no supporter at all.
    if (reply.has_supporter1() && reply.supporter1().id() != 0)
        Data::Rewards::SetLocalSupporterData(reply.supporter1().id(), &reply.supporter1());
    if (reply.blesschests_size() > 0)
        ApplyChests(reply, true);
    if (reply.herotaskitems_size() > 0)
        Data::Rewards::UpdateItems(&reply.herotaskitems(), true, Data::DefaultItemSource);
    // UpdateItems takes a repeated field, so the single item is wrapped in a temporary list. The
    // daily help count rises by 1 per reply, whatever count the item carries.
    if (reply.has_useditem()) {
        google::protobuf::RepeatedPtrField<Data::ItemProto> used;
        *used.Add() = reply.useditem();
        Data::Rewards::UpdateItems(&used, true, Data::DefaultItemSource);
        user.DailyFloorHelpCount()->SetValue(user.DailyFloorHelpCount()->Value() + 1);
    }
    bool refresh = false;
    // The first task type that holds decides alone. If KillMonster holds but no normal battle was
    // won, `refresh` stays false and the streak, level and defeat tests are not tried. Those last
    // two run after the level was written above.
    if (HeroTask(CustomHeroTaskType::KillMonster)) {
        refresh = hasWonGroup;
    } else if (HeroTask(CustomHeroTaskType::ThreeSuccessiveSkill)) {
        refresh = hasStreak;
    } else {
        refresh = UpgradeTask() || DefeatTask();
    }
    if (refresh)
        Data::SinkTargets::Current().UpdateHeroTaskProgress();
    RefreshUlmarchPointsAbove(floorBefore);
    // The text names the floor below the one in the reply, so floor 31 shows 30. The cast makes
    // the subtraction a signed 64-bit one.
    if (reply.enterrank()) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::FormatById(
            kEnterRankText, static_cast<std::int64_t>(reply.floor()) - 1));
    }
}

// Every idle reply carries the server's clock, a refusal too.
void SetClock(const ResponseMsg& reply) {
    // A reply without a time leaves the client's clock as it was.
    if (reply.has_clienttime())
        Flint::ClientTime::setTime(platform::DateTime::FromTimestamp(reply.clienttime().seconds(),
                                                                     reply.clienttime().nanos()));
}

// The accepted offline reply; `loginForm` is the awaitable form of the login, with its shorter
// hero-task test.
void ApplyOffline(const ResponseMsg& reply, bool loginForm) {
    UserData& user = Player();
    const std::uint32_t floorBefore = user.Floor()->Value();
    Data::GameManager* game = Data::GameManager::Instance();
    // Opens a span that EndTimeCannotPop closes once the rewards are in. The pointer is read once,
    // so both calls go to the same object.
    if (game != nullptr)
        game->BeginTimeCannotPop();
    Data::Rewards::SetLocalResourceData(reply.gold(), -1, -1, -1, -1, Data::DefaultItemSource);
    // This writes Level, a different field from CurrentLevel below. A reply with experience 0 and
    // level 0 sets Level to 2 and CurrentLevel to 1.
    if (std::abs(reply.exp()) < kSmallestFloat && reply.currentlevel() == 0)
        user.Level()->SetValue(2);
    user.Exp()->SetValue(reply.exp());
    // Level 0 in the reply is stored as 1, so the current level does not drop to 0 here.
    user.CurrentLevel()->SetValue(reply.currentlevel() == 0 ? 1 : reply.currentlevel());
    FlintLog::Log("设定人物等级" + std::to_string(user.CurrentLevel()->Value()), FlintLogType::Exp);
    user.SetLastReport(Flint::ClientTime::FromServer(reply.lastreport()));
    user.Floor()->SetValue(reply.floor());
    if (reply.has_supporter1() && reply.supporter1().id() != 0)
        Data::Rewards::SetLocalSupporterData(reply.supporter1().id(), &reply.supporter1());
    // Unlike the battle report, this passes on a boss reward that is present but has no items.
    if (reply.has_bossreward())
        Data::Rewards::UpdateItems(&reply.bossreward().items(), false, Data::DefaultItemSource);
    if (reply.blesschests_size() > 0)
        ApplyChests(reply, false);
    if (reply.herotaskitems_size() > 0)
        Data::Rewards::UpdateItems(&reply.herotaskitems(), true, Data::DefaultItemSource);
    Data::StoreAppliers::AddEquips(&reply.equips(), false);
    if (game != nullptr)
        game->EndTimeCannotPop();
    // There is no battle list to consult here, so a KillMonster task refreshes without asking
    // whether a group was won. The tests run left to right and stop at the first that holds; with
    // `loginForm` true the defeat types are not looked up.
    const bool refresh =
        HeroTask(CustomHeroTaskType::KillMonster) || UpgradeTask() || (!loginForm && DefeatTask());
    if (refresh)
        Data::SinkTargets::Current().UpdateHeroTaskProgress();
    // Runs after the new floor is stored, since it compares that floor with the one saved at the
    // top.
    RefreshUlmarchPointsAbove(floorBefore);
    LogReplyApplied("idle-offline", reply);
}

void ApplyFastBattle(const ResponseMsg& reply) {
    UserData& user = Player();
    // Must be read before any write below, because the amount spent is found as the difference.
    const std::int64_t diamondsBefore = user.Diamond()->Value();
    Data::Rewards::SetLocalResourceData(reply.gold(), -1, -1, -1, -1, Data::DefaultItemSource);
    if (reply.has_useditem()) {
        Data::Rewards::SetLocalItemData(reply.useditem().id(), reply.useditem().count(), true,
                                        Data::DefaultItemSource);
        // With 500 diamonds before and 450 after, `spent` is 50 and one purchase is logged.
        // Nothing is logged when another item paid or when the diamond count did not fall.
        const std::int64_t spent = diamondsBefore - user.Diamond()->Value();
        if (reply.useditem().id() == kDiamondId && spent > 0)
            App::GameLogManager::OnPurchase("快速战斗", 1, static_cast<double>(spent));
    } else {
        // The server takes the payment and names it here; without it the count cannot follow.
        FlintLog::LogError(
            "fast battle: the reply names no paying item, the payment is not applied", kRefusalLog);
    }
    user.Exp()->SetValue(reply.exp());
    // The same rule as for the offline reply: level 0 is stored as 1. It has to be written before
    // UpgradeTask reads it below.
    user.CurrentLevel()->SetValue(reply.currentlevel() == 0 ? 1 : reply.currentlevel());
    Data::StoreAppliers::AddEquips(&reply.equips(), false);
    // The three battle counts are replaced by the reply's totals, not added to, so applying the
    // same reply twice leaves them unchanged. The daily task below does move by 1 on each call.
    user.TotalFastBattleCount()->SetValue(reply.totalfastbattlecount());
    user.DailyFastBattleCount()->SetValue(reply.dailyfastbattlecount());
    user.SetFastBattleCount(reply.fastbattlecount());
    user.UpdateDailyTask(static_cast<std::uint32_t>(Data::TaskData::Type::FastFight), 1);
    // No size check is needed; an empty chest list just makes the loop do nothing.
    ApplyChests(reply, false);
    if (reply.herotaskitems_size() > 0)
        Data::Rewards::UpdateItems(&reply.herotaskitems(), true, Data::DefaultItemSource);
    // KillMonster is tested first, and the level test runs only when it does not hold. The defeat
    // types are not considered for a fast battle.
    if (HeroTask(CustomHeroTaskType::KillMonster) || UpgradeTask())
        Data::SinkTargets::Current().UpdateHeroTaskProgress();
    if (ActivityPoints(Config::ActivityPointType::FastBattle))
        Data::UserDataServices::Current().RefreshActivityPointState(
            static_cast<std::int32_t>(Config::ActivityPointType::FastBattle));
    LogReplyApplied("idle-fast-battle", reply);
}

}  // namespace

void Report(OXRestClient& rest, const Message::BattleHookMsg& report, ReplyCallback successCallback,
            std::function<void()> failedCallback, bool isInteractive) {
    RestRequest<ResponseMsg> request("CharacterData", "Sync");
    request.AddParameter("report", report);
    // The reply arrives after this function may have returned, when the caller's report can be
    // gone, so the rule keeps its own copy. Sharing it by pointer means copies of the callback do
    // not copy the whole report.
    auto sent = std::make_shared<const Message::BattleHookMsg>(report);
    CallWith<ResponseMsg>(
        rest, std::move(request),
        {.Rule =
             [sent](const ResponseMsg& reply) {
                 // Comes before the branch below, so a floor difference sets the clock too.
                 SetClock(reply);
                 // The early return means that only the floor is taken over; gold, experience,
                 // items and tasks stay as they were.
                 if (reply.message() == kFloorDiff) {
                     Player().Floor()->SetValue(reply.floor());
                     LogReplyApplied("idle-floor-diff", reply);
                     return;
                 }
                 // The server has taken the records: a local applier's fault must not send them
                 // again, and the report's line is written either way.
                 Holds("applying the battle report", [&] {
                     // Holds is used here only to catch and log an exception. It wants a bool,
                     // hence the `return true`, and its answer is ignored.
                     ApplyReport(*sent, reply);
                     return true;
                 });
                 LogReplyApplied("idle-reply", reply);
             },
         .Succeeded =
             [successCallback](const ResponseMsg& reply) { Notify(successCallback, reply); },
         .RefusalRule = SetClock,
         .Refused = [failedCallback](const ResponseMsg&) { Notify(failedCallback); }},
        isInteractive, [failedCallback](const RestException&) { Notify(failedCallback); }, nullptr,
        0);
}

void GetOfflineReward(OXRestClient& rest, ReplyCallback callback, std::function<void()> failed) {
    RestRequest<ResponseMsg> request("CharacterData", "Offline");
    AddIdleSettings(request);
    // Left empty when the caller gave no `failed`, so no wrapper around an empty function is
    // handed on. `failed` is tied to a RestException only; it is not wired to a refusal.
    OXRestClient::ErrorCallback onError;
    if (failed)
        onError = [failed = std::move(failed)](const RestException&) { failed(); };
    CallWith<ResponseMsg>(rest, std::move(request),
                          {.Rule =
                               [](const ResponseMsg& reply) {
                                   // Set outside Holds and ahead of the reward, so the clock is
                                   // right even if applying the reward throws.
                                   SetClock(reply);
                                   Holds("applying the offline reward", [&] {
                                       // False selects the longer hero-task test, the one that
                                       // includes the defeat types.
                                       ApplyOffline(reply, false);
                                       return true;
                                   });
                               },
                           .RefusalRule = SetClock,
                           .Settled = [callback = std::move(callback)](
                                          const ResponseMsg& reply) { Notify(callback, reply); }},
                          false, std::move(onError), nullptr, 0);
}

platform::Task<ResponseMsg> GetOfflineRewardAsync(OXRestClient& rest) {
    RestRequest<ResponseMsg> request("CharacterData", "Offline");
    AddIdleSettings(request);
    // A client gone while the call ran writes nothing.
    std::weak_ptr<int> alive = rest.Alive();
    // Both rules capture the weak token rather than the client, so a pending call does not prolong
    // the client's life.
    ReplyPolicy<ResponseMsg> policy{.Rule =
                                        [alive](const ResponseMsg& reply) {
                                            if (alive.expired())
                                                return;
                                            SetClock(reply);
                                            // Applied without Holds, unlike the callback form, so
                                            // an exception from the applier is not caught or
                                            // logged at this point. True selects the shorter
                                            // hero-task test.
                                            ApplyOffline(reply, true);
                                        },
                                    .RefusalRule =
                                        [alive](const ResponseMsg& reply) {
                                            if (!alive.expired())
                                                SetClock(reply);
                                        }};
    // The coroutine keeps only a reference to `rest`, so the caller must keep the client alive
    // until the call has been started.
    ResponseMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

void RequestFastBattle(OXRestClient& rest, ReplyCallback callback) {
    RestRequest<ResponseMsg> request("CharacterData", "FastBattle");
    AddIdleSettings(request);
    CallWith<ResponseMsg>(
        rest, std::move(request),
        {.Rule =
             [](const ResponseMsg& reply) {
                 Holds("applying the fast battle", [&] {
                     // An exception in here is logged by Holds and does not leave the rule. What
                     // was written up to that point, such as the payment, stays.
                     ApplyFastBattle(reply);
                     return true;
                 });
             },
         .Succeeded = [callback = std::move(callback)](
                          const ResponseMsg& reply) { Notify(callback, reply); },
         .Refused =
             [](const ResponseMsg&) {
                 // A refusal shows this text and nothing more; the caller's callback is wired to
                 // success only.
                 UI::KZExtensions::PopFloatingBar(
                     UI::TranslationManager::GetTransResultById(kPurchaseFailText));
             }});
}

void TakeDrug(OXRestClient& rest, ReplyCallback callback) {
    RestRequest<ResponseMsg> request("CharacterData", "TakeDrug");
    // Serves two paths: a refusal, and an accepted reply that names no potion. The reply parameter
    // is unused and is there to fit the refusal handler's signature.
    const auto showFailure = [](const ResponseMsg&) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kDrugFailText));
    };
    CallWith<ResponseMsg>(
        rest, std::move(request),
        {.Rule =
             [](const ResponseMsg& reply) {
                 // The rule leaves the state untouched when no item is named; the success handler
                 // makes the same test again to tell the player.
                 if (!reply.has_useditem())
                     return;
                 // The item's id and count are both taken from the reply, so the client does not
                 // work out the remaining number itself.
                 Data::Rewards::SetLocalItemData(reply.useditem().id(), reply.useditem().count(),
                                                 true, Data::DefaultItemSource);
                 Data::BattleEventLog::Add("idle-take-drug", {},
                                           {static_cast<double>(reply.useditem().count())});
             },
         .Succeeded =
             [showFailure, callback = std::move(callback)](const ResponseMsg& reply) {
                 // An accepted reply without the potion cannot be applied: a failure to the player.
                 if (!reply.has_useditem()) {
                     FlintLog::LogError("TakeDrug: no UsedItem", kRefusalLog);
                     showFailure(reply);
                     // Returning here skips the callback, so the caller does not take the reply
                     // for a used potion.
                     return;
                 }
                 Notify(callback, reply);
             },
         .Refused = showFailure});
}

void StartAutoFight() {
    // Sends no request; it only switches the setting on through the current battle HUD target.
    Data::BattleHudTargets::Current().SetSmartOnHook(true);
}

}  // namespace Orvex::Data::IdleRequests
