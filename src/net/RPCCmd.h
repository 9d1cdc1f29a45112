// The command numbers of the game-server socket protocol; on the wire each is the frame's command byte.
// Command 0 is the heartbeat and has no name. Nested in OXTCPManager as OXTCPManager::RPCCmd.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Net {

enum class RPCCmd : std::int32_t {
    // Requests sent by the client.
    Login = 1,
    GetCharacterData = 2,
    GetAnnouncement = 14,
    JoinGuildRaid = 22,
    GetTopAnnouncement = 26,
    CaptureLog = 27,       // fire-and-forget
    ReportDebugInfo = 36,  // fire-and-forget
    GroupRaidCheck = 40,
    GroupRaidJoin = 41,
    GroupRaidLeave = 42,
    GroupRaidKick = 43,
    GroupRaidReport = 44,
    GroupRaidCreate = 45,
    GroupRaidReward = 46,
    GroupRaidInvite = 47,
    GroupRaidSetAutoAdd = 48,
    GroupRaidGet = 49,
    GroupRaidStart = 50,
    GroupRaidFail = 51,
    GroupRaidGetRoom = 54,
    GroupRaidInviteFriends = 55,
    GroupRaidGetAll = 56,
    GetSimpleData = 204,
    GetFloorTimeRank = 207,

    // Pushes from the server.
    ChargeResult = 12,
    SendAnnouncement = 13,
    ChangeFriendRelation = 15,
    FriendInteraction = 16,
    NewMail = 17,
    UpdateActivityData = 19,
    UpdateChargeInfo = 20,
    UpdateGuildInfo = 21,
    UpdateGuildRaid = 23,
    SendTopAnnouncement = 24,
    SendPlayerAnnouncement = 25,
    EnableLogCapture = 28,
    GuildNewApplicant = 30,
    GuildAccept = 31,
    GuildKickOut = 32,
    GuildActive = 33,
    GuildName = 34,
    ShowDebugInfo = 35,
    GroupRoomPlayerChange = 38,
    GroupRoomStatusChange = 39,
    ChargeResultCard = 52,
    ChargeResultGift = 53,
    ChargeResultDailyGift = 57,
    ChargeResultXinShou = 58,
    SearchMapProgress = 60,
    GiveVice = 191,
    TransferGuild = 192,
    SyncGuildPromote = 193,
    SyncGuildBossFightChance = 194,
    GuildDecline = 195,
    SyncGuildReward = 196,
    SyncGuildRequest = 197,
    SyncGuildRecord = 198,
    GuildTempOwner = 199,
    TimeOffset = 202,
    CheckUpdate = 203,
    GuildMissionSupporterUpdate = 205,
    GuildMissionUpdate = 206,
    SyncLimitGift = 208,
    Rebate = 209,
    WorldBossJoin = 210,
    WorldBossQuit = 211,
    WorldBossRebirth = 212,
    InviteReward = 213,
    InviteCodeUse = 214,
    GiftCharge = 215,

    // Named but neither sent nor handled.
    AddFriend = 3,
    AcceptFriend = 4,
    RemoveFriend = 5,
    FriendMessage = 6,
    GetAllMails = 8,
    GetNewMails = 9,
    SendHeart = 10,
    OpenMail = 11,
    ConfigSkill = 18,
    DisableLogCapture = 29,
    DebugInfo = 200,
    LogAction = 201,
};

// The enumerator's name as the request log writes it; the decimal value for numbers without one.
std::string RPCCmdName(RPCCmd cmd);

}  // namespace Orvex::Net
