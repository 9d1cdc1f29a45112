// The guild area's requests over the request client ("Guild", "GuildMission"). Sent once without
// error callback unless said; each reply goes through GuildReplies into GameManager.GuildInfo,
// GuildApplicants, the join list and the player's state before the callback, which may be empty
// and hears every reply, a refused one too. Player texts shown are escaped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class CommonMsg;
class GuildRaidMsg;
class CommonMsgWithParam;
class CommonMsgWithParamList;
class GuildMissionMsg;
class GuildMsg;
class GuildRaidChestApplyMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class GuildFightRecordProto;
class GuildMissionProto;
class GuildProto;
}  // namespace Orvex::Data
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Net {
class OXRestClient;
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::Guild {

inline constexpr int CreateGuild_Cost = 100;
inline constexpr int ModifyGuild_Name_Cost = 1000;
inline constexpr int PromoteGuild_Cost = 500;
// The "type" of ModifyGuild.
inline constexpr const char* ModifyGuild_Name = "name";
inline constexpr const char* ModifyGuild_Avatar = "avatar";
inline constexpr const char* ModifyGuild_Notice = "notice";
inline constexpr const char* ModifyGuild_Recruit = "recruit";
inline constexpr const char* ModifyGuild_Broadcast = "broadcast";

template <class Msg>
using GuildCallback = std::function<void(const Msg&)>;

// ---- The guild and its membership ----
void GetGuildInfo(Net::OXRestClient& rest, std::uint32_t guildId,
                  GuildCallback<Message::CommonMsgWithParam> callback);
void GetGuildMembers(Net::OXRestClient& rest, std::uint32_t guildId,
                     GuildCallback<Message::GuildMsg> callback);
// Not interactive.
void GetSomeGuildMember(Net::OXRestClient& rest, const std::vector<std::uint32_t>& otherId,
                        GuildCallback<Message::GuildMsg> callback);
void GetGuildApplicants(Net::OXRestClient& rest, std::uint32_t guildId, std::int32_t start,
                        GuildCallback<Message::GuildMsg> callback);
void GetSuggestedGuild(Net::OXRestClient& rest, GuildCallback<Message::GuildMsg> callback);
void CreatGuild(Net::OXRestClient& rest, const std::string& guildName, const std::string& avatar,
                GuildCallback<Message::CommonMsgWithParam> callback);
// Only while a guild with a non-zero id is held; not interactive, three sends, failures dropped;
// nobody reads the reply.
void GuildHeartBeat(Net::OXRestClient& rest);
void ModifyGuild(Net::OXRestClient& rest, std::uint32_t guildId, const std::string& type,
                 const std::string& msg, GuildCallback<Message::CommonMsg> callback);
// The callback gets the found guild, or null.
void SearchGuild(Net::OXRestClient& rest, std::uint32_t guildId,
                 std::function<void(const Data::GuildProto*)> callback);
void JoinGuild(Net::OXRestClient& rest, std::uint32_t guildId,
               GuildCallback<Message::CommonMsgWithParam> callback);
void LeaveGuild(Net::OXRestClient& rest, GuildCallback<Message::CommonMsgWithParam> callback);
// Temporary ownership, transfer, vice and promotion only show the server's text: the change
// itself arrives by push.
void RequestTempOwner(Net::OXRestClient& rest, std::int32_t type,
                      GuildCallback<Message::CommonMsg> callback);
void TransferGuild(Net::OXRestClient& rest, std::uint32_t otherId,
                   GuildCallback<Message::CommonMsg> callback);
void GiveVice(Net::OXRestClient& rest, std::uint32_t userId,
              GuildCallback<Message::CommonMsg> callback);
void GuildContributionRaise(Net::OXRestClient& rest, std::int32_t cntr,
                            GuildCallback<Message::CommonMsgWithParam> callback);
void GuildPromote(Net::OXRestClient& rest, GuildCallback<Message::CommonMsg> callback);
// "GetGuildReward": the bag's guild reward opened.
void OpenGuildReward(Net::OXRestClient& rest);
// The bag's sure button on the guild reward sends OpenGuildReward through the running request
// client; the guild area's install.
void InstallGuildRewardSeam();
void KickoutGuild(Net::OXRestClient& rest, std::uint32_t guildId,
                  const std::vector<std::uint32_t>& ids,
                  GuildCallback<Message::CommonMsg> callback);
// An accepted confirmation clears the held membership's kick notice.
void KickoutGuildMsgConfirm(Net::OXRestClient& rest, GuildCallback<Message::CommonMsg> callback);
// Always sent with "oneKey" false.
void AcceptGuildApply(Net::OXRestClient& rest, std::uint32_t otherId, bool oneKey,
                      GuildCallback<Message::CommonMsgWithParamList> callback);
void DeclineGuildApply(Net::OXRestClient& rest, std::uint32_t otherId, bool oneKey,
                       GuildCallback<Message::CommonMsg> callback);
void DissolveGuild(Net::OXRestClient& rest, GuildCallback<Message::CommonMsg> callback);

// ---- The guild boss ----
// The raid-only refresh, not interactive: with a guild held only its Raid changes, else the
// record becomes it.
void GetGuildRaid(Net::OXRestClient& rest, std::uint32_t guildId,
                  GuildCallback<Message::CommonMsgWithParam> callback);
// A refusal shows the server's text; the callback hears whether the server accepted.
void StartRaid(Net::OXRestClient& rest, std::uint32_t guildId, std::int32_t difficulty,
               std::function<void(bool)> callback);
void ResetRaid(Net::OXRestClient& rest, std::uint32_t guildId, std::function<void(bool)> callback);
// A success sets the attempts left from Param and adds the 180 guild coins.
void ReportGuildRaid(Net::OXRestClient& rest, std::uint32_t bossid,
                     const DataStructs::DetailPlayerBattleInfo& record,
                     const DataStructs::DetailPlayerBattleInfo& recordVs,
                     const Data::GuildFightRecordProto& damage);
void GetRaidChestRewards(Net::OXRestClient& rest,
                         GuildCallback<Message::GuildRaidChestApplyMsg> callback);
void GetRaidChestRewardRecord(Net::OXRestClient& rest,
                              GuildCallback<Message::GuildRaidChestApplyMsg> callback);
// `type` 1 applies for `itemid`, 0 withdraws the player's application.
void RequestGuildChestReward(Net::OXRestClient& rest, std::uint32_t itemid, std::int32_t type,
                             GuildCallback<Message::CommonMsgWithParam> callback);

// ---- The guild mission. Interactive, three sends; completes with every reply. ----
// An accepted reply's three slots, then its supporter records onto the player's; a refusal is
// logged and changes nothing.
platform::Task<Message::GuildMissionMsg> AssignMission(
    Net::OXRestClient& rest, const std::vector<std::uint32_t>& supporters);
// The reply becomes the player's guild mission.
platform::Task<Data::GuildMissionProto> GetGuildMission(Net::OXRestClient& rest);

// ---- The guild boss over the game socket ----
// Command 22 with SingleIdMsg ID = battleCfgId; a reply reaches the callback, a call that failed
// on the socket (or a reply without a body) `failed` when given.
void JoinGuildRaid(Net::OXTCPManager& socket, std::uint32_t battleCfgId,
                   std::function<void(const Message::GuildRaidMsg&)> callback,
                   std::function<void()> failed = {});

}  // namespace Orvex::Guild
