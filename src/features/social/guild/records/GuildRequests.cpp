// The guild requests ("Guild", "GuildMission") and the guild boss join over the game socket. Each
// reply goes through GuildReplies before the caller's callback.
#include "features/social/guild/records/GuildRequests.h"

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
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/ReplyPolicy.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/sinks/UserDataGuildSink.h"

namespace Orvex::Guild {
namespace {

using Message::CommonMsg;
using Message::CommonMsgWithParam;
using Message::CommonMsgWithParamList;
using Message::GuildMsg;
using Message::GuildRaidChestApplyMsg;
using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

template <class T>
RestRequest<T> GuildCall(const char* operation) {
    return RestRequest<T>("Guild", operation);
}

// The handler's steps, then the caller's callback when one was given.
template <class T, class Apply>
std::function<void(const T&)> Then(Apply apply, GuildCallback<T> callback) {
    // The order is part of the contract: a callback may read the records because apply has already
    // written them. It runs after a refusal as well, so it has to test the reply itself. Both
    // functions are moved into the handler, which outlives the call that built it, so an apply
    // must capture by value.
    return [apply = std::move(apply), callback = std::move(callback)](const T& reply) {
        apply(reply);
        if (callback)
            callback(reply);
    };
}

// The common way out for guild requests that need nothing more than a reply handler. Requests the
// player did not start pass false for interactive. No failure handler is given to CallWith, so a
// caller that must react to a transport error has to go another way, as GuildInfoFetch::Send does.
template <class T>
void SendGuild(OXRestClient& rest, RestRequest<T> request, std::function<void(const T&)> handler,
               bool interactive = true) {
    // The handler reads the reply either way: its own steps show a refusal.
    Net::CallWith<T>(rest, std::move(request), {.Settled = std::move(handler)}, interactive);
}

// Gives 0 when there is no membership record, the same value GuildInfoFetch::Fetch treats as no
// guild.
std::uint32_t OwnGuildId() {
    const auto own = Data::UserData::Instance().GuildData()->Value();
    return own ? own->ID()->Value() : 0;
}

}  // namespace

// The shared fetch sends through the running request client.
void GetGuildInfo(OXRestClient&, std::uint32_t guildId,
                  GuildCallback<CommonMsgWithParam> callback) {
    // Goes straight to Send and past the gate of Fetch: IsConnecting stays as it is, and a call
    // made while a fetch is out puts a second request on the way. The empty failure function is
    // allowed, since Send tests it before calling.
    Guild::GuildInfoFetch::Send(
        guildId,
        [callback = std::move(callback)](const CommonMsgWithParam& r, bool) {
            if (callback)
                callback(r);
        },
        {});
}

// The result of ApplyMembers is dropped here and the callback gets the raw reply. An empty member
// list is a failure for ApplyMembers, so a callback that needs the members should check for it
// too.
void GetGuildMembers(OXRestClient& rest, std::uint32_t guildId, GuildCallback<GuildMsg> callback) {
    auto request = GuildCall<GuildMsg>("GetMembers");
    request.AddParameter("guildId", guildId);
    SendGuild(
        rest, std::move(request),
        Then<GuildMsg>([](const auto& r) { GuildReplies::ApplyMembers(&r); }, std::move(callback)));
}

// Loads details for a few players and merges them into the held guild's cache, leaving other
// members alone. It is sent as not interactive, and if the guild has gone by the time of the
// reply, the details are dropped but the callback still runs.
void GetSomeGuildMember(OXRestClient& rest, const std::vector<std::uint32_t>& otherId,
                        GuildCallback<GuildMsg> callback) {
    auto request = GuildCall<GuildMsg>("GetSomeMember");
    request.AddParameter("otherId", otherId);
    SendGuild(rest, std::move(request),
              Then<GuildMsg>([](const auto& r) { GuildReplies::ApplySomeMembers(r); },
                             std::move(callback)),
              false);
}

// Pages may overlap, because ApplyApplicants skips ids already in the list. Asking again from an
// earlier start therefore adds only the applicants not yet held and removes none.
void GetGuildApplicants(OXRestClient& rest, std::uint32_t guildId, std::int32_t start,
                        GuildCallback<GuildMsg> callback) {
    auto request = GuildCall<GuildMsg>("GetApplicants");
    request.AddParameter("guildId", guildId);
    request.AddParameter("start", start);
    SendGuild(rest, std::move(request),
              Then<GuildMsg>([](const auto& r) { GuildReplies::ApplyApplicants(&r); },
                             std::move(callback)));
}

// Repeated calls make the list grow: ApplySuggested adds guilds that are not listed yet and
// doesn't remove old ones.
void GetSuggestedGuild(OXRestClient& rest, GuildCallback<GuildMsg> callback) {
    SendGuild(rest, GuildCall<GuildMsg>("GetSuggested"),
              Then<GuildMsg>([](const auto& r) { GuildReplies::ApplySuggested(&r); },
                             std::move(callback)));
}

// The price is taken by ApplyCreate once the new guild's record has been read, so nothing needs to
// be lowered before the call or given back after a refusal.
void CreatGuild(OXRestClient& rest, const std::string& guildName, const std::string& avatar,
                GuildCallback<CommonMsgWithParam> callback) {
    auto request = GuildCall<CommonMsgWithParam>("Create");
    request.AddParameter("name", guildName);
    request.AddParameter("avatar", avatar);
    SendGuild(rest, std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyCreate(r); },
                                       std::move(callback)));
}

void GuildHeartBeat(OXRestClient& rest) {
    const auto guild = GuildReplies::Current();
    // A guild with id 0 is a placeholder here just as in GuildInfoFetch::Fetch, and no heartbeat
    // goes out for it.
    if (!guild || guild->ID()->Value() == 0)
        return;
    auto request = GuildCall<CommonMsg>("HeartBeat");
    request.AddParameter("guildId", guild->ID()->Value());
    // Runs in the background: the policy is left empty and the failure handler does nothing, so a
    // lost heartbeat brings no reaction from this code.
    Net::CallWith<CommonMsg>(
        rest, std::move(request), {}, false, [](const RestException&) {}, nullptr,
        OXRestClient::kAsyncTries);
}

// Type and text are captured by value because ApplyModify needs them when the reply arrives, and
// the caller's strings may be gone by then. The type has to equal one of the ModifyGuild_
// constants for the change to show locally; with another type only the server's text appears.
void ModifyGuild(OXRestClient& rest, std::uint32_t guildId, const std::string& type,
                 const std::string& msg, GuildCallback<CommonMsg> callback) {
    auto request = GuildCall<CommonMsg>("ModifyInfo");
    request.AddParameter("guildId", guildId);
    request.AddParameter("type", type);
    request.AddParameter("msg", msg);
    SendGuild(
        rest, std::move(request),
        Then<CommonMsg>([type, msg](const auto& r) { GuildReplies::ApplyModify(type, msg, r); },
                        std::move(callback)));
}

// The callback gets a pointer to a local of the reply handler, valid only while the callback runs,
// so copy the record if it is needed later. Null stands for a refusal as well as for an unreadable
// record. Then is not used because the callback takes the record instead of the message.
void SearchGuild(OXRestClient& rest, std::uint32_t guildId,
                 std::function<void(const Data::GuildProto*)> callback) {
    auto request = GuildCall<CommonMsgWithParam>("Search");
    request.AddParameter("guildId", guildId);
    SendGuild<CommonMsgWithParam>(
        rest, std::move(request),
        [guildId, callback = std::move(callback)](const CommonMsgWithParam& r) {
            const auto found = GuildReplies::ApplySearch(guildId, r);
            if (callback)
                callback(found ? &*found : nullptr);
        });
}

// ApplyJoin writes the membership only, not the guild itself. With the id set and no guild held,
// the next GuildInfoFetch::Fetch is what loads the guild record.
void JoinGuild(OXRestClient& rest, std::uint32_t guildId,
               GuildCallback<CommonMsgWithParam> callback) {
    auto request = GuildCall<CommonMsgWithParam>("Join");
    request.AddParameter("guildId", guildId);
    SendGuild(rest, std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyJoin(r); },
                                       std::move(callback)));
}

// When the callback runs after a success, ClearGuildData has already been called, so it should not
// count on the old guild still being there.
void LeaveGuild(OXRestClient& rest, GuildCallback<CommonMsgWithParam> callback) {
    SendGuild(rest, GuildCall<CommonMsgWithParam>("Leave"),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyLeave(r); },
                                       std::move(callback)));
}

namespace {

// The requests whose reply only shows the server's text: the change itself arrives by push.
void ShowOnly(OXRestClient& rest, RestRequest<CommonMsg> request,
              GuildCallback<CommonMsg> callback) {
    SendGuild(rest, std::move(request),
              Then<CommonMsg>([](const auto& r) { Net::ShowServerText(r); }, std::move(callback)));
}

}  // namespace

// Nothing local changes when this succeeds. The caller should not update the records from the
// callback either, because the push brings the change.
void RequestTempOwner(OXRestClient& rest, std::int32_t type, GuildCallback<CommonMsg> callback) {
    auto request = GuildCall<CommonMsg>("TempOwner");
    request.AddParameter("type", type);
    ShowOnly(rest, std::move(request), std::move(callback));
}

void TransferGuild(OXRestClient& rest, std::uint32_t otherId, GuildCallback<CommonMsg> callback) {
    auto request = GuildCall<CommonMsg>("Transfer");
    request.AddParameter("otherId", otherId);
    ShowOnly(rest, std::move(request), std::move(callback));
}

void GiveVice(OXRestClient& rest, std::uint32_t userId, GuildCallback<CommonMsg> callback) {
    // The operation and the parameter are named differently from this function and its argument.
    // The strings are what goes over the wire, so renaming the C++ side must leave them alone.
    auto request = GuildCall<CommonMsg>("GiveVice2");
    request.AddParameter("otherId", userId);
    ShowOnly(rest, std::move(request), std::move(callback));
}

void GuildPromote(OXRestClient& rest, GuildCallback<CommonMsg> callback) {
    ShowOnly(rest, GuildCall<CommonMsg>("Promote"), std::move(callback));
}

// The local diamonds follow the balance in the reply, not cntr, so the caller must not subtract
// the amount as well.
void GuildContributionRaise(OXRestClient& rest, std::int32_t cntr,
                            GuildCallback<CommonMsgWithParam> callback) {
    auto request = GuildCall<CommonMsgWithParam>("Contribute");
    request.AddParameter("cntr", cntr);
    SendGuild(rest, std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyContribution(r); },
                                       std::move(callback)));
}

void OpenGuildReward(OXRestClient& rest) {
    // The message type is spelled out because T can't be deduced from a bare lambda. Calls that
    // wrap their handler in Then can leave it out, as Then already returns a std::function.
    SendGuild<Message::TaskRewardMsg>(rest, GuildCall<Message::TaskRewardMsg>("GetGuildReward"),
                                      [](const auto& r) { GuildReplies::ApplyGuildReward(r); });
}

void InstallGuildRewardSeam() {
    // The client is looked up each time the reward is opened, not at installation. The seam can
    // therefore be installed before a client exists, and it uses whichever client is current at
    // that moment.
    Equipment::EquipScreenSeams::Current().Bag.GuildReward = [] {
        if (auto* rest = OXRestClient::Instance())
            OpenGuildReward(*rest);
        else
            Flint::FlintLog::LogError("the guild reward: no request client");
    };
}

// The ids are copied into the handler, since the reply only tells whether the kick worked and
// ApplyKick must know whom to remove. Capturing the reference would leave it dangling once the
// caller returns.
void KickoutGuild(OXRestClient& rest, std::uint32_t guildId, const std::vector<std::uint32_t>& ids,
                  GuildCallback<CommonMsg> callback) {
    auto request = GuildCall<CommonMsg>("Kick");
    request.AddParameter("guildId", guildId);
    request.AddParameter("id", ids);
    SendGuild(rest, std::move(request),
              Then<CommonMsg>([ids](const auto& r) { GuildReplies::ApplyKick(ids, r); },
                              std::move(callback)));
}

void KickoutGuildMsgConfirm(OXRestClient& rest, GuildCallback<CommonMsg> callback) {
    SendGuild(rest, GuildCall<CommonMsg>("KickMsgConfirm"),
              Then<CommonMsg>(
                  [](const CommonMsg& r) {
                      // Looked up when the reply comes, not when the request is sent, because the
                      // membership may have changed in between. After a refusal the message flag
                      // stays, so it can be confirmed again.
                      const auto own = Data::UserData::Instance().GuildData()->Value();
                      if (r.success() && own)
                          own->KickMsg()->SetValue(0);
                  },
                  std::move(callback)));
}

// The records are updated for the ids the reply lists, not for otherId, so a callback should read
// them from the reply too.
void AcceptGuildApply(OXRestClient& rest, std::uint32_t otherId, bool,
                      GuildCallback<CommonMsgWithParamList> callback) {
    auto request = GuildCall<CommonMsgWithParamList>("Accept");
    request.AddParameter("otherId", otherId);
    request.AddParameter("oneKey", false);
    SendGuild(rest, std::move(request),
              Then<CommonMsgWithParamList>([](const auto& r) { GuildReplies::ApplyAccept(r); },
                                           std::move(callback)));
}

// Both values travel with the handler because the reply doesn't repeat them: ApplyDecline either
// clears the list or removes the one applicant.
void DeclineGuildApply(OXRestClient& rest, std::uint32_t otherId, bool oneKey,
                       GuildCallback<CommonMsg> callback) {
    auto request = GuildCall<CommonMsg>("Decline");
    request.AddParameter("otherId", otherId);
    request.AddParameter("oneKey", oneKey);
    SendGuild(
        rest, std::move(request),
        Then<CommonMsg>(
            [otherId, oneKey](const auto& r) { GuildReplies::ApplyDecline(otherId, oneKey, r); },
            std::move(callback)));
}

// On success ApplyDissolve logs the guild's id and name, clears the guild data and forgets the
// last guild before the callback starts. A callback that needs the old name has to capture it
// beforehand.
void DissolveGuild(OXRestClient& rest, GuildCallback<CommonMsg> callback) {
    SendGuild(rest, GuildCall<CommonMsg>("Dissolve"),
              Then<CommonMsg>([](const auto& r) { GuildReplies::ApplyDissolve(r); },
                              std::move(callback)));
}

// ---- Guild boss ----

void GetGuildRaid(OXRestClient& rest, std::uint32_t guildId,
                  GuildCallback<CommonMsgWithParam> callback) {
    // The same server operation as GuildInfoFetch::Send, but the reply is written differently:
    // with a guild held only its raid changes, whereas the other path swaps in a new GuildInfo.
    // Use this one to refresh a running raid without losing the cached members.
    auto request = GuildCall<CommonMsgWithParam>("GetInfo");
    request.AddParameter("guildId", guildId);
    SendGuild(rest, std::move(request),
              Then<CommonMsgWithParam>([](const auto& r) { GuildReplies::ApplyGuildRaid(r); },
                                       std::move(callback)),
              false);
}

namespace {

// The policy shows a refusal, so the callback gets just the success flag and needs no text of its
// own. No record is written here: after a start or a reset the held raid is still the old one
// until something like GetGuildRaid loads it.
void BossFightRequest(OXRestClient& rest, RestRequest<CommonMsg> request,
                      std::function<void(bool)> callback) {
    Net::CallWith<CommonMsg>(
        rest, std::move(request),
        {.ShowsRefusal = true, .Settled = [callback = std::move(callback)](const CommonMsg& r) {
             if (callback)
                 callback(r.success());
         }});
}

}  // namespace

void StartRaid(OXRestClient& rest, std::uint32_t guildId, std::int32_t difficulty,
               std::function<void(bool)> callback) {
    auto request = GuildCall<CommonMsg>("StartBossFight");
    request.AddParameter("guildId", guildId);
    request.AddParameter("difficulty", difficulty);
    BossFightRequest(rest, std::move(request), std::move(callback));
}

void ResetRaid(OXRestClient& rest, std::uint32_t guildId, std::function<void(bool)> callback) {
    auto request = GuildCall<CommonMsg>("ResetBossFight");
    request.AddParameter("guildId", guildId);
    BossFightRequest(rest, std::move(request), std::move(callback));
}

// The three records are turned into JSON before the request is sent, so the caller may drop them
// right after the call. There is no callback; the outcome shows in the attempts left, which
// ApplyReport writes.
void ReportGuildRaid(OXRestClient& rest, std::uint32_t bossid,
                     const DataStructs::DetailPlayerBattleInfo& record,
                     const DataStructs::DetailPlayerBattleInfo& recordVs,
                     const Data::GuildFightRecordProto& damage) {
    auto request = GuildCall<CommonMsgWithParam>("Report");
    request.AddParameter("bossid", bossid);
    request.AddParameter("damage", Data::SchemaCodec::ToJson(damage));
    request.AddParameter("battleRecord", Data::SchemaCodec::ToJson(record));
    request.AddParameter("battleRecordVs", Data::SchemaCodec::ToJson(recordVs));
    SendGuild<CommonMsgWithParam>(rest, std::move(request),
                                  [](const auto& r) { GuildReplies::ApplyReport(r); });
}

// Needs a held guild that already has its chest items, for example from push 196, because
// ApplyChestRewards updates known counts and only logs unknown items. Without a guild nothing is
// stored, yet the callback still gets the reply.
void GetRaidChestRewards(OXRestClient& rest, GuildCallback<GuildRaidChestApplyMsg> callback) {
    SendGuild(rest, GuildCall<GuildRaidChestApplyMsg>("GetRaidChestRewards"),
              Then<GuildRaidChestApplyMsg>(
                  [](const auto& r) { GuildReplies::ApplyChestRewards(r); }, std::move(callback)));
}

// Each call rebuilds the held record list from the reply, so entries that pushes had appended are
// replaced and don't appear twice.
void GetRaidChestRewardRecord(OXRestClient& rest, GuildCallback<GuildRaidChestApplyMsg> callback) {
    SendGuild(rest, GuildCall<GuildRaidChestApplyMsg>("GetRaidChestRewardRecord"),
              Then<GuildRaidChestApplyMsg>([](const auto& r) { GuildReplies::ApplyChestRecord(r); },
                                           std::move(callback)));
}

// Type 1 files an application for the item and any other type withdraws the player's current one.
// The handler needs the type because the two cases read the reply differently: only type 1 expects
// an application in the Param. A withdrawal finds its item in RewardApplyData, not in itemid.
void RequestGuildChestReward(OXRestClient& rest, std::uint32_t itemid, std::int32_t type,
                             GuildCallback<CommonMsgWithParam> callback) {
    auto request = GuildCall<CommonMsgWithParam>("RewardApply");
    request.AddParameter("itemid", itemid);
    request.AddParameter("type", type);
    SendGuild(
        rest, std::move(request),
        Then<CommonMsgWithParam>([type](const auto& r) { GuildReplies::ApplyRewardApply(type, r); },
                                 std::move(callback)));
}

// ---- Guild mission ----

namespace {

// The three slots from the message, then its supporter records onto the player's.
void HandleGuildMissionMsg(const Message::GuildMissionMsg& msg) {
    Data::UserDataGuildSink sink;
    // The three slots are always passed together and in this order, so a slot the message leaves
    // unset goes in with its default value instead of being skipped.
    sink.SetGuildMissionSupporters(
        {msg.guildmissionsupporter1(), msg.guildmissionsupporter2(), msg.guildmissionsupporter3()});
    for (const auto& supporter : msg.supporters())
        sink.ApplySupporter(supporter);
}

}  // namespace

// A coroutine keeps references, not copies, of its reference parameters. Both rest and supporters
// therefore have to stay alive until the awaited task has finished with them; a temporary vector
// is fine only if the call is awaited in the same expression.
platform::Task<Message::GuildMissionMsg> AssignMission(
    OXRestClient& rest, const std::vector<std::uint32_t>& supporters) {
    RestRequest<Message::GuildMissionMsg> request("GuildMission", "ArrangeSupporter");
    request.AddParameter("supporters", supporters);
    // The policy is a local of the coroutine and so lives across the co_await below.
    const Net::ReplyPolicy<Message::GuildMissionMsg> policy{.Rule = &HandleGuildMissionMsg,
                                                            .ShowsRefusal = true};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy);
}

platform::Task<Data::GuildMissionProto> GetGuildMission(OXRestClient& rest) {
    RestRequest<Data::GuildMissionProto> request("GuildMission", "GetGuildMission");
    // The guild id is read from the membership when the coroutine body runs. Without a guild the
    // request still goes out, with id 0.
    request.AddParameter("guildId", OwnGuildId());
    const Net::ReplyPolicy<Data::GuildMissionProto> policy{
        .Rule = [](const Data::GuildMissionProto& reply) {
            // The reply is the mission record itself, not a message wrapping one. The player state
            // gets its own copy, so the value returned to the awaiting caller can be changed
            // without touching the held mission.
            Data::UserData::Instance().SetGuildMission(
                std::make_shared<Data::GuildMissionProto>(reply));
        }};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy);
}

// ---- Socket ----

void JoinGuildRaid(Net::OXTCPManager& socket, std::uint32_t battleCfgId,
                   std::function<void(const Message::GuildRaidMsg&)> callback,
                   std::function<void()> failed) {
    auto request = std::make_shared<Message::SingleIdMsg>();
    request->set_id(battleCfgId);
    socket.Call<Message::GuildRaidMsg>(
        Net::RPCCmd::JoinGuildRaid, std::move(request),
        [callback, failed](const std::shared_ptr<Message::GuildRaidMsg>& reply) {
            if (reply && callback)
                callback(*reply);
            else if (!reply && failed)
                failed();
        },
        [failed](std::exception_ptr) {
            if (failed)
                failed();
        });
}

}  // namespace Orvex::Guild
