/*
 * Carries calls from the player state to the areas above it, or answers them from the player's own
 * data. A caller takes the target object from Current(), which is the installed replacement or
 * else a shared base object whose methods are the ones defined here. Many of these forward to a
 * function or guild object kept in a static slot that the owning area fills through an Install
 * call. When the slot is empty, or the method has nothing to forward to, NotInstalled logs the
 * name and the call is dropped with a neutral answer. Slots are read at the moment of the call, so
 * an area must install before the first push it wants to hear. Table reads, gem red points and the
 * state sinks work without installation.
 */
#include "state/updates/StateTargets.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/ActivityShopTable.h"
#include "data/activities/ActivityTimeText.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/activities/SignInRewardTables.h"
#include "data/core/CharacterDataTables.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/TicketConfigTable.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "state/model/UserData.h"
#include "state/updates/IGuildTargets.h"
#include "state/updates/RaidTargets.h"
#include "state/sinks/UserDataActivitySink.h"
#include "state/sinks/UserDataGuildSink.h"
#include "state/sinks/UserDataShopSink.h"
#include "state/updates/ChargeHandlers.h"

namespace Orvex::Data {
namespace {

// Null until Install runs. A function-local static is built on first use, so an area may install
// during its own static start-up without depending on the order in which source files are
// initialised.
std::shared_ptr<StateTargets>& Installed() {
    static std::shared_ptr<StateTargets> installed;
    return installed;
}

// Held apart from the replaceable targets, so installing or removing a StateTargets object leaves
// the guild area connected.
std::shared_ptr<IGuildTargets>& InstalledGuild() {
    static std::shared_ptr<IGuildTargets> guild;
    return guild;
}

// The two functions inside may be empty independently; each method tests just the one it calls.
StateTargets::FriendPushes& InstalledFriendPushes() {
    static StateTargets::FriendPushes pushes;
    return pushes;
}

StateTargets::CarnivalCheck& InstalledCarnivalCheck() {
    static StateTargets::CarnivalCheck check;
    return check;
}

StateTargets::GuideRecords& InstalledGuideRecords() {
    static StateTargets::GuideRecords records;
    return records;
}

StateTargets::ArtifactUnlock& InstalledArtifactUnlock() {
    static StateTargets::ArtifactUnlock unlock;
    return unlock;
}

StateTargets::RuneResearchFinish& InstalledRuneResearchFinish() {
    static StateTargets::RuneResearchFinish finish;
    return finish;
}

RaidTargets& InstalledRaid() {
    static RaidTargets raid;
    return raid;
}

// A slot of its own beside the raid slot, because RaidTargets::Install overwrites its whole struct
// and would otherwise drop this handler.
std::function<void(const Message::GuildRaidMsg&)>& InstalledGuildRaid() {
    static std::function<void(const Message::GuildRaidMsg&)> update;
    return update;
}

StateTargets::UnlockWatchers& InstalledWatchers() {
    static StateTargets::UnlockWatchers watchers;
    return watchers;
}

// The published table, else none, logged once per table.
template <class Table>
std::shared_ptr<const Table> Published() {
    // Held as a shared pointer and handed on as one, so a caller keeps the table alive while it
    // walks the contents or uses an entry pointer found in them.
    auto table = Table::Instance();
    if (!table) {
        // A static in a function template exists once per Table type, so a missing charge table
        // does not silence the message for a missing ticket table.
        static bool logged = false;
        // The exchange returns the old value and stores true: the first miss gets false and logs,
        // the second gets true and stays quiet. The flag is not reset when the table is loaded
        // later.
        if (!std::exchange(logged, true))
            Flint::FlintLog::LogWarning("StateTargets: the " + Table::TableName() +
                                        " table is not loaded");
    }
    return table;
}

}  // namespace

void StateTargets::NotInstalled(std::string_view name) {
    // The transparent comparison lets contains look up the view without building a string; a copy
    // is stored only for a new name, as the view need not outlive the call. The key is the text
    // and not the method: SetGuildName and CurrentGuildId both pass "GameManager.GuildInfo", so
    // whichever runs first logs and the other is silent.
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(name))
        return;
    logged.emplace(name);
    Flint::FlintLog::LogWarning(std::string("StateTargets: ") + std::string(name) +
                                " is not installed");
}

void StateTargets::SetNewMail(bool) {
    NotInstalled("GameManager.IsNewMail");
}
void StateTargets::SetCaptureLogMask(std::uint32_t) {
    NotInstalled("AppManager.CaptureLogMask");
}
platform::rx::Observable<std::pair<bool, bool>> StateTargets::NewMail() {
    // Throws in place of NotInstalled, so nothing is logged and each call throws again. A
    // subscriber must run after the targets are installed or handle the exception.
    throw std::logic_error("GameManager.IsNewMail is not installed");
}
bool StateTargets::HasCurrentGuild() {
    // False has two meanings for the caller: the guild area says there is no current guild, or no
    // guild area is installed. Only the second one logs.
    if (IGuildTargets* guild = Guild())
        return guild->HasCurrentGuild();
    NotInstalled("GameManager.GuildInfo");
    return false;
}
void StateTargets::SetGuildActive(std::uint32_t active, std::uint32_t leftActive) {
    if (IGuildTargets* guild = Guild())
        return guild->SetGuildActive(active, leftActive);
    NotInstalled("GameManager.GuildInfo");
}
void StateTargets::SetGuildName(const std::string& name) {
    if (IGuildTargets* guild = Guild())
        return guild->SetGuildName(name);
    NotInstalled("GameManager.GuildInfo");
}

void StateTargets::LogUseGold(std::int64_t) {
    NotInstalled("GameLogManager.LogUseGold");
}
void StateTargets::LogGetGold(std::int64_t) {
    NotInstalled("GameLogManager.LogGetGold");
}
void StateTargets::TDGetReward(const std::string&, std::int64_t) {
    NotInstalled("GameLogManager.TDGetReward");
}
bool StateTargets::CanPopBattlePointChange() {
    NotInstalled("GameManager.canPopBattlePointChange");
    // With false, a caller that asks first holds its reward lists back until real targets are
    // installed.
    return false;
}
void StateTargets::PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>&,
                             std::int32_t) {
    NotInstalled("KZExtensions.PopReward");
}
void StateTargets::PopRewardLists(const std::vector<ItemProto>*, const std::vector<SupporterProto>*,
                                  const std::vector<SuperfluousSupporterProto>*,
                                  const std::vector<SupporterArtifactProto>*,
                                  const std::vector<FashionProto>*, std::int32_t) {
    NotInstalled("KZExtensions.PopReward");
}
void StateTargets::PopRewardBox(std::uint32_t, std::int64_t) {
    NotInstalled("PopRewardBox");
}
void StateTargets::RecalculateAllGemRedPoint() {
    // Needs no installed area: the work is done on the signed-in player's store directly.
    UserData::Instance().RecalculateAllGemRedPoint();
}

void StateTargets::FinishRuneResearch(std::uint32_t runeId, std::function<void()> done) {
    // An empty std::function tests false, which is how a slot that was never filled, or was
    // cleared with an empty one, is told apart. In that case `done` is destroyed without being
    // run, so a caller must not count on it for work that has to happen.
    if (const auto& finish = InstalledRuneResearchFinish())
        return finish(runeId, std::move(done));
    NotInstalled("the hero area's FinishRuneResearch");
}
// Neither the text nor the confirm callback is used here; the callback does not run.
void StateTargets::ShowNetConnectionFailed(const std::string&, std::function<void()>) {
    NotInstalled("WhetherMenu.ShowNetConnectionFailed");
}
void StateTargets::Logout() {
    NotInstalled("AppManager.Logout");
}
void StateTargets::AddLocalNotification(const std::string&, const std::string&, platform::DateTime,
                                        bool) {
    NotInstalled("NotificationManager.AddLocalNotification");
}

void StateTargets::ClearCurrentGuild() {
    if (IGuildTargets* guild = Guild())
        return guild->ClearCurrentGuild();
    NotInstalled("GameManager.GuildInfo");
}
void StateTargets::PopFloatingBar(const std::string&) {
    NotInstalled("KZExtensions.PopFloatingBar");
}
void StateTargets::PopFloatingTitleBar(const std::string&, const std::string&) {
    NotInstalled("KZExtensions.PopFloatingTitleBar");
}
void StateTargets::KickoutGuildMsgConfirm(std::function<void()> onSuccess) {
    // The callback is moved on only when there is a guild area to take it. Without one it is
    // dropped and the success step does not follow.
    if (IGuildTargets* guild = Guild())
        return guild->KickoutGuildMsgConfirm(std::move(onSuccess));
    NotInstalled("the guild targets (IGuildTargets.KickoutGuildMsgConfirm)");
}
std::int32_t StateTargets::TicketMaxTimes(std::int32_t ticketType) {
    const auto table = Published<Config::TicketConfigTable>();
    // The number is cast to the enum unchecked, so a type without a row reaches the table as it is
    // and the table decides what happens.
    return table ? table->GetMaxTimes(UserData::Instance(),
                                      static_cast<Config::TicketType>(ticketType))
                 : 0;
}
std::optional<std::int32_t> StateTargets::ActivityShopFirstTurn(std::uint32_t key) {
    // The table is fetched only as a gate: it logs the missing table and stops before the lookup,
    // which goes through CharacterDataTables instead.
    if (!Published<Config::ActivityShopTable>())
        return std::nullopt;
    const auto first = CharacterDataTables::Current().GetActivityShopFirstTurn(key);
    // The optional type is spelled out because a plain integer and nullopt have no common type for
    // the conditional. The turn number is copied out, so the result does not depend on the row
    // afterwards.
    return first ? std::optional<std::int32_t>(first->Turn) : std::nullopt;
}

void StateTargets::GroupRaidCheckRoom() {
    if (const auto& check = InstalledRaid().GroupRaidCheckRoom)
        return check();
    NotInstalled("OXTCPManager.GroupRaidCheckRoom");
}
// Replaces all raid entries at once. An entry left empty in the argument clears the one installed
// earlier, so an area must pass its full set each time.
void RaidTargets::Install(RaidTargets raid) {
    InstalledRaid() = std::move(raid);
}
void RaidTargets::InstallGuildRaid(std::function<void(const Message::GuildRaidMsg&)> update) {
    InstalledGuildRaid() = std::move(update);
}
bool StateTargets::IsGuideFinishedByGuideManager(std::uint32_t id) {
    if (const auto& finished = InstalledGuideRecords().IsFinished)
        return finished(id);
    NotInstalled("GuideManager2.isGuideFinished");
    // A guide counts as finished when nobody can tell, so callers do not wait for one that no
    // manager would run. This is the opposite of the false that HasCurrentGuild and InTutorialMode
    // answer.
    return true;
}
void StateTargets::ForceMarkGuideFinish(std::uint32_t id) {
    // Tested apart from IsFinished, so records with only one of the two functions filled still
    // serve that one.
    if (const auto& mark = InstalledGuideRecords().ForceMarkFinish) {
        mark(id);
        return;
    }
    NotInstalled("the guide records (GuideRecords.ForceMarkFinish)");
}
void StateTargets::InstallGuild(std::shared_ptr<IGuildTargets> guild) {
    InstalledGuild() = std::move(guild);
}
// The pointer is borrowed from the shared pointer in the slot and may be null. InstallGuild can
// release the object behind it, so fetch it anew for each call and do not store it.
IGuildTargets* StateTargets::Guild() {
    return InstalledGuild().get();
}

void StateTargets::InstallGuideRecords(GuideRecords records) {
    InstalledGuideRecords() = std::move(records);
}
// False can come only from the installed watchers, for a kind they do not know. Without watchers
// the answer is true, so a caller cannot take true as proof that watching has started.
bool StateTargets::WatchUnlockCondition(UserData& user, std::uint32_t kind,
                                        const std::vector<std::uint32_t>& ids) {
    if (const UnlockWatchers& watchers = InstalledWatchers())
        return watchers(user, kind, ids);
    NotInstalled("unlock watchers");
    return true;
}
void StateTargets::InstallUnlockWatchers(UnlockWatchers watchers) {
    InstalledWatchers() = std::move(watchers);
}
void StateTargets::InstallRuneResearchFinish(RuneResearchFinish finish) {
    InstalledRuneResearchFinish() = std::move(finish);
}
void StateTargets::BeginUnlockArtifact() {
    if (const auto& begin = InstalledArtifactUnlock().Begin)
        return begin();
    NotInstalled("the artifacts' BeginUnlockArtifact");
}
void StateTargets::UnlockArtifact(std::uint32_t id) {
    // The installed function receives an empty `answered` here and must test it before use, since
    // calling an empty std::function throws std::bad_function_call.
    if (const auto& unlock = InstalledArtifactUnlock().Unlock)
        return unlock(id, {});
    NotInstalled("the artifacts' UnlockArtifact");
}
// Shares the Unlock entry with UnlockArtifact and differs only in passing the callback. With no
// entry installed, `answered` hears neither true nor false.
void StateTargets::UnlockArtifactAnswered(std::uint32_t id, std::function<void(bool)> answered) {
    if (const auto& unlock = InstalledArtifactUnlock().Unlock)
        return unlock(id, std::move(answered));
    NotInstalled("the artifacts' UnlockArtifactAnswered");
}
void StateTargets::InstallArtifactUnlock(ArtifactUnlock unlock) {
    InstalledArtifactUnlock() = std::move(unlock);
}
bool StateTargets::InTutorialMode() {
    NotInstalled("GameManager.CurrentMode");
    return false;
}
void StateTargets::UpdateRole(const platform::sdk::RoleInfo&) {
    NotInstalled("SDKEventHandler.UpdateRole");
}
void StateTargets::SetAccountLevel(std::int32_t) {
    NotInstalled("GameLogManager.SetAccountLevel");
}
// Gives one row for each filled table entry. For example, a row with start day text "3", end day
// text "10" and five rewards becomes {3, 10, 5}. A day text that cannot be read throws out of the
// whole call, so no partial list is returned.
std::vector<StateTargets::PointActivityRow> StateTargets::ActivityPointRows() {
    const auto table = Published<Config::ActivityPointTable>();
    std::vector<PointActivityRow> rows;
    if (!table)
        return rows;
    for (const auto& entry : table->Contents()) {
        // Empty entries are skipped, so a position in the result is not a table index once a gap
        // has occurred.
        if (!entry.has_value())
            continue;
        const Config::ActivityPointConfig& row = entry.value();
        rows.push_back({Config::ActivityTimeText::ReadDayCount(row.starttime()),
                        Config::ActivityTimeText::ReadDayCount(row.endtime()), row.rewards_size()});
    }
    return rows;
}
std::vector<StateTargets::ConsumeActivityRow> StateTargets::ActivityConsumeRows() {
    const auto table = Published<Config::ActivityConsumeTable>();
    std::vector<ConsumeActivityRow> rows;
    if (!table)
        return rows;
    // Skips empty entries like the point rows, but copies the two times as text and leaves their
    // reading to the caller, so a malformed date does not fail here.
    for (const auto& entry : table->Contents()) {
        if (entry.has_value())
            rows.push_back(
                {entry.value().starttime(), entry.value().endtime(), entry.value().rewards_size()});
    }
    return rows;
}
std::vector<std::int32_t> StateTargets::BeginnerActivityRewardCounts() {
    const auto table = Published<Config::GameStartActivityPointTable>();
    std::vector<std::int32_t> counts;
    if (!table)
        return counts;
    // One count is added per entry in table order and none is skipped, unlike the two row lists
    // above.
    for (const auto& entry : table->Contents())
        counts.push_back(entry.value().reward_size());
    return counts;
}

std::int32_t StateTargets::DailyLoginEntryCount() {
    const auto table = Published<Config::DailyLoginTable>();
    return table ? static_cast<std::int32_t>(table->Contents().size()) : 0;
}
std::int32_t StateTargets::CarnivalEntryCount(std::int32_t day) {
    const auto table = Published<Config::FestivalRewardTable>();
    // The entry points into the table, which the local shared pointer keeps alive until the
    // return. A missing table and a day without a row both end as null and so as 0; only the
    // missing table logs.
    const auto* entry = table ? table->Contents().Find(day) : nullptr;
    return entry ? entry->value().festival_size() : 0;
}
void StateTargets::InstallCarnivalCheck(CarnivalCheck check) {
    InstalledCarnivalCheck() = std::move(check);
}
bool StateTargets::IsCarnivalTaskComplete(std::int32_t day, std::int32_t index) {
    if (const CarnivalCheck& check = InstalledCarnivalCheck())
        return check(day, index);
    NotInstalled("ActivitySevenDaysCarnivalLogic.IsTaskComplete");
    // Until the check is installed no carnival entry counts as done.
    return false;
}

void StateTargets::ReceiveAnnouncement(std::uint8_t, const Message::AnnouncementMsg&) {
    NotInstalled("OXTCPManager.ReceiveAnnouncement");
}
void StateTargets::UpdateInteraction(const FriendInteractionProto& proto) {
    if (const auto& add = InstalledFriendPushes().AddInteraction)
        return add(proto);
    NotInstalled("friend pushes (UpdateInteraction)");
}
void StateTargets::UpdateGuildInfo(const GuildProto& proto) {
    if (IGuildTargets* guild = Guild())
        return guild->UpdateGuildInfo(proto);
    NotInstalled("OXTCPManager.UpdateGuildInfo");
}
void StateTargets::LogJoinGuild(const std::string&, const std::string&, const std::string&) {
    NotInstalled("GameLogManager.LogJoinGuild");
}
void StateTargets::LogLeaveGuild(const std::string&, const std::string&, const std::string&) {
    NotInstalled("GameLogManager.LogLeaveGuild");
}
std::uint32_t StateTargets::CurrentGuildId() {
    if (IGuildTargets* guild = Guild())
        return guild->CurrentGuildId();
    NotInstalled("GameManager.GuildInfo");
    // The 0 stands for having no guild area, so callers should not use it as a real guild id.
    return 0;
}
bool StateTargets::CurrentGuildHasRaid() {
    if (IGuildTargets* guild = Guild())
        return guild->CurrentGuildHasRaid();
    NotInstalled("GameManager.GuildInfo");
    return false;
}
std::string StateTargets::CurrentGuildName() {
    if (IGuildTargets* guild = Guild())
        return guild->CurrentGuildName();
    NotInstalled("GameManager.GuildInfo");
    // An empty name, like the id of 0, is what a caller sees without a guild area.
    return {};
}
void StateTargets::RemoveGuildMembers(const std::vector<std::uint32_t>& ids) {
    if (IGuildTargets* guild = Guild())
        return guild->RemoveGuildMembers(ids);
    NotInstalled("GameManager.GuildInfo");
}
std::vector<std::uint32_t> StateTargets::GuildViceOwners() {
    if (IGuildTargets* guild = Guild())
        return guild->GuildViceOwners();
    NotInstalled("GameManager.GuildInfo");
    // An empty list can also be the guild area's real answer; HasCurrentGuild or Guild() has to be
    // asked to tell them apart.
    return {};
}
void StateTargets::SetGuildViceOwners(const std::vector<std::uint32_t>& ids) {
    if (IGuildTargets* guild = Guild())
        return guild->SetGuildViceOwners(ids);
    NotInstalled("GameManager.GuildInfo");
}
void StateTargets::SetGuildOwner(std::uint32_t owner) {
    if (IGuildTargets* guild = Guild())
        return guild->SetGuildOwner(owner);
    NotInstalled("GameManager.GuildInfo");
}
void StateTargets::SetGuildTempOwner(std::uint32_t owner, std::uint32_t tempOwner) {
    if (IGuildTargets* guild = Guild())
        return guild->SetGuildTempOwner(owner, tempOwner);
    NotInstalled("GameManager.GuildInfo");
}
void StateTargets::GuildPromote(const GuildRaidChestProto& proto) {
    if (IGuildTargets* guild = Guild())
        return guild->GuildPromote(proto);
    NotInstalled("GuildInfo.Promote");
}
void StateTargets::MarkGuildApplicationProcessed(std::uint32_t guildId, std::int32_t result) {
    if (IGuildTargets* guild = Guild())
        return guild->MarkGuildApplicationProcessed(guildId, result);
    NotInstalled("GuildData.MarkProcessed");
}
void StateTargets::ShowDebugInfo(const std::string&) {
    NotInstalled("ShowDebugInfo.ExeMethod");
}
void StateTargets::StartHotUpdateCheck() {
    NotInstalled("QDHotUpdateManager.StartCheck");
}
void StateTargets::ReceiveWorldBoss(const Message::WorldBossMsg& msg) {
    // World boss messages, the room check and the group room share one raid struct but are tested
    // one by one, so a raid area that fills only some of them still gets those.
    if (const auto& receive = InstalledRaid().ReceiveWorldBoss)
        return receive(msg);
    NotInstalled("WorldBossManager.ReceiveMessage");
}
// Returned as a non-const reference to the one shared object: the charge code assigns its entries
// directly, and the callbacks below look them up at each call. A handler assigned later therefore
// takes effect from the next push.
ChargeHandlers& ChargeHandlers::Current() {
    static ChargeHandlers handlers;
    return handlers;
}

void StateTargets::MonthCardCallback(const Message::CommonMsgWithParamList& msg) {
    if (const auto& handler = ChargeHandlers::Current().MonthCard)
        handler(msg);
    else
        NotInstalled("the charge handlers (ChargeHandlers.MonthCard)");
}
void StateTargets::SeasonCardCallback(const Message::CommonMsgWithParamList& msg) {
    if (const auto& handler = ChargeHandlers::Current().SeasonCard)
        handler(msg);
    else
        NotInstalled("the charge handlers (ChargeHandlers.SeasonCard)");
}
void StateTargets::OnChargeSuccess(const std::string&, const std::string&, std::int32_t,
                                   const std::string&, std::int32_t, const std::string&,
                                   std::int32_t) {
    NotInstalled("GameLogManager.OnChargeSuccess");
}
void StateTargets::MonthSuccess() {
    NotInstalled("GameLogManager.MonthSuccess");
}
void StateTargets::LogFreeMonthCard() {
    NotInstalled("GameLogManager.LogFreeMonthCard");
}
void StateTargets::BecomeMonth() {
    NotInstalled("GameLogManager.BecomeMonth");
}
std::optional<std::int32_t> StateTargets::ChargePrice(std::uint32_t chargeId) {
    const auto table = Published<Config::ChargeTable>();
    // Looks up only when the table is there. An entry priced 0 yields an optional holding 0, which
    // differs from none, so callers must test for a value and not for a non-zero price.
    const auto* entry = table ? table->Contents().Find(chargeId) : nullptr;
    return entry ? std::optional<std::int32_t>(entry->value().price()) : std::nullopt;
}

// The sink is a static built on the first call and shared by all StateTargets objects that do not
// override this method. The pointer is never null and stays owned here, so callers must not delete
// it; the activity and guild sinks follow the same rule.
IShopStateSink* StateTargets::ShopSink() {
    static UserDataShopSink store;
    return &store;
}
IActivityStateSink* StateTargets::ActivitySink() {
    static UserDataActivitySink store;
    return &store;
}
IGuildStateSink* StateTargets::GuildSink() {
    static UserDataGuildSink store;
    return &store;
}
void StateTargets::RequestGuildMembers(const std::vector<std::uint32_t>& ids) {
    if (IGuildTargets* guild = Guild())
        return guild->RequestGuildMembers(ids);
    NotInstalled("the guild targets (IGuildTargets.RequestGuildMembers)");
}
GroupRoomRules* StateTargets::GroupRoom() {
    // The installed function is asked on each call, so the room is not remembered here. Callers
    // have to test the result, as null is the answer without a raid area.
    if (const auto& room = InstalledRaid().GroupRoom)
        return room();
    NotInstalled("group room");
    return nullptr;
}
void StateTargets::ChangeFriendRelation(const Message::FriendMsg& msg) {
    if (const auto& change = InstalledFriendPushes().ChangeRelation)
        return change(msg);
    NotInstalled("friend pushes (ChangeFriendRelation)");
}
void StateTargets::InstallFriendPushes(FriendPushes pushes) {
    InstalledFriendPushes() = std::move(pushes);
}
void StateTargets::UpdateRaidInfo(const Message::GuildRaidMsg& msg) {
    // Reads the slot filled by RaidTargets::InstallGuildRaid, not the raid struct or the guild
    // object, so this push can be missing while the other guild calls work.
    if (const auto& update = InstalledGuildRaid())
        return update(msg);
    NotInstalled("OXTCPManager.UpdateRaidInfo");
}
void StateTargets::GuildChestPush(std::uint8_t command,
                                  const Message::GuildRaidChestApplyMsg& msg) {
    if (IGuildTargets* guild = Guild())
        return guild->GuildChestPush(command, msg);
    NotInstalled("guild chest");
}
void StateTargets::Charge21Callback(const Message::MailRewardMsg& msg) {
    // The entry behind this callback is named NoviceGift; a handler stored under GiftCharge serves
    // GiftChargeCallBack and is not reached from here.
    if (const auto& handler = ChargeHandlers::Current().NoviceGift)
        handler(msg);
    else
        NotInstalled("the charge handlers (ChargeHandlers.NoviceGift)");
}
void StateTargets::GiftChargeCallBack(const Message::MailRewardMsg& msg) {
    if (const auto& handler = ChargeHandlers::Current().GiftCharge)
        handler(msg);
    else
        NotInstalled("the charge handlers (ChargeHandlers.GiftCharge)");
}

StateTargets& StateTargets::Current() {
    static StateTargets standIns;
    // The fallback is a plain StateTargets object, so there is always something to call and
    // removing the installed targets with a null pointer brings these defaults back. Do not keep
    // the reference across an Install, which may destroy the object it refers to.
    return Installed() ? *Installed() : standIns;
}

void StateTargets::Install(std::shared_ptr<StateTargets> targets) {
    // Swaps only the object whose virtual methods are called. The guild, raid, guide, artifact and
    // other slots stay filled, and an installed object reaches them only through methods it does
    // not override.
    Installed() = std::move(targets);
}

// Each row gives an area name, a condition and the methods it covers. The condition repeats the
// test those methods make on their slot; false marks methods that here only log or throw, and true
// those the player state answers itself. When a method moves to another slot, its row must move
// too, or the table will report the wrong state. HasCurrentGuild and ClearCurrentGuild stand under
// battle/flow although the guild object answers them.
ORVEX_SEAM_METHODS(
    StateTargets, StateTargets::Current(),
    ("app", false, SetCaptureLogMask, LogUseGold, LogGetGold, TDGetReward, PopReward,
     PopRewardLists, PopRewardBox, ShowNetConnectionFailed, Logout, AddLocalNotification,
     PopFloatingBar, PopFloatingTitleBar, UpdateRole, SetAccountLevel, ReceiveAnnouncement,
     LogJoinGuild, LogLeaveGuild, ShowDebugInfo, StartHotUpdateCheck, OnChargeSuccess, MonthSuccess,
     LogFreeMonthCard, BecomeMonth),
    ("friends", InstalledFriendPushes().ChangeRelation, ChangeFriendRelation),
    ("friends", InstalledFriendPushes().AddInteraction, UpdateInteraction),
    ("battle/flow", false, SetNewMail, NewMail, CanPopBattlePointChange, InTutorialMode),
    ("battle/flow", StateTargets::Guild() != nullptr, HasCurrentGuild, ClearCurrentGuild),
    ("guild", StateTargets::Guild() != nullptr, SetGuildActive, SetGuildName,
     KickoutGuildMsgConfirm, UpdateGuildInfo, CurrentGuildId, CurrentGuildHasRaid, CurrentGuildName,
     RemoveGuildMembers, GuildViceOwners, SetGuildViceOwners, SetGuildOwner, SetGuildTempOwner,
     GuildPromote, MarkGuildApplicationProcessed, RequestGuildMembers, GuildChestPush),
    ("guild", InstalledGuildRaid(), UpdateRaidInfo),
    ("raid", InstalledRaid().GroupRaidCheckRoom, GroupRaidCheckRoom),
    ("raid", InstalledRaid().GroupRoom, GroupRoom),
    ("raid", InstalledRaid().ReceiveWorldBoss, ReceiveWorldBoss),
    ("artifacts", InstalledArtifactUnlock().Begin, BeginUnlockArtifact),
    ("artifacts", InstalledArtifactUnlock().Unlock, UnlockArtifact, UnlockArtifactAnswered),
    ("hero", InstalledRuneResearchFinish(), FinishRuneResearch),
    ("guide", InstalledGuideRecords().IsFinished, IsGuideFinishedByGuideManager),
    ("guide", InstalledGuideRecords().ForceMarkFinish, ForceMarkGuideFinish),
    ("guide", InstalledWatchers(), WatchUnlockCondition),
    ("activities", InstalledCarnivalCheck(), IsCarnivalTaskComplete),
    ("shop/charge", ChargeHandlers::Current().MonthCard, MonthCardCallback),
    ("shop/charge", ChargeHandlers::Current().SeasonCard, SeasonCardCallback),
    ("shop/charge", ChargeHandlers::Current().NoviceGift, Charge21Callback),
    ("shop/charge", ChargeHandlers::Current().GiftCharge, GiftChargeCallBack),
    // The player state's own answers, which tests replace.
    ("state", true, RecalculateAllGemRedPoint, TicketMaxTimes, ActivityShopFirstTurn,
     ActivityPointRows, ActivityConsumeRows, BeginnerActivityRewardCounts, DailyLoginEntryCount,
     CarnivalEntryCount, ChargePrice, ShopSink, ActivitySink, GuildSink));
// The slots are listed by entry name, in two areas. The four shop/charge entries are the ones the
// callbacks above look up, so renaming one means changing both places.
ORVEX_SEAM_SLOTS(ChargeHandlers, ChargeHandlers::Current(),
                 ("shop/charge", MonthCard, SeasonCard, GiftCharge, NoviceGift),
                 ("shop/market", MarketChargeSuccess, MarketGiftSuccess));

}  // namespace Orvex::Data
