// The pushes that change the signed-in player's state or go to the areas above it: one table row
// each. Every numeric text is read before anything is applied, so a bad one changes nothing.
#include <charconv>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <algorithm>

#include <google/protobuf/struct.pb.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityMsg.pb.h"
#include "Messages/AnnouncementMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/activities/ActivityReplyRules.h"
#include "data/modes/MessageParamWorldBoss.h"
#include "data/modes/SearchWeekTaskRules.h"
#include "data/activities/IActivityStateSink.h"
#include "data/shop/ChargeRules.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/LimitGiftRules.h"
#include "data/shop/RebateRules.h"
#include "data/shop/ItemReplyRules.h"
#include "data/social/GuildMissionRules.h"
#include "data/social/IGuildStateSink.h"
#include "framework/schema/SchemaCodec.h"
#include "net/ReplyPolicy.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/updates/redpoints/LimitGiftRedPoint.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataGuildSink.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

using Message::CommonMsg;
using Message::CommonMsgWithParam;
using Message::CommonMsgWithParamList;

// The number GuildApplicant casts to RedPointCondition to look up its entry in the red-point map.
constexpr std::int32_t GuildNewApplicant = 601;

// A whole decimal number of T, else none.
template <class T>
std::optional<T> Number(std::string_view text) {
    // std::from_chars takes no leading space and no plus sign, and a minus only for signed types,
    // so "-1" read as std::uint32_t gives none. Empty text and a value too large for T give none
    // as well.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a tail: "12x" parses as 12 but stops at the x, so the result
    // is none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// For texts a handler can't go on without. The throw leaves the handler at once, so call it before
// the first change to any state.
template <class T>
T NumberOrThrow(std::string_view text) {
    if (auto v = Number<T>(text))
        return *v;
    throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
}

// The parts are views into the text, so the string behind it must outlive them. N separators give
// N + 1 parts: "5," gives "5" and an empty part, and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The rest after the last separator is added even when it is empty, so the result has at least
    // one part.
    parts.push_back(text.substr(start));
    return parts;
}

// The exact text "1" passes true; any other text, the empty one included, passes false.
void NewMail(const CommonMsg* msg) {
    StateTargets::Current().SetNewMail(msg->message() == "1");
}

// "daily,total": the total notifies its watchers even when unchanged. Both read before either is set.
void UpdateChargeInfo(const CommonMsgWithParam* msg) {
    // "120,4500" gives a daily total of 120 and an overall total of 4500. Parts after the second
    // are ignored; fewer than two throw before a number is read.
    const auto parts = Split(msg->param(), ',');
    if (parts.size() < 2)
        throw std::invalid_argument("two totals expected: \"" + msg->param() + "\"");
    const auto daily = NumberOrThrow<std::int32_t>(parts[0]);
    const auto total = NumberOrThrow<std::int32_t>(parts[1]);
    UserData& user = UserData::Instance();
    // The daily total goes first, so a watcher woken by the forced notification of the overall
    // total already reads the new daily one.
    user.DailyRecharge()->SetValue(daily);
    user.TotalRecharge()->SetValueAndForceNotify(total);
}

// Unlike the pushes that throw on a bad number, text that can't be read here counts as mask 0.
void EnableLogCapture(const CommonMsg* msg) {
    StateTargets::Current().SetCaptureLogMask(Number<std::uint32_t>(msg->message()).value_or(0));
}

// A guild push that acts on the current guild while none is held: logged and left.
bool HoldsGuild(StateTargets& targets, const char* push) {
    if (targets.HasCurrentGuild())
        return true;
    Flint::FlintLog::LogWarning(std::string("公会: ") + push + " without a held guild, ignored");
    return false;
}

// The arrival alone raises the flag; the body isn't read, so a null one is fine. The lookup uses
// find, so a condition that isn't in the map is skipped rather than added.
void GuildApplicant(const CommonMsg*) {
    auto& flags = UserData::Instance().RedPointSubjects();
    auto it = flags.find(static_cast<RedPointCondition>(GuildNewApplicant));
    if (it != flags.end() && it->second)
        it->second->SetValue(true);
}

// Without a held guild the push is dropped before its text is looked at, so bad text throws only
// while a guild is held. "350,20" sets active to 350 and leftActive to 20.
void GuildActive(const CommonMsg* msg) {
    StateTargets& targets = StateTargets::Current();
    if (!targets.HasCurrentGuild())
        return;
    const auto parts = Split(msg->message(), ',');
    if (parts.size() < 2)
        throw std::invalid_argument("two values expected: \"" + msg->message() + "\"");
    // Both arguments are evaluated before the call, so if either text is bad SetGuildActive
    // doesn't run.
    targets.SetGuildActive(NumberOrThrow<std::uint32_t>(parts[0]),
                           NumberOrThrow<std::uint32_t>(parts[1]));
}

// The name lives in two places: the current guild behind the targets and the membership in the
// player state. Both are set here to keep them equal. The membership may be null and is then
// skipped, but without a current guild neither is touched.
void GuildName(const CommonMsg* msg) {
    StateTargets& targets = StateTargets::Current();
    if (!targets.HasCurrentGuild())
        return;
    targets.SetGuildName(msg->message());
    if (const auto& guild = UserData::Instance().GuildData()->Value())
        guild->Name()->SetValue(msg->message());
}

void GuildBossFightChance(const CommonMsg* msg) {
    UserData::Instance().GuildBossFightChance()->SetValue(
        NumberOrThrow<std::int32_t>(msg->message()));
}

// The server clock: set after the current push, logged now.
void TimeOffset(const CommonMsg* msg) {
    // The time is parsed before the setter is posted, so unreadable text throws and leaves the
    // clock alone.
    platform::DateTime time;
    if (!platform::DateTime::TryParseRfc3339(msg->message(), time))
        throw std::invalid_argument("not a time: \"" + msg->message() + "\"");
    // The lambda holds its own copy of the time, because it runs after this function has returned.
    platform::MainThreadDispatcher::Post([time] { Flint::ClientTime::setTime(time); });
    Flint::FlintLog::LogWarning("本地时间更新：" + time.ToString());
}

// A null body or unreadable text leaves the earlier count standing; neither is an error here.
void InviteCodeUse(const CommonMsg* msg) {
    if (!msg)
        return;
    if (auto count = Number<std::int32_t>(msg->message()))
        UserData::Instance().InviteCodeUseCount()->SetValue(*count);
}

// The first bad text throws and the whole list is lost, so a caller that converts before it
// applies can't end up with half a list.
template <class T>
std::vector<T> Numbers(const google::protobuf::RepeatedPtrField<std::string>& texts) {
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(texts.size()));
    for (const auto& text : texts)
        out.push_back(NumberOrThrow<T>(text));
    return out;
}

// Decimal text, because the pushes carry player ids as strings and the guild reports take them
// that way.
std::string PlayerIdText() {
    return std::to_string(UserData::Instance().ID()->Value());
}

// The id is set and saved in one step. GuildAccept passes the joined guild's id, and GuildKickOut
// passes 0 for no guild.
void SetLastGuild(std::uint32_t id) {
    LocalData& local = LocalData::Instance();
    local.SetLastGuildID(id);
    local.Save();
}

// Three rows share this handler; the command number, fixed in each row through WithCommand, tells
// the receiver which push it was.
void Announcement(std::uint8_t command, const Message::AnnouncementMsg* msg) {
    StateTargets::Current().ReceiveAnnouncement(command, *msg);
}

// The id is read first, so a bad one stops before any mark or report. The result 1 marks the
// application accepted, where GuildDecline passes -1. A player state without a membership record
// skips the id update only; the report and the saved guild id still follow.
void GuildAccept(const CommonMsgWithParam* msg) {
    const auto id = NumberOrThrow<std::uint32_t>(msg->message());
    StateTargets& targets = StateTargets::Current();
    targets.MarkGuildApplicationProcessed(id, 1);
    if (const auto& guild = UserData::Instance().GuildData()->Value())
        guild->ID()->SetValue(id);
    targets.LogJoinGuild(msg->message(), msg->param(), PlayerIdText());
    SetLastGuild(id);
}

// One push covers two cases. For player 7, the list "12", "15" removes those two members from the
// held guild. The list "12", "7", or an empty list, means the player was removed, and the function
// goes on to the leave report and the clean-up.
void GuildKickOut(const CommonMsgWithParamList* msg) {
    StateTargets& targets = StateTargets::Current();
    const std::string self = PlayerIdText();
    const auto& removed = msg->param();
    if (!removed.empty() && std::find(removed.begin(), removed.end(), self) == removed.end()) {
        targets.RemoveGuildMembers(Numbers<std::uint32_t>(removed));
        return;
    }
    // Read only when the player is the one removed, and before the report, so a bad text leaves
    // the membership as it is.
    const auto kickMsg = NumberOrThrow<std::uint32_t>(msg->message());
    // The report names the membership's guild: the guild record may not be held (not fetched yet).
    const auto& own = UserData::Instance().GuildData()->Value();
    // The id and the name are collected before RemovedFromGuild runs, so the report doesn't depend
    // on what that call leaves of the membership.
    const std::uint32_t guildId = own ? own->ID()->Value() : targets.CurrentGuildId();
    std::string guildName = targets.CurrentGuildName();
    // The held guild's name comes first, then the membership's; a membership without a name gives
    // an empty text.
    if (guildName.empty() && own)
        guildName = own->Name()->Value().value_or(std::string());
    targets.LogLeaveGuild(std::to_string(guildId), guildName, self);
    // The order matters: report, then the player state, then the saved guild id, which is cleared
    // to 0 last.
    UserDataGuildSink().RemovedFromGuild(kickMsg);
    SetLastGuild(0);
}

void DebugInfo(const CommonMsg* msg) {
    // A fixed list of report names, built once on the first call. A text that isn't on it is
    // dropped without a log line, so a new report needs its name here.
    static const std::set<std::string, std::less<>> reports{
        "OpenFightReport", "ShowSystemInfo",  "ShowVer",    "ShowBattleInfo",
        "ShowCameraState", "ShowHookManager", "ShowUIState"};
    if (reports.contains(msg->message()))
        StateTargets::Current().ShowDebugInfo(msg->message());
}

// A member of the card push's JSON text, as text without its quotes.
std::string JsonMember(const google::protobuf::Struct& json, const char* name) {
    // Used for "order" and "good" of the card push. A missing member throws, but one that is
    // neither number nor string gives empty text, which NumberOrThrow then refuses for "good".
    const auto it = json.fields().find(name);
    if (it == json.fields().end())
        throw std::invalid_argument(std::string("no \"") + name + "\" in the card message");
    const auto& value = it->second;
    if (value.kind_case() == google::protobuf::Value::kNumberValue) {
        // A protobuf Struct keeps numbers as doubles, so whole ones are turned back into integer
        // text: 8.0 gives "8". A fraction such as 8.5 gives "8.500000", which doesn't pass as a
        // charge id.
        const double n = value.number_value();
        return n == static_cast<double>(static_cast<std::int64_t>(n))
                   ? std::to_string(static_cast<std::int64_t>(n))
                   : std::to_string(n);
    }
    std::string text = value.string_value();
    std::erase(text, '"');
    return text;
}

// The charge report of a delivered purchase: the config price in whole units.
void ReportCharge(const std::string& orderId, const std::string& purchaseId, std::uint32_t chargeId,
                  std::int32_t virtualAmount, const std::string& currency) {
    // A config price of 600 is reported as 6. An unknown charge id throws before OnChargeSuccess,
    // which also ends the caller: whatever it did before this call stays done, and its later steps
    // don't run.
    StateTargets& targets = StateTargets::Current();
    const auto price = targets.ChargePrice(chargeId);
    if (!price)
        throw std::invalid_argument("no charge config entry " + std::to_string(chargeId));
    targets.OnChargeSuccess(orderId, purchaseId, *price / 100, currency, virtualAmount, "渠道支付",
                            1);
}

void ChargeResultCard(const CommonMsgWithParamList* msg) {
    google::protobuf::Struct json;
    // The message is JSON text while the parameters are plain strings. Both JSON members are read
    // before the parameter count is checked, so a broken message throws even when the push would
    // be dropped anyway.
    SchemaCodec::MergeJson(msg->message(), &json);
    const std::string order = JsonMember(json, "order");
    const auto good = NumberOrThrow<std::uint32_t>(JsonMember(json, "good"));
    // Any count but two drops the push without a log line. Only the first parameter is read here;
    // the callbacks get the whole message.
    if (msg->param_size() != 2)
        return;
    const std::vector<std::string> param(msg->param().begin(), msg->param().end());
    StateTargets& targets = StateTargets::Current();
    UserData& user = UserData::Instance();
    // The first parameter picks the case: "1" is a month card reported as a purchase, "2" a month
    // card without a charge report, "3" a season card. Another value does nothing. Both month card
    // cases mark the subscription trial as used; the season card doesn't.
    if (param[0] == "1") {
        targets.MonthCardCallback(*msg);
        ReportCharge(order, "8", good, 0, "CNY");
        targets.MonthSuccess();
        user.SubsciptionTrialUsed()->SetValue(true);
    } else if (param[0] == "2") {
        // No ReportCharge in this case, as nothing was paid; the free card has its own log entry
        // instead.
        targets.MonthCardCallback(*msg);
        targets.LogFreeMonthCard();
        targets.BecomeMonth();
        user.SubsciptionTrialUsed()->SetValue(true);
    } else if (param[0] == "3") {
        targets.SeasonCardCallback(*msg);
        ReportCharge(order, "9", good, 0, "CNY");
    }
}

void GiveVice(const CommonMsgWithParamList* msg) {
    StateTargets& targets = StateTargets::Current();
    if (!HoldsGuild(targets, "push 191"))
        return;
    // The ids are converted before the held list is touched. An empty list is valid and leaves the
    // guild without vice owners.
    const auto wanted = Numbers<std::uint32_t>(msg->param());
    auto vice = targets.GuildViceOwners();
    // The push carries the full wanted list. Vice owners who stay keep their order and new ones
    // follow in push order: held 3, 5, 8 and wanted 8, 9, 3 first drops 5, then adds 9, giving 3,
    // 8, 9.
    std::erase_if(vice, [&](std::uint32_t id) {
        return std::find(wanted.begin(), wanted.end(), id) == wanted.end();
    });
    for (std::uint32_t id : wanted) {
        // The search runs over the growing list, so an id sent twice is added once.
        if (std::find(vice.begin(), vice.end(), id) == vice.end())
            vice.push_back(id);
    }
    targets.SetGuildViceOwners(vice);
}

// The number is read before the guild check, so bad text throws even when no guild is held.
void TransferGuild(const CommonMsg* msg) {
    const auto owner = NumberOrThrow<std::uint32_t>(msg->message());
    if (HoldsGuild(StateTargets::Current(), "push 192"))
        StateTargets::Current().SetGuildOwner(owner);
}

void GuildPromote(const GuildRaidChestProto* msg) {
    if (HoldsGuild(StateTargets::Current(), "push 193"))
        StateTargets::Current().GuildPromote(*msg);
}

// The counterpart of GuildAccept: -1 marks the application as declined, and nothing else changes.
void GuildDecline(const CommonMsg* msg) {
    StateTargets::Current().MarkGuildApplicationProcessed(
        NumberOrThrow<std::uint32_t>(msg->message()), -1);
}

void GuildTempOwner(const CommonMsgWithParamList* msg) {
    StateTargets& targets = StateTargets::Current();
    if (!HoldsGuild(targets, "push 199"))
        return;
    // The parameters are, in order, the guild, the owner and the temporary owner; further ones are
    // ignored.
    if (msg->param_size() < 3)
        throw std::invalid_argument("guild, owner and temporary owner expected");
    const auto owner = NumberOrThrow<std::uint32_t>(msg->param(1));
    const auto tempOwner = NumberOrThrow<std::uint32_t>(msg->param(2));
    // The push names its guild, and one for another guild is logged and ignored. The ids are
    // compared as decimal text. The owners were parsed above, so a bad owner throws whichever
    // guild is named.
    if (std::to_string(targets.CurrentGuildId()) != msg->param(0)) {
        Flint::FlintLog::LogWarning("公会: push 199 of guild " + msg->param(0) + ", ignored");
        return;
    }
    targets.SetGuildTempOwner(owner, tempOwner);
}

// A null body means there is no mission: the null is stored and published too, so subscribers must
// check for it. The state is set before the publish, so a subscriber that looks there finds the
// new mission.
void GuildMissionUpdate(const GuildMissionProto* msg) {
    auto mission = msg ? std::make_shared<GuildMissionProto>(*msg) : nullptr;
    UserData::Instance().SetGuildMission(mission);
    platform::rx::MessageBroker::Default().Publish(mission);
}

// Join, quit and rebirth share this handler and differ by command. The message is copied once into
// shared ownership, so a subscriber may keep it after the push body is gone. Subscribers hear of
// it before the targets do.
void WorldBoss(std::uint8_t command, const Message::WorldBossMsg* msg) {
    if (!msg)
        return;
    auto shared = std::make_shared<const Message::WorldBossMsg>(*msg);
    platform::rx::MessageBroker::Default().Publish(MessageParamWorldBoss{command, shared});
    StateTargets::Current().ReceiveWorldBoss(*shared);
}

// The sink or keeper a push writes through; a push that finds none is dropped (the target logs it).
template <class Sink, class Body, void (*Apply)(const Body&, Sink&)>
void Through(Sink* (StateTargets::*target)(), const Body* msg) {
    if (!msg)
        return;
    // The row passes a pointer to the StateTargets getter, and the sink is asked for on each push,
    // so one installed later is found without registering again.
    if (Sink* sink = (StateTargets::Current().*target)())
        Apply(*msg, *sink);
}

void ChargeResult(const Message::ChargeMsg& msg, IShopStateSink& sink) {
    ChargeRules::ApplyCharge(msg, sink);
}
// The route tells ItemReplyRules which push the items came with. This push also passes its gift
// id, which the daily gift and the invite reward don't.
void GiftDelivered(const Message::SuperMarketGiftMsg& msg, IShopStateSink& sink) {
    ItemReplyRules::Apply(ItemReplyRoute::PushChargeResultGift, msg, sink, msg.id());
}
// 57: a refusal shows its text; a delivery shows the gains over the counts held and its grants.
void DailyGiftDelivered(const Message::SuperMarketGiftMsg& msg, IShopStateSink& sink) {
    // A refusal changes no state and opens no reward pop-up.
    if (!msg.success()) {
        Net::ShowServerText(msg);
        return;
    }
    // The gains must be worked out before the rules apply the push, because the push carries new
    // totals, not differences. With 40 held and a count of 55 the pop-up shows 15; once the new
    // total is stored the difference would be 0.
    std::vector<ItemProto> gains;
    for (const ItemProto& item : msg.items()) {
        ItemProto& gain = gains.emplace_back();
        gain.set_id(item.id());
        gain.set_count(item.count() - UserData::Instance().GetItemCount(item.id()));
    }
    // When the rules report failure, no reward is shown.
    if (!ItemReplyRules::Apply(ItemReplyRoute::PushChargeResultDailyGift, msg, sink))
        return;
    // The pop-up takes lists while the push holds at most one of each grant, so each becomes a
    // list of none or one. The lists are locals and end with this function.
    std::vector<SupporterProto> supporters;
    if (msg.has_supporter())
        supporters.push_back(msg.supporter());
    std::vector<SuperfluousSupporterProto> surplus;
    if (msg.has_superfluoussupporter())
        surplus.push_back(msg.superfluoussupporter());
    std::vector<SupporterArtifactProto> artifacts;
    if (msg.has_supporterartifact())
        artifacts.push_back(msg.supporterartifact());
    std::vector<FashionProto> fashions;
    if (msg.has_fashion())
        fashions.push_back(msg.fashion());
    constexpr std::int32_t kGainedTitleId = 10184;  // "获得"
    StateTargets::Current().PopRewardLists(&gains, &supporters, &surplus, &artifacts, &fashions,
                                           kGainedTitleId);
}
void InviteReward(const Message::BuyItemMsg& msg, IShopStateSink& sink) {
    ItemReplyRules::Apply(ItemReplyRoute::PushInviteReward, msg, sink);
}
void LimitGift(const LimitGiftProto& gift, IShopStateSink& sink) {
    LimitGiftRules::ApplySync(gift, sink);
}
void ActivityRecords(const Message::ActivityMsg& msg, IActivityStateSink& sink) {
    ActivityReplyRules::ApplyPush(msg, sink);
}
void MissionSupporters(const Message::GuildMissionMsg& msg, IGuildStateSink& sink) {
    GuildMissionRules::Apply(msg, sink);
}
void WeekTaskProgress(const CommonMsgWithParamList* msg) {
    const auto& tasks = UserData::Instance().SearchMapWeekTask();
    if (!msg || !msg->success() || !tasks)
        return;
    // The rules change a separate record, which is written back only if they report at least one
    // change, so a push that matches no task causes no write.
    SearchMapWeekTask record = tasks->Wire();
    if (SearchWeekTaskRules::ApplyProgress(*msg, record) > 0)
        tasks->Write(record);
}

void Rebate(const Message::ClientRebateMsg* msg) {
    if (!msg)
        return;
    // Written out rather than sent through Through, because RebateRules::Apply takes the message
    // as a pointer.
    if (IShopStateSink* sink = StateTargets::Current().ShopSink())
        RebateRules::Apply(msg, *sink);
}

// 58: the charge id is Message.
void NewcomerCharge(const Message::MailRewardMsg* msg) {
    // The message text is both the charge id and the purchase id of the report. It is read before
    // the callback, so a bad id stops the push before the callback sees it.
    const auto chargeId = NumberOrThrow<std::uint32_t>(msg->message());
    StateTargets::Current().Charge21Callback(*msg);
    ReportCharge(std::to_string(msg->id()), msg->message(), chargeId, 0, "CNY");
}

// 215: the charge id is ID, reported in "TWD".
void GiftCharge(const Message::MailRewardMsg* msg) {
    // The message's id serves twice, as the order id and as the charge id for the price. The
    // message text is passed on as the purchase id unparsed, so it needn't be a number.
    StateTargets::Current().GiftChargeCallBack(*msg);
    ReportCharge(std::to_string(msg->id()), msg->message(), msg->id(), 0, "TWD");
}

// The command is a template argument so that the result has the one-argument form a row expects.
// The number written in the row is what the receiver sees, so it must be that row's push.
template <std::uint8_t Command>
void GuildChest(const Message::GuildRaidChestApplyMsg* msg) {
    StateTargets::Current().GuildChestPush(Command, *msg);
}

// Does for any handler with a command and a body what GuildChest does for one: it binds the number
// at compile time and leaves a function of the body alone.
template <std::uint8_t Command, class Body, void (*Handler)(std::uint8_t, const Body*)>
void WithCommand(const Body* msg) {
    Handler(Command, msg);
}

}  // namespace

void RegisterPlayerPushes() {
    // The static's initialiser runs once, on the first call, and later calls skip the rows. The
    // returned value exists only to carry that guarantee.
    static const bool registered = [] {
        using namespace Orvex::Message;
        // The third argument says whether the handler can be given a null body. Handlers in the
        // false rows dereference without a check, so before changing one to true, give its handler
        // a null test.
        ORVEX_PUSH_ROW(NewMail, CommonMsg, false, NewMail);
        ORVEX_PUSH_ROW(UpdateChargeInfo, CommonMsgWithParam, false, UpdateChargeInfo);
        ORVEX_PUSH_ROW(EnableLogCapture, CommonMsg, false, EnableLogCapture);
        ORVEX_PUSH_ROW(GuildNewApplicant, CommonMsg, true, GuildApplicant);
        ORVEX_PUSH_ROW(GuildActive, CommonMsg, false, GuildActive);
        ORVEX_PUSH_ROW(GuildName, CommonMsg, false, GuildName);
        ORVEX_PUSH_ROW(SyncGuildBossFightChance, CommonMsg, false, GuildBossFightChance);
        ORVEX_PUSH_ROW(TimeOffset, CommonMsg, false, TimeOffset);
        ORVEX_PUSH_ROW(InviteCodeUse, CommonMsg, true, InviteCodeUse);
        ORVEX_PUSH_ROW(SendAnnouncement, AnnouncementMsg, false,
                       WithCommand<13, AnnouncementMsg, Announcement>);
        ORVEX_PUSH_ROW(FriendInteraction, Data::FriendInteractionProto, false,
                       [](const auto* m) { StateTargets::Current().UpdateInteraction(*m); });
        ORVEX_PUSH_ROW(UpdateGuildInfo, Data::GuildProto, false,
                       [](const auto* m) { StateTargets::Current().UpdateGuildInfo(*m); });
        ORVEX_PUSH_ROW(SendTopAnnouncement, AnnouncementMsg, false,
                       WithCommand<24, AnnouncementMsg, Announcement>);
        ORVEX_PUSH_ROW(SendPlayerAnnouncement, AnnouncementMsg, false,
                       WithCommand<25, AnnouncementMsg, Announcement>);
        ORVEX_PUSH_ROW(GuildAccept, CommonMsgWithParam, false, GuildAccept);
        ORVEX_PUSH_ROW(GuildKickOut, CommonMsgWithParamList, false, GuildKickOut);
        ORVEX_PUSH_ROW(ShowDebugInfo, CommonMsg, false, DebugInfo);
        ORVEX_PUSH_ROW(ChargeResultCard, CommonMsgWithParamList, false, ChargeResultCard);
        ORVEX_PUSH_ROW(GiveVice, CommonMsgWithParamList, false, GiveVice);
        ORVEX_PUSH_ROW(TransferGuild, CommonMsg, false, TransferGuild);
        ORVEX_PUSH_ROW(SyncGuildPromote, Data::GuildRaidChestProto, false, GuildPromote);
        ORVEX_PUSH_ROW(GuildDecline, CommonMsg, false, GuildDecline);
        ORVEX_PUSH_ROW(GuildTempOwner, CommonMsgWithParamList, false, GuildTempOwner);
        // The push is only a signal; its body isn't read.
        ORVEX_PUSH_ROW(CheckUpdate, CommonMsg, true,
                       [](const CommonMsg*) { StateTargets::Current().StartHotUpdateCheck(); });
        ORVEX_PUSH_ROW(GuildMissionUpdate, Data::GuildMissionProto, true, GuildMissionUpdate);
        ORVEX_PUSH_ROW(WorldBossJoin, WorldBossMsg, true,
                       WithCommand<210, WorldBossMsg, WorldBoss>);
        ORVEX_PUSH_ROW(WorldBossQuit, WorldBossMsg, true,
                       WithCommand<211, WorldBossMsg, WorldBoss>);
        ORVEX_PUSH_ROW(WorldBossRebirth, WorldBossMsg, true,
                       WithCommand<212, WorldBossMsg, WorldBoss>);
        ORVEX_PUSH_ROW(ChargeResult, ChargeMsg, false, [](const ChargeMsg* m) {
            Through<IShopStateSink, ChargeMsg, ChargeResult>(&StateTargets::ShopSink, m);
        });
        ORVEX_PUSH_ROW(ChangeFriendRelation, FriendMsg, false,
                       [](const auto* m) { StateTargets::Current().ChangeFriendRelation(*m); });
        ORVEX_PUSH_ROW(UpdateActivityData, ActivityMsg, false, [](const ActivityMsg* m) {
            Through<IActivityStateSink, ActivityMsg, ActivityRecords>(&StateTargets::ActivitySink,
                                                                      m);
        });
        ORVEX_PUSH_ROW(UpdateGuildRaid, GuildRaidMsg, false,
                       [](const auto* m) { StateTargets::Current().UpdateRaidInfo(*m); });
        ORVEX_PUSH_ROW(ChargeResultGift, SuperMarketGiftMsg, false,
                       [](const SuperMarketGiftMsg* m) {
                           Through<IShopStateSink, SuperMarketGiftMsg, GiftDelivered>(
                               &StateTargets::ShopSink, m);
                       });
        ORVEX_PUSH_ROW(ChargeResultDailyGift, SuperMarketGiftMsg, false,
                       [](const SuperMarketGiftMsg* m) {
                           Through<IShopStateSink, SuperMarketGiftMsg, DailyGiftDelivered>(
                               &StateTargets::ShopSink, m);
                       });
        ORVEX_PUSH_ROW(ChargeResultXinShou, MailRewardMsg, false, NewcomerCharge);
        ORVEX_PUSH_ROW(SearchMapProgress, CommonMsgWithParamList, false, WeekTaskProgress);
        ORVEX_PUSH_ROW(SyncGuildReward, GuildRaidChestApplyMsg, false, GuildChest<196>);
        ORVEX_PUSH_ROW(SyncGuildRequest, GuildRaidChestApplyMsg, false, GuildChest<197>);
        ORVEX_PUSH_ROW(SyncGuildRecord, GuildRaidChestApplyMsg, false, GuildChest<198>);
        ORVEX_PUSH_ROW(GuildMissionSupporterUpdate, GuildMissionMsg, false,
                       [](const GuildMissionMsg* m) {
                           // The rules run first, so subscribers to the message find the guild
                           // state already updated. The publish doesn't depend on the sink: with
                           // none installed the state stays as it was, but the message still goes
                           // out.
                           Through<IGuildStateSink, GuildMissionMsg, MissionSupporters>(
                               &StateTargets::GuildSink, m);
                           platform::rx::MessageBroker::Default().Publish(
                               std::make_shared<const GuildMissionMsg>(*m));
                       });
        ORVEX_PUSH_ROW(SyncLimitGift, Data::LimitGiftProto, true, [](const LimitGiftProto* m) {
            // Through does its own null check, but the red point below reads the key and needs
            // another. The point is raised after the gift is applied, and also when there was no
            // shop sink.
            Through<IShopStateSink, LimitGiftProto, LimitGift>(&StateTargets::ShopSink, m);
            if (m)
                RaiseLimitGiftRedPoint(UserData::Instance(), m->key());
        });
        ORVEX_PUSH_ROW(Rebate, ClientRebateMsg, true, Rebate);
        ORVEX_PUSH_ROW(InviteReward, BuyItemMsg, true, [](const BuyItemMsg* m) {
            Through<IShopStateSink, BuyItemMsg, InviteReward>(&StateTargets::ShopSink, m);
        });
        ORVEX_PUSH_ROW(GiftCharge, MailRewardMsg, false, GiftCharge);
        // That function has no guard of its own; calling it inside this initialiser is what keeps
        // its rows to one registration.
        RegisterGroupRoomPushes();
        return true;
    }();
    (void)registered;
}

}  // namespace Orvex::Data
