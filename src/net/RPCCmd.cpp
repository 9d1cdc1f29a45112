/*
 * Turns a command into the text that log lines show for it. OXTCPManager puts the result in its
 * request, push and failed-call lines, PushTable in its error lines. The lookup keeps no state, so
 * it may run on any thread, and a value without a label comes back as its decimal number rather
 * than as an empty string.
 */
#include "net/RPCCmd.h"

#include <string>

namespace Orvex::Net {

std::string RPCCmdName(RPCCmd cmd) {
    // Without a default label, GCC and Clang can warn (-Wswitch) about an enumerator that has no
    // case here; adding a default would silence that. A new command needs its own line, or the
    // logs show only its number. Two enumerators with the same value would not compile, as case
    // labels must differ.
    switch (cmd) {
        // PrepareLogin builds this command itself and hands it over as the client's greeting, past
        // RPC and LogRequest, so sending the login prints no request line with this name.
        case RPCCmd::Login: return "Login";
        case RPCCmd::GetCharacterData: return "GetCharacterData";
        case RPCCmd::GetAnnouncement: return "GetAnnouncement";
        case RPCCmd::JoinGuildRaid: return "JoinGuildRaid";
        case RPCCmd::GetTopAnnouncement: return "GetTopAnnouncement";
        case RPCCmd::CaptureLog: return "CaptureLog";
        case RPCCmd::ReportDebugInfo: return "ReportDebugInfo";
        case RPCCmd::GroupRaidCheck: return "GroupRaidCheck";
        case RPCCmd::GroupRaidJoin: return "GroupRaidJoin";
        case RPCCmd::GroupRaidLeave: return "GroupRaidLeave";
        case RPCCmd::GroupRaidKick: return "GroupRaidKick";
        case RPCCmd::GroupRaidReport: return "GroupRaidReport";
        case RPCCmd::GroupRaidCreate: return "GroupRaidCreate";
        case RPCCmd::GroupRaidReward: return "GroupRaidReward";
        case RPCCmd::GroupRaidInvite: return "GroupRaidInvite";
        case RPCCmd::GroupRaidSetAutoAdd: return "GroupRaidSetAutoAdd";
        case RPCCmd::GroupRaidGet: return "GroupRaidGet";
        case RPCCmd::GroupRaidStart: return "GroupRaidStart";
        case RPCCmd::GroupRaidFail: return "GroupRaidFail";
        case RPCCmd::GroupRaidGetRoom: return "GroupRaidGetRoom";
        case RPCCmd::GroupRaidInviteFriends: return "GroupRaidInviteFriends";
        case RPCCmd::GroupRaidGetAll: return "GroupRaidGetAll";
        case RPCCmd::GetSimpleData: return "GetSimpleData";
        case RPCCmd::GetFloorTimeRank: return "GetFloorTimeRank";
        case RPCCmd::ChargeResult: return "ChargeResult";
        case RPCCmd::SendAnnouncement: return "SendAnnouncement";
        case RPCCmd::ChangeFriendRelation: return "ChangeFriendRelation";
        case RPCCmd::FriendInteraction: return "FriendInteraction";
        // For a push whose body does not parse, PushTable's Fail joins this text into "push
        // NewMail: unreadable body".
        case RPCCmd::NewMail: return "NewMail";
        case RPCCmd::UpdateActivityData: return "UpdateActivityData";
        case RPCCmd::UpdateChargeInfo: return "UpdateChargeInfo";
        case RPCCmd::UpdateGuildInfo: return "UpdateGuildInfo";
        case RPCCmd::UpdateGuildRaid: return "UpdateGuildRaid";
        case RPCCmd::SendTopAnnouncement: return "SendTopAnnouncement";
        case RPCCmd::SendPlayerAnnouncement: return "SendPlayerAnnouncement";
        case RPCCmd::EnableLogCapture: return "EnableLogCapture";
        case RPCCmd::GuildNewApplicant: return "GuildNewApplicant";
        case RPCCmd::GuildAccept: return "GuildAccept";
        case RPCCmd::GuildKickOut: return "GuildKickOut";
        case RPCCmd::GuildActive: return "GuildActive";
        case RPCCmd::GuildName: return "GuildName";
        case RPCCmd::ShowDebugInfo: return "ShowDebugInfo";
        case RPCCmd::GroupRoomPlayerChange: return "GroupRoomPlayerChange";
        case RPCCmd::GroupRoomStatusChange: return "GroupRoomStatusChange";
        // A log search for plain ChargeResult also finds this variant and the three after it,
        // since their names all begin with it.
        case RPCCmd::ChargeResultCard: return "ChargeResultCard";
        case RPCCmd::ChargeResultGift: return "ChargeResultGift";
        case RPCCmd::ChargeResultDailyGift: return "ChargeResultDailyGift";
        case RPCCmd::ChargeResultXinShou: return "ChargeResultXinShou";
        case RPCCmd::SearchMapProgress: return "SearchMapProgress";
        case RPCCmd::GiveVice: return "GiveVice";
        case RPCCmd::TransferGuild: return "TransferGuild";
        case RPCCmd::SyncGuildPromote: return "SyncGuildPromote";
        case RPCCmd::SyncGuildBossFightChance: return "SyncGuildBossFightChance";
        case RPCCmd::GuildDecline: return "GuildDecline";
        case RPCCmd::SyncGuildReward: return "SyncGuildReward";
        case RPCCmd::SyncGuildRequest: return "SyncGuildRequest";
        case RPCCmd::SyncGuildRecord: return "SyncGuildRecord";
        case RPCCmd::GuildTempOwner: return "GuildTempOwner";
        case RPCCmd::TimeOffset: return "TimeOffset";
        case RPCCmd::CheckUpdate: return "CheckUpdate";
        case RPCCmd::GuildMissionSupporterUpdate: return "GuildMissionSupporterUpdate";
        case RPCCmd::GuildMissionUpdate: return "GuildMissionUpdate";
        case RPCCmd::SyncLimitGift: return "SyncLimitGift";
        case RPCCmd::Rebate: return "Rebate";
        case RPCCmd::WorldBossJoin: return "WorldBossJoin";
        case RPCCmd::WorldBossQuit: return "WorldBossQuit";
        case RPCCmd::WorldBossRebirth: return "WorldBossRebirth";
        case RPCCmd::InviteReward: return "InviteReward";
        case RPCCmd::InviteCodeUse: return "InviteCodeUse";
        case RPCCmd::GiftCharge: return "GiftCharge";
        case RPCCmd::AddFriend: return "AddFriend";
        case RPCCmd::AcceptFriend: return "AcceptFriend";
        case RPCCmd::RemoveFriend: return "RemoveFriend";
        case RPCCmd::FriendMessage: return "FriendMessage";
        case RPCCmd::GetAllMails: return "GetAllMails";
        case RPCCmd::GetNewMails: return "GetNewMails";
        case RPCCmd::SendHeart: return "SendHeart";
        case RPCCmd::OpenMail: return "OpenMail";
        case RPCCmd::ConfigSkill: return "ConfigSkill";
        case RPCCmd::DisableLogCapture: return "DisableLogCapture";
        case RPCCmd::DebugInfo: return "DebugInfo";
        case RPCCmd::LogAction: return "LogAction";
    }
    // Reachable because callers cast raw wire bytes to RPCCmd, and the enum's fixed std::int32_t
    // base lets it hold values no enumerator names. A push with byte 0 would be logged as "TCP
    // push: 0". The cast is required: a scoped enum does not convert to a number by itself, so
    // std::to_string would not accept it.
    return std::to_string(static_cast<std::int32_t>(cmd));  // unnamed: the heartbeat, a chat command
}

}  // namespace Orvex::Net
