/*
 * Sends the guild boss requests and hands their outcome to callbacks. The raid refresh stores its
 * reply in the guild records before it reports the end, the ranking passes its reply straight on,
 * and the fight entry hangs a handler on the scene's raid manager and then starts the join.
 */
#include "features/social/guild/boss/GuildBossRequests.h"

#include <utility>

#include "DataStructs/RankData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Guild {

void FetchGuildRaid(std::uint32_t guildId, std::function<void()> done) {
    auto* client = Net::OXRestClient::Instance();
    if (client == nullptr) {
        // Without a client the refresh counts as ended: `done` runs at once, before this function
        // returns.
        if (done)
            done();
        return;
    }
    Net::RestRequest<Message::CommonMsgWithParam> request("Guild", "GetInfo");
    request.AddParameter("guildId", guildId);
    Net::CallWith<Message::CommonMsgWithParam>(
        *client, std::move(request),
        {.Settled =
             [done](const Message::CommonMsgWithParam& reply) {
                 // Applied first, so that `done` already reads the refreshed raid.
                 GuildReplies::ApplyGuildRaid(reply);
                 if (done)
                     done();
             }},
        false, [done](const Net::RestException&) {
            Flint::FlintLog::LogWarning("GuildBossMenu: the raid refresh failed without reply");
            if (done)
                done();
        });
}

void GetGuildRaidRank(std::uint32_t bossid,
                      std::function<void(const Data::RankDataProto&)> callback) {
    auto* client = Net::OXRestClient::Instance();
    // Here `callback` is dropped without a call, unlike `done` above, so a caller must not depend
    // on it to go on.
    if (client == nullptr)
        return;
    Net::RestRequest<Data::RankDataProto> request("Guild", "GuildRaidRank");
    request.AddParameter("bossid", bossid);
    Net::CallWith<Data::RankDataProto>(*client, std::move(request),
                                       {.Settled = std::move(callback)});
}

bool EnterGuildBoss(std::function<void()> onJoinSuccess) {
    auto* manager = GuildRaidManager::Instance();
    if (manager == nullptr) {
        Flint::FlintLog::LogWarning(
            "GuildBossMenu: no GuildRaidManager in the scene; no fight is joined");
        return false;
    }
    // Replaces the handler of an earlier entry, and is set before EnterBattle so that an accepted
    // join finds it.
    manager->OnJoinSuccess = [done = std::move(onJoinSuccess)](const Message::GuildRaidMsg&) {
        if (done)
            done();
    };
    manager->EnterBattle();
    return true;
}

}  // namespace Orvex::Guild
