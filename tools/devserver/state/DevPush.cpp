// Pushes on request: the catalogue of push bodies by command, and "POST /Dev/Push" (player, command,
// JSON body), which sends one push to the player's connections. For tests and manual runs.
#include <map>

#include "Messages/ActivityMsg.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/socket/SocketServerPart.h"
#include "net/RPCCmd.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;
using Orvex::Net::RPCCmd;

// The body type of each push the local server can send, one row a command.
const std::map<RPCCmd, const google::protobuf::Message*>& Catalogue() {
    // Built once, on the first call; the language makes that first build safe when several threads
    // arrive together, and the map is const afterwards, so lookups need no lock. Each value is
    // protobuf's shared default instance, which lives as long as the program: the map owns none of
    // them, and they serve only as prototypes. A command listed twice would keep just one of its
    // rows, with no error.
    static const std::map<RPCCmd, const google::protobuf::Message*> rows{
        {RPCCmd::NewMail, &CommonMsg::default_instance()},
        {RPCCmd::UpdateChargeInfo, &CommonMsgWithParam::default_instance()},
        {RPCCmd::EnableLogCapture, &CommonMsg::default_instance()},
        {RPCCmd::DisableLogCapture, &CommonMsg::default_instance()},
        {RPCCmd::GuildNewApplicant, &CommonMsg::default_instance()},
        {RPCCmd::GuildActive, &CommonMsg::default_instance()},
        {RPCCmd::GuildName, &CommonMsg::default_instance()},
        {RPCCmd::GuildKickOut, &CommonMsgWithParamList::default_instance()},
        {RPCCmd::GiveVice, &CommonMsgWithParamList::default_instance()},
        {RPCCmd::SyncGuildBossFightChance, &CommonMsg::default_instance()},
        {RPCCmd::TimeOffset, &CommonMsg::default_instance()},
        {RPCCmd::InviteCodeUse, &CommonMsg::default_instance()},
        {RPCCmd::UpdateActivityData, &Orvex::Message::ActivityMsg::default_instance()},
        {RPCCmd::GuildAccept, &CommonMsgWithParam::default_instance()},
        {RPCCmd::ShowDebugInfo, &CommonMsg::default_instance()},
        {RPCCmd::ChargeResultCard, &CommonMsgWithParamList::default_instance()},
        {RPCCmd::TransferGuild, &CommonMsg::default_instance()},
        {RPCCmd::GuildDecline, &CommonMsg::default_instance()},
        {RPCCmd::GuildTempOwner, &CommonMsgWithParamList::default_instance()},
        {RPCCmd::CheckUpdate, &CommonMsg::default_instance()},
        {RPCCmd::ChargeResult, &Orvex::Message::ChargeMsg::default_instance()},
        {RPCCmd::ChangeFriendRelation, &Orvex::Message::FriendMsg::default_instance()},
        {RPCCmd::UpdateGuildRaid, &Orvex::Message::GuildRaidMsg::default_instance()},
        {RPCCmd::GroupRoomPlayerChange,
         &Orvex::Message::GroupRoomPlayerChangeMsg::default_instance()},
        {RPCCmd::GroupRoomStatusChange,
         &Orvex::Message::GroupRoomStatusChangeMsg::default_instance()},
        {RPCCmd::ChargeResultGift, &Orvex::Message::SuperMarketGiftMsg::default_instance()},
        {RPCCmd::ChargeResultDailyGift, &Orvex::Message::SuperMarketGiftMsg::default_instance()},
        {RPCCmd::ChargeResultXinShou, &Orvex::Message::MailRewardMsg::default_instance()},
        {RPCCmd::SearchMapProgress, &CommonMsgWithParamList::default_instance()},
        {RPCCmd::SyncGuildReward, &Orvex::Message::GuildRaidChestApplyMsg::default_instance()},
        {RPCCmd::SyncGuildRequest, &Orvex::Message::GuildRaidChestApplyMsg::default_instance()},
        {RPCCmd::SyncGuildRecord, &Orvex::Message::GuildRaidChestApplyMsg::default_instance()},
        {RPCCmd::GuildMissionSupporterUpdate, &Orvex::Message::GuildMissionMsg::default_instance()},
        {RPCCmd::SyncLimitGift, &Orvex::Data::LimitGiftProto::default_instance()},
        {RPCCmd::Rebate, &Orvex::Message::ClientRebateMsg::default_instance()},
        {RPCCmd::InviteReward, &Orvex::Message::BuyItemMsg::default_instance()},
        {RPCCmd::GiftCharge, &Orvex::Message::MailRewardMsg::default_instance()},
    };
    return rows;
}

// Checks the command, builds the body from JSON and only then sends, so a refused request has
// pushed nothing. A bad command or body is answered with 400; a player no connection was reached
// for is not an error, but an ordinary reply with success false and "0".
CommonMsg Push(const DevRequest& request) {
    const auto player = request.Int("player");
    const auto command = request.Int("command");
    const auto row = Catalogue().find(static_cast<RPCCmd>(command));
    // Tested on the number as it was sent, because the send below narrows it to one byte: 257
    // would go out as 1 and -1 as 255. Inside 0 to 255 that cast changes nothing. The row is not
    // dereferenced before both tests pass.
    if (command < 0 || command > 255 || row == Catalogue().end())
        throw DevHttpError(400, "no push " + std::to_string(command));
    // New() gives an empty message of the row's own type, owned here and freed on a throw too. The
    // prototype itself is shared by all requests and must not be merged into.
    std::unique_ptr<google::protobuf::Message> body(row->second->New());
    const std::string& json = request.TextOr("body", "");
    try {
        // Empty text is not a JSON document, so it skips the parser and stands for a push without
        // a body.
        if (!json.empty())
            Orvex::Data::SchemaCodec::MergeJson(json, body.get());
    } catch (const std::exception& e) {
        // The parser's own text goes back to the caller, who wrote the JSON and can correct it.
        throw DevHttpError(400, std::string("body: ") + e.what());
    }
    // Either pointer may be null, when the server has no socket part or the part has no socket;
    // the push then counts as reaching 0 connections.
    auto* part = request.Server().Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    const std::size_t reached =
        sockets ? sockets->Push(player, static_cast<std::uint8_t>(command),
                                json.empty() ? std::string() : body->SerializeAsString())
                : 0;
    CommonMsg reply;
    // One connection reached is enough for success: a count of 2 answers true with "2".
    reply.set_success(reached > 0);
    reply.set_message(std::to_string(reached));
    return reply;
}

}  // namespace
}  // namespace devserver

// Stands outside the namespace, so the names are qualified; Push, though in the unnamed namespace,
// is still found as devserver::Push, but only within this source file.
DEVSERVER_ENDPOINT(Game, "Dev", "Push", Orvex::Message::CommonMsg, devserver::Push);
