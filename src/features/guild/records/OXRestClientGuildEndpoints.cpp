// The guild requests of OXRestClient ("Guild", "GuildMission") and of OXTCPManager (the guild boss
// join, the guild record push). Each reply goes through GuildReplies before the caller's callback.
#include <memory>
#include <string>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/social/GuildMissionRules.h"
#include "features/guild/records/GuildInfoFetch.h"
#include "features/guild/records/GuildReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/sinks/UserDataGuildSink.h"

namespace Orvex::Net {
namespace {

using Guild::GuildReplies;
using Message::CommonMsg;
using Message::CommonMsgWithParam;
using Message::CommonMsgWithParamList;
using Message::GuildMsg;
using Message::GuildRaidChestApplyMsg;

// Log flags for a refused mission assignment: the RPC category combined with high priority.
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

// T is the message type the reply is read as. The helper fixes the first request name to "Guild";
// the "GuildMission" requests further down build their RestRequest directly.
template <class T>
RestRequest<T> Guild(const char* operation) {
    return RestRequest<T>("Guild", operation);
}

// The handler's steps, then the caller's callback when one was given.
template <class T, class Apply>
std::function<void(const T&)> Then(Apply apply, OXRestClient::ReplyCallback<T> callback) {
    // The apply step runs before the caller's callback, so a callback that reads the guild state
    // finds this reply already worked in. Both functions are moved into the closure because the
    // reply arrives after the sending method has returned.
    return [apply = std::move(apply), callback = std::move(callback)](const T& reply) {
        apply(reply);
        // Callers may pass an empty callback. Calling an empty std::function throws
        // std::bad_function_call, hence the test.
        if (callback)
            callback(reply);
    };
}

// T is deduced when the handler is already a std::function, as Then returns it. A bare lambda
// cannot be deduced that way, so callers that pass one write SendGuild<T> explicitly.
template <class T>
void SendGuild(RestRequest<T> request, std::function<void(const T&)> handler,
               bool interactive = true) {
    // The empty fourth argument is the place where GuildHeartBeat passes its RestException
    // handler: requests sent through here bring no error handler of their own. The final 0 stands
    // where the heartbeat and the mission requests pass kAsyncTries.
    OXRestClient::Instance()->Call<T>(std::move(request), std::move(handler), interactive, {},
                                      nullptr, 0);
}

// Answers 0 when the player has no guild record, so the result can go straight into a request
// parameter without a null test.
std::uint32_t OwnGuildId() {
    const auto own = Data::UserData::Instance().GuildData()->Value();
    return own ? own->ID()->Value() : 0;
}

}  // namespace

void OXRestClient::GetGuildInfo(std::uint32_t guildId, ReplyCallback<CommonMsgWithParam> callback) {
    // This request goes through GuildInfoFetch instead of SendGuild. The fetch hands its handler a
    // second, boolean argument, which is dropped here because the caller's callback takes the
    // reply alone.
    Guild::GuildInfoFetch::Send(
        guildId,
        [callback = std::move(callback)](const CommonMsgWithParam& r, bool) {
            if (callback)
                callback(r);
        },
        {});
}

void OXRestClient::GetGuildMembers(std::uint32_t guildId, ReplyCallback<GuildMsg> callback) {
    auto request = Guild<GuildMsg>("GetMembers");
    request.AddParameter("guildId", guildId);
    SendGuild(
        std::move(request),
        Then<GuildMsg>([](const auto& r) { GuildReplies::ApplyMembers(&r); }, std::move(callback)));
}

void OXRestClient::GetSomeGuildMember(const std::vector<std::uint32_t>& otherId,
                                      ReplyCallback<GuildMsg> callback) {
    auto request = Guild<GuildMsg>("GetSomeMember");
    request.AddParameter("otherId", otherId);
    // Sent with interactive set to false, unlike the full member request above, which keeps the
    // default of true.
    SendGuild(std::move(request),
              Then<GuildMsg>([](const auto& r) { GuildReplies::ApplySomeMembers(r); },
                             std::move(callback)),
              false);
}

void OXRestClient::GetGuildApplicants(std::uint32_t guildId, std::int32_t start,
                                      ReplyCallback<GuildMsg> callback) {
    auto request = Guild<GuildMsg>("GetApplicants");
    request.AddParameter("guildId", guildId);
    request.AddParameter("start", start);
    SendGuild(std::move(request),
              Then<GuildMsg>([](const auto& r) { GuildReplies::ApplyApplicants(&r); },
                             std::move(callback)));
}

void OXRestClient::GetSuggestedGuild(ReplyCallback<GuildMsg> callback) {
    SendGuild(Guild<GuildMsg>("GetSuggested"),
              Then<GuildMsg>([](const auto& r) { GuildReplies::ApplySuggested(&r); },
                             std::move(callback)));
}

void OXRestClient::CreatGuild(const std::string& guildName, const std::string& avatar,
                              ReplyCallback<CommonMsgWithParam> callback) {
    auto request = Guild<CommonMsgWithParam>("Create");
    request.AddParameter("name", guildName);
    request.AddParameter("avatar", avatar);
    SendGuild(std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyCreate(r); },
                                       std::move(callback)));
}

void OXRestClient::GuildHeartBeat() {
    // Without a guild record, or with a record whose id is still 0, there is nothing to report and
    // no request goes out. The id is read afresh on each beat, so a change of guild needs no extra
    // step here.
    const auto guild = GuildReplies::Current();
    if (!guild || guild->ID()->Value() == 0)
        return;
    auto request = Guild<CommonMsg>("HeartBeat");
    request.AddParameter("guildId", guild->ID()->Value());
    // Both handlers are empty on purpose of the call's form: a reply changes nothing and a
    // RestException is swallowed, so a missed beat stays silent. This bypasses SendGuild because
    // that helper offers no way to pass an error handler or a try count.
    OXRestClient::Instance()->Call<CommonMsg>(
        std::move(request), [](const CommonMsg&) {}, false, [](const RestException&) {}, nullptr,
        kAsyncTries);
}

void OXRestClient::ModifyGuild(std::uint32_t guildId, const std::string& type,
                               const std::string& msg, ReplyCallback<CommonMsg> callback) {
    auto request = Guild<CommonMsg>("ModifyInfo");
    request.AddParameter("guildId", guildId);
    request.AddParameter("type", type);
    request.AddParameter("msg", msg);
    // The type and msg parameters are references that may be gone when the reply comes, so the
    // handler captures copies. ApplyModify needs them to know which field was changed and to what
    // text.
    SendGuild(
        std::move(request),
        Then<CommonMsg>([type, msg](const auto& r) { GuildReplies::ApplyModify(type, msg, r); },
                        std::move(callback)));
}

void OXRestClient::SearchGuild(std::uint32_t guildId,
                               std::function<void(const Data::GuildProto*)> callback) {
    auto request = Guild<CommonMsgWithParam>("Search");
    request.AddParameter("guildId", guildId);
    // The callback takes a pointer instead of the reply message, so Then does not fit and the
    // handler is written out. The searched id is captured because ApplySearch takes it together
    // with the reply.
    SendGuild<CommonMsgWithParam>(
        std::move(request), [guildId, callback = std::move(callback)](const CommonMsgWithParam& r) {
            // The result lives in this local variable, and the callback gets a pointer into it, or
            // null when the search gave no guild. The pointer is dead once the callback returns: a
            // caller that wants to keep the guild must copy it.
            const auto found = GuildReplies::ApplySearch(guildId, r);
            if (callback)
                callback(found ? &*found : nullptr);
        });
}

void OXRestClient::JoinGuild(std::uint32_t guildId, ReplyCallback<CommonMsgWithParam> callback) {
    auto request = Guild<CommonMsgWithParam>("Join");
    request.AddParameter("guildId", guildId);
    SendGuild(std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyJoin(r); },
                                       std::move(callback)));
}

void OXRestClient::LeaveGuild(ReplyCallback<CommonMsgWithParam> callback) {
    SendGuild(Guild<CommonMsgWithParam>("Leave"),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyLeave(r); },
                                       std::move(callback)));
}

namespace {

// The requests whose reply only shows the server's text: the change itself arrives by push.
void ShowOnly(RestRequest<CommonMsg> request, OXRestClient::ReplyCallback<CommonMsg> callback) {
    // The success flag is not looked at, so the server's text is handed on for an accepted request
    // as well as for a refused one. The caller's callback runs after that and has to test success
    // itself.
    SendGuild(std::move(request),
              Then<CommonMsg>([](const auto& r) { GuildReplies::ShowServerText(r.message()); },
                              std::move(callback)));
}

}  // namespace

void OXRestClient::RequestTempOwner(std::int32_t type, ReplyCallback<CommonMsg> callback) {
    auto request = Guild<CommonMsg>("TempOwner");
    request.AddParameter("type", type);
    ShowOnly(std::move(request), std::move(callback));
}

void OXRestClient::TransferGuild(std::uint32_t otherId, ReplyCallback<CommonMsg> callback) {
    auto request = Guild<CommonMsg>("Transfer");
    request.AddParameter("otherId", otherId);
    ShowOnly(std::move(request), std::move(callback));
}

void OXRestClient::GiveVice(std::uint32_t userId, ReplyCallback<CommonMsg> callback) {
    // The operation name on the wire is "GiveVice2", not the method's name, and the user id
    // travels under the key "otherId". Both strings are part of the request and cannot be renamed
    // to match the C++ side.
    auto request = Guild<CommonMsg>("GiveVice2");
    request.AddParameter("otherId", userId);
    ShowOnly(std::move(request), std::move(callback));
}

void OXRestClient::GuildPromote(ReplyCallback<CommonMsg> callback) {
    ShowOnly(Guild<CommonMsg>("Promote"), std::move(callback));
}

void OXRestClient::GuildContributionRaise(std::int32_t cntr,
                                          ReplyCallback<CommonMsgWithParam> callback) {
    auto request = Guild<CommonMsgWithParam>("Contribute");
    request.AddParameter("cntr", cntr);
    SendGuild(std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyContribution(r); },
                                       std::move(callback)));
}

void OXRestClient::OpenGuildReward() {
    // There is no callback, so a caller gets no signal when the reward arrives; the whole effect
    // of the reply lies in ApplyGuildReward.
    SendGuild<Message::TaskRewardMsg>(Guild<Message::TaskRewardMsg>("GetGuildReward"),
                                      [](const auto& r) { GuildReplies::ApplyGuildReward(r); });
}

void OXRestClient::KickoutGuild(std::uint32_t guildId, const std::vector<std::uint32_t>& ids,
                                ReplyCallback<CommonMsg> callback) {
    auto request = Guild<CommonMsg>("Kick");
    request.AddParameter("guildId", guildId);
    request.AddParameter("id", ids);
    // The ids are copied into the handler so that ApplyKick can match the reply with the members
    // that were asked to leave, even if the caller's vector has changed or gone by then.
    SendGuild(std::move(request),
              Then<CommonMsg>([ids](const auto& r) { GuildReplies::ApplyKick(ids, r); },
                              std::move(callback)));
}

void OXRestClient::KickoutGuildMsgConfirm(ReplyCallback<CommonMsg> callback) {
    SendGuild(Guild<CommonMsg>("KickMsgConfirm"),
              Then<CommonMsg>(
                  [](const CommonMsg& r) {
                      // The guild record is fetched when the reply arrives, not when the request
                      // is sent, because it may have been replaced or cleared in between. KickMsg
                      // goes back to 0 only if the server confirmed and a record still exists;
                      // otherwise it keeps its value.
                      const auto own = Data::UserData::Instance().GuildData()->Value();
                      if (r.success() && own)
                          own->KickMsg()->SetValue(0);
                  },
                  std::move(callback)));
}

void OXRestClient::AcceptGuildApply(std::uint32_t otherId, bool,
                                    ReplyCallback<CommonMsgWithParamList> callback) {
    auto request = Guild<CommonMsgWithParamList>("Accept");
    request.AddParameter("otherId", otherId);
    request.AddParameter("oneKey", false);
    SendGuild(std::move(request),
              Then<CommonMsgWithParamList>([](const auto& r) { GuildReplies::ApplyAccept(r); },
                                           std::move(callback)));
}

void OXRestClient::DeclineGuildApply(std::uint32_t otherId, bool oneKey,
                                     ReplyCallback<CommonMsg> callback) {
    auto request = Guild<CommonMsg>("Decline");
    request.AddParameter("otherId", otherId);
    request.AddParameter("oneKey", oneKey);
    // Both request values are captured along with the reply handler, since ApplyDecline needs to
    // know which applicant was meant and whether oneKey was set.
    SendGuild(std::move(request), Then<CommonMsg>(
                                      [otherId, oneKey](const auto& r) {
                                          GuildReplies::ApplyDecline(otherId, oneKey, r);
                                      },
                                      std::move(callback)));
}

void OXRestClient::DissolveGuild(ReplyCallback<CommonMsg> callback) {
    SendGuild(Guild<CommonMsg>("Dissolve"),
              Then<CommonMsg>([](const auto& r) { GuildReplies::ApplyDissolve(r); },
                              std::move(callback)));
}

// ---- Guild boss ----

void OXRestClient::GetGuildRaid(std::uint32_t guildId, ReplyCallback<CommonMsgWithParam> callback) {
    // The operation is called "GetInfo", yet the reply is the guild boss state and goes to
    // ApplyGuildRaid. It is sent with interactive set to false.
    auto request = Guild<CommonMsgWithParam>("GetInfo");
    request.AddParameter("guildId", guildId);
    SendGuild(std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyGuildRaid(r); },
                                       std::move(callback)),
              false);
}

namespace {

// Shared by StartRaid and ResetRaid, whose callers want a plain yes or no. In contrast to
// ShowOnly, the server's text is shown just for a refusal. The callback runs for both outcomes,
// after the text, with false for a refused request.
void BossFightRequest(RestRequest<CommonMsg> request, std::function<void(bool)> callback) {
    SendGuild<CommonMsg>(std::move(request), [callback = std::move(callback)](const CommonMsg& r) {
        if (!r.success())
            GuildReplies::ShowServerText(r.message());
        if (callback)
            callback(r.success());
    });
}

}  // namespace

void OXRestClient::StartRaid(std::uint32_t guildId, std::int32_t difficulty,
                             std::function<void(bool)> callback) {
    auto request = Guild<CommonMsg>("StartBossFight");
    request.AddParameter("guildId", guildId);
    request.AddParameter("difficulty", difficulty);
    BossFightRequest(std::move(request), std::move(callback));
}

void OXRestClient::ResetRaid(std::uint32_t guildId, std::function<void(bool)> callback) {
    auto request = Guild<CommonMsg>("ResetBossFight");
    request.AddParameter("guildId", guildId);
    BossFightRequest(std::move(request), std::move(callback));
}

void OXRestClient::ReportGuildRaid(std::uint32_t bossid,
                                   const DataStructs::DetailPlayerBattleInfo& record,
                                   const DataStructs::DetailPlayerBattleInfo& recordVs,
                                   const Data::GuildFightRecordProto& damage) {
    auto request = Guild<CommonMsgWithParam>("Report");
    request.AddParameter("bossid", bossid);
    // The three messages are turned into JSON text here, before sending, so the caller's objects
    // need not outlive this call. Each one travels as a parameter of its own.
    request.AddParameter("damage", Data::SchemaCodec::ToJson(damage));
    request.AddParameter("battleRecord", Data::SchemaCodec::ToJson(record));
    request.AddParameter("battleRecordVs", Data::SchemaCodec::ToJson(recordVs));
    SendGuild<CommonMsgWithParam>(std::move(request),
                                  [](const auto& r) { GuildReplies::ApplyReport(r); });
}

void OXRestClient::GetRaidChestRewards(ReplyCallback<GuildRaidChestApplyMsg> callback) {
    // This request and GetRaidChestRewardRecord share one reply type but feed different apply
    // steps, so the compiler will not notice if the two handlers are swapped.
    SendGuild(Guild<GuildRaidChestApplyMsg>("GetRaidChestRewards"),
              Then<GuildRaidChestApplyMsg>(
                  [](const auto& r) { GuildReplies::ApplyChestRewards(r); }, std::move(callback)));
}

void OXRestClient::GetRaidChestRewardRecord(ReplyCallback<GuildRaidChestApplyMsg> callback) {
    SendGuild(Guild<GuildRaidChestApplyMsg>("GetRaidChestRewardRecord"),
              Then<GuildRaidChestApplyMsg>([](const auto& r) { GuildReplies::ApplyChestRecord(r); },
                                           std::move(callback)));
}

void OXRestClient::RequestGuildChestReward(std::uint32_t itemid, std::int32_t type,
                                           ReplyCallback<CommonMsgWithParam> callback) {
    auto request = Guild<CommonMsgWithParam>("RewardApply");
    request.AddParameter("itemid", itemid);
    request.AddParameter("type", type);
    // ApplyRewardApply takes the requested type as well as the reply, so the handler captures it
    // by value.
    SendGuild(
        std::move(request),
        Then<CommonMsgWithParam>([type](const auto& r) { GuildReplies::ApplyRewardApply(type, r); },
                                 std::move(callback)));
}

// ---- Guild mission ----

platform::Task<Message::GuildMissionMsg> OXRestClient::AssignMission(
    const std::vector<std::uint32_t>& supporters) {
    // The supporters reference is read before the first co_await. Code after that point must not
    // use it, because the caller's vector may no longer exist when the coroutine resumes.
    RestRequest<Message::GuildMissionMsg> request("GuildMission", "ArrangeSupporter");
    request.AddParameter("supporters", supporters);
    const Message::GuildMissionMsg reply = co_await CallAsync<Message::GuildMissionMsg>(
        std::move(request), true, nullptr, kAsyncTries);
    // A refused assignment is logged and leaves the stored mission alone; it does not throw. The
    // reply is returned in both cases, so the awaiting caller must check success() itself.
    if (reply.success()) {
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply));
        HandleGuildMissionMsg(reply);
    } else {
        Flint::FlintLog::LogError(reply.message(), kRefusalLog);
    }
    co_return reply;
}

platform::Task<Data::GuildMissionProto> OXRestClient::GetGuildMission() {
    RestRequest<Data::GuildMissionProto> request("GuildMission", "GetGuildMission");
    // With no guild record the id sent is 0; the request still goes out and the answer is stored
    // like any other.
    request.AddParameter("guildId", OwnGuildId());
    const Data::GuildMissionProto reply =
        co_await CallAsync<Data::GuildMissionProto>(std::move(request), true, nullptr, kAsyncTries);
    // User data receives its own copy of the reply, so whatever the caller does with the returned
    // message does not alter the stored mission.
    Data::UserData::Instance().SetGuildMission(std::make_shared<Data::GuildMissionProto>(reply));
    co_return reply;
}

void OXRestClient::HandleGuildMissionMsg(const Message::GuildMissionMsg& msg) {
    Data::UserDataGuildSink sink;
    // The three supporter slots are set together in message order, then the supporter records that
    // came along are applied one by one. A message without records still updates the slots.
    sink.SetGuildMissionSupporters(
        {msg.guildmissionsupporter1(), msg.guildmissionsupporter2(), msg.guildmissionsupporter3()});
    for (const auto& supporter : msg.supporters())
        sink.ApplySupporter(supporter);
}

// ---- Socket ----

void OXTCPManager::JoinGuildRaid(std::uint32_t battleCfgId,
                                 std::function<void(const Orvex::Message::GuildRaidMsg&)> callback,
                                 std::function<void()> failed) {
    auto request = std::make_shared<Orvex::Message::SingleIdMsg>();
    request->set_id(battleCfgId);
    Call<Orvex::Message::GuildRaidMsg>(
        RPCCmd::JoinGuildRaid, std::move(request),
        [callback, failed](const std::shared_ptr<Orvex::Message::GuildRaidMsg>& reply) {
            // Three cases are kept apart: a reply goes to the callback, a null reply counts as a
            // failure, and a reply without a callback ends quietly. The second test repeats !reply
            // so that this last case does not run the failure path.
            if (reply && callback)
                callback(*reply);
            else if (!reply && failed)
                failed();
        },
        [failed](std::exception_ptr error) {
            // An exception_ptr cannot be inspected directly, so the error is rethrown and caught
            // here to get its text for the log. The failed callback follows once the message has
            // been written.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("JoinGuildRaid: ") + e.what());
            }
            if (failed)
                failed();
        });
}

void OXTCPManager::UpdateGuildInfo(const Orvex::Data::GuildProto& proto) {
    // An existing record is updated in place, so code that already holds this GuildInfo sees the
    // new values. Only when there is none does the push create a record and make it the current
    // one.
    if (const auto guild = GuildReplies::Current()) {
        guild->Update(proto);
        return;
    }
    GuildReplies::SetCurrent(std::make_shared<Data::GuildInfo>(proto));
}

}  // namespace Orvex::Net
