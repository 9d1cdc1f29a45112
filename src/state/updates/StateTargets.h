// What the player state's pushes and reward appliers call in areas above it: the mail flags and
// current guild of the game manager, the start-up manager's log capture, the analytics log, the
// reward pop-ups, and what the store mutators and post-processing call. Each entry that nobody
// installed logs its name once and drops the call (answers false). The reads of the data layer's
// tables (activity, sign-in, carnival, charge, ticket) and the gem red points are the player
// state's own by default; tests replace them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/rx/Observable.h"

namespace platform::sdk {
struct RoleInfo;
}

namespace Orvex::Message {
class AnnouncementMsg;
class CommonMsgWithParamList;
class FriendMsg;
class GuildRaidChestApplyMsg;
class GuildRaidMsg;
class MailRewardMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class FashionProto;
class FriendInteractionProto;
class GroupRoomRules;
class GuildProto;
class GuildRaidChestProto;
class IActivityStateSink;
class IGuildStateSink;
class IGuildTargets;
class IShopStateSink;
class ItemProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;
class UserData;

class StateTargets {
public:
    virtual ~StateTargets() = default;

    // GameManager.IsNewMail: the first flag (mail) or the second (system mail) set.
    virtual void SetNewMail(bool first);
    // GameManager.IsNewMail read: the pair (mail, system mail) at once, then every change; throws
    // std::logic_error until installed.
    virtual platform::rx::Observable<std::pair<bool, bool>> NewMail();
    // AppManager.CaptureLogMask.
    virtual void SetCaptureLogMask(std::uint32_t mask);
    // GameManager.GuildInfo, the current guild: false when the player has none.
    virtual bool HasCurrentGuild();
    virtual void SetGuildActive(std::uint32_t active, std::uint32_t leftActive);
    virtual void SetGuildName(const std::string& name);

    // GameLogManager.LogUseGold / LogGetGold / TDGetReward(source, previous diamonds).
    virtual void LogUseGold(std::int64_t amount);
    virtual void LogGetGold(std::int64_t amount);
    virtual void TDGetReward(const std::string& source, std::int64_t previousDiamond);
    // GameManager.canPopBattlePointChange: whether reward lists may pop up now.
    virtual bool CanPopBattlePointChange();
    // KZExtensions.PopReward: a reward list under a title text id (never called with an empty list).
    virtual void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                           std::int32_t titleId);
    // KZExtensions.PopReward's five-list form under a title text id (items, supporters, surplus
    // supporters, supporter artifacts, fashions; a null list is absent).
    virtual void PopRewardLists(const std::vector<ItemProto>* items,
                                const std::vector<SupporterProto>* supporters,
                                const std::vector<SuperfluousSupporterProto>* superfluousSupporters,
                                const std::vector<SupporterArtifactProto>* supporterArtifacts,
                                const std::vector<FashionProto>* fashions, std::int32_t titleId);
    // The box reward hint of a chest (300000) or key (300001) gain.
    virtual void PopRewardBox(std::uint32_t itemId, std::int64_t count);
    // The gem red points, after a gem is gained (UserData::RecalculateAllGemRedPoint).
    virtual void RecalculateAllGemRedPoint();

    // The hero area's rune research finish ("Library"/"FinishResearch"); `done` runs when the reply
    // arrives.
    virtual void FinishRuneResearch(std::uint32_t runeId, std::function<void()> done);
    using RuneResearchFinish =
        std::function<void(std::uint32_t runeId, std::function<void()> done)>;
    // The hero area's answer to the above (whatever targets are installed); empty keeps the
    // stand-in (logged once).
    static void InstallRuneResearchFinish(RuneResearchFinish finish);
    // WhetherMenu.ShowNetConnectionFailed with one confirm button.
    virtual void ShowNetConnectionFailed(const std::string& text, std::function<void()> onConfirm);
    // AppManager.Logout.
    virtual void Logout();
    // NotificationManager.AddLocalNotification: a reminder at `time` (client time), repeated daily
    // when `repeat`.
    virtual void AddLocalNotification(const std::string& title, const std::string& content,
                                      platform::DateTime time, bool repeat);

    // ---- Store mutators ----
    // GameManager.GuildInfo set to none (the player left the guild).
    virtual void ClearCurrentGuild();
    // KZExtensions.PopFloatingBar on the base menu group.
    virtual void PopFloatingBar(const std::string& text);
    // KZExtensions.PopFloatingTitleBar on the base menu group.
    virtual void PopFloatingTitleBar(const std::string& title, const std::string& text);
    // Guild::KickoutGuildMsgConfirm ("/Guild/KickMsgConfirm") through the installed guild targets;
    // `onSuccess` on a good reply.
    virtual void KickoutGuildMsgConfirm(std::function<void()> onSuccess);
    // TicketConfig.GetMaxTimes: the daily maximum of a ticket type for the signed-in player (-1 no
    // limit; 0 while the table is not loaded; the table's error for a type without a row).
    virtual std::int32_t TicketMaxTimes(std::int32_t ticketType);
    // The first turn of an activity shop (ActivityShop.GetBigActivityConfig): its turn number, or
    // none when the table has no row with turns for the key.
    virtual std::optional<std::int32_t> ActivityShopFirstTurn(std::uint32_t key);

    // ---- Post-processing ----
    // OXTCPManager.GroupRaidCheckRoom without a callback (socket command 40).
    virtual void GroupRaidCheckRoom();
    // GuideManager2.isGuideFinished.
    virtual bool IsGuideFinishedByGuideManager(std::uint32_t id);
    // Guide::ForceMarkGuideFinish ("Guide"/"MarkFinishedForce") through the guide records, no
    // callback.
    virtual void ForceMarkGuideFinish(std::uint32_t id);
    // The guide manager's answers to the two above (whatever targets are installed); an empty
    // entry keeps the stand-in (logged once).
    struct GuideRecords {
        std::function<bool(std::uint32_t id)> IsFinished;
        std::function<void(std::uint32_t id)> ForceMarkFinish;
    };
    static void InstallGuideRecords(GuideRecords records);
    // The unlock watcher "Property<kind>" started on the player with the system ids of that kind;
    // false when there is no watcher for the kind. The installed watchers answer (whatever targets
    // are installed); none installed: logged once, true.
    virtual bool WatchUnlockCondition(UserData& user, std::uint32_t kind,
                                      const std::vector<std::uint32_t>& ids);
    using UnlockWatchers = std::function<bool(UserData& user, std::uint32_t kind,
                                              const std::vector<std::uint32_t>& ids)>;
    // The guides' watchers; empty removes them.
    static void InstallUnlockWatchers(UnlockWatchers watchers);
    // The artifacts' unlock start ("Vault"/"BeginUnlock", not interactive).
    virtual void BeginUnlockArtifact();
    // The artifacts' unlock request of a hero artifact, without a callback.
    virtual void UnlockArtifact(std::uint32_t id);
    // The same, and `answered` hears whether the server accepted it.
    virtual void UnlockArtifactAnswered(std::uint32_t id, std::function<void(bool)> answered);
    // The artifacts' answers to the two above (whatever targets are installed); an empty entry
    // keeps the stand-in (logged once).
    struct ArtifactUnlock {
        std::function<void()> Begin;
        std::function<void(std::uint32_t id, std::function<void(bool)> answered)> Unlock;
    };
    static void InstallArtifactUnlock(ArtifactUnlock unlock);
    // GameManager's current game mode is a tutorial (Tutorial2 7 or Tutorial 8).
    virtual bool InTutorialMode();
    // SDKEventHandler.UpdateRole with the role record of the signed-in player.
    virtual void UpdateRole(const platform::sdk::RoleInfo& role);
    // GameLogManager.SetAccountLevel.
    virtual void SetAccountLevel(std::int32_t level);
    // The running windows of the point activities: the ActivityPoint rows (days after creation; a
    // day text that is no whole number throws), the ActivityConsume rows (date texts) and the
    // GameStartActivityPoint rows' reward counts; empty while a table is not loaded.
    struct PointActivityRow {
        std::int32_t StartDay = 0;
        std::int32_t EndDay = 0;
        std::int32_t RewardCount = 0;
    };
    struct ConsumeActivityRow {
        std::string StartTime;
        std::string EndTime;
        std::int32_t RewardCount = 0;
    };
    virtual std::vector<PointActivityRow> ActivityPointRows();
    virtual std::vector<ConsumeActivityRow> ActivityConsumeRows();
    virtual std::vector<std::int32_t> BeginnerActivityRewardCounts();
    // The activity tables of the login rewards: the entries of the sign-in table (DailyLogin), of a
    // carnival day (FestivalReward Contents[day].Festival; 0 for a day without a row), and whether
    // that day's entry i is done (ActivitySevenDaysCarnivalLogic.IsTaskComplete).
    virtual std::int32_t DailyLoginEntryCount();
    virtual std::int32_t CarnivalEntryCount(std::int32_t day);
    virtual bool IsCarnivalTaskComplete(std::int32_t day, std::int32_t index);
    // The carnival's completion test (whatever targets are installed); empty removes it.
    using CarnivalCheck = std::function<bool(std::int32_t day, std::int32_t index)>;
    static void InstallCarnivalCheck(CarnivalCheck check);

    // ---- Push targets ----
    // The announcements of OXTCPManager (13 list, 24 top, 25 player).
    virtual void ReceiveAnnouncement(std::uint8_t command, const Message::AnnouncementMsg& msg);
    // The friend interaction (push 16) through the installed friend pushes, and UpdateGuildInfo
    // (guild).
    virtual void UpdateInteraction(const FriendInteractionProto& proto);
    virtual void UpdateGuildInfo(const GuildProto& proto);
    // GameLogManager.LogJoinGuild / LogLeaveGuild(guild id, guild name, player id).
    virtual void LogJoinGuild(const std::string& guildId, const std::string& name,
                              const std::string& playerId);
    virtual void LogLeaveGuild(const std::string& guildId, const std::string& name,
                               const std::string& playerId);
    // The current guild (GameManager.GuildInfo): its id and name, its members and vice owners.
    virtual std::uint32_t CurrentGuildId();
    // The current guild's Raid value is there (GameManager.GuildInfo.Raid).
    virtual bool CurrentGuildHasRaid();
    virtual std::string CurrentGuildName();
    // Removes the players from the members and the vice owners, then GuildMenuLayer.EnableRefresh.
    virtual void RemoveGuildMembers(const std::vector<std::uint32_t>& ids);
    virtual std::vector<std::uint32_t> GuildViceOwners();
    virtual void SetGuildViceOwners(const std::vector<std::uint32_t>& ids);
    virtual void SetGuildOwner(std::uint32_t owner);
    virtual void SetGuildTempOwner(std::uint32_t owner, std::uint32_t tempOwner);
    // The current guild's Promote(1, Rewards).
    virtual void GuildPromote(const GuildRaidChestProto& proto);
    // UserData.GuildData's MarkProcessed(guild id, result): 1 accepted, -1 declined.
    virtual void MarkGuildApplicationProcessed(std::uint32_t guildId, std::int32_t result);
    // ShowDebugInfo.ExeMethod (one of the seven reports).
    virtual void ShowDebugInfo(const std::string& method);
    // QDHotUpdateManager.StartCheck.
    virtual void StartHotUpdateCheck();
    // WorldBossManager.ReceiveMessage.
    virtual void ReceiveWorldBoss(const Message::WorldBossMsg& msg);
    // The charge callbacks of the month and season cards, with the push's message.
    virtual void MonthCardCallback(const Message::CommonMsgWithParamList& msg);
    virtual void SeasonCardCallback(const Message::CommonMsgWithParamList& msg);
    // GameLogManager.OnChargeSuccess, MonthSuccess, LogFreeMonthCard, BecomeMonth.
    virtual void OnChargeSuccess(const std::string& orderId, const std::string& purchaseId,
                                 std::int32_t amount, const std::string& currency,
                                 std::int32_t virtualAmount, const std::string& paymentType,
                                 std::int32_t count);
    virtual void MonthSuccess();
    virtual void LogFreeMonthCard();
    virtual void BecomeMonth();
    // The Price of a charge config entry (Charge table); none without the entry or the table.
    virtual std::optional<std::int32_t> ChargePrice(std::uint32_t chargeId);

    // The sinks the pushes' rules of the shop, activity and guild areas write through: the player
    // store's own views by default.
    virtual IShopStateSink* ShopSink();
    virtual IActivityStateSink* ActivitySink();
    virtual IGuildStateSink* GuildSink();
    // "/Guild/GetSomeMember" for the member summaries the guild screens lack.
    virtual void RequestGuildMembers(const std::vector<std::uint32_t>& ids);
    // The keepers of the group-raid and treasure-map areas; none (logged once, the push dropped)
    // until installed.
    // The group room the player is in and its rules (the raid feature's).
    virtual GroupRoomRules* GroupRoom();
    // The friend relation (push 15) through the installed friend pushes, and UpdateRaidInfo
    // (GuildRaidManager).
    virtual void ChangeFriendRelation(const Message::FriendMsg& msg);
    virtual void UpdateRaidInfo(const Message::GuildRaidMsg& msg);
    // The current guild's chest: stock (196), applications (197), handed out (198).
    virtual void GuildChestPush(std::uint8_t command, const Message::GuildRaidChestApplyMsg& msg);
    // The charge handlers' novice pack (push 58) and gift-charge result (push 215).
    virtual void Charge21Callback(const Message::MailRewardMsg& msg);
    virtual void GiftChargeCallBack(const Message::MailRewardMsg& msg);

    static StateTargets& Current();
    static void Install(std::shared_ptr<StateTargets> targets);
    // The guild area behind the guild entries above (whatever targets are installed); null removes
    // it.
    static void InstallGuild(std::shared_ptr<IGuildTargets> guild);
    static IGuildTargets* Guild();
    // The friends area's writers of pushes 15 and 16 (whatever targets are installed).
    struct FriendPushes {
        std::function<void(const Message::FriendMsg&)> ChangeRelation;
        std::function<void(const FriendInteractionProto&)> AddInteraction;
    };
    static void InstallFriendPushes(FriendPushes pushes);

protected:
    static void NotInstalled(std::string_view name);
};

}  // namespace Orvex::Data
