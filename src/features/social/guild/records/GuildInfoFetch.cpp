/*
 * Sends Guild/GetInfo and lets overlapping callers share one request through a single gate kept in
 * a function-local static. Fetch answers a caller at once, queues it, or closes the gate and
 * sends; Finish opens the gate again, answers the caller that sent, then puts the queued ones
 * through Fetch once more. A request remembers the generation it started under and Reset raises
 * that number, so an answer from before a reset can't open the gate of a later fetch. Send also
 * works on its own, and then it neither reads nor sets the gate.
 */
#include "features/social/guild/records/GuildInfoFetch.h"

#include <memory>
#include <utility>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"

namespace Orvex::Guild {
namespace {

constexpr std::int32_t kGuildInfoFailed = 10229;  // "获取公会信息失败"

struct Gate {
    bool connecting = false;
    std::uint64_t generation = 0;  // a reply of an older generation (before a logout) is dropped
    std::vector<GuildInfoFetch::Done> waiting;
};

Gate& State() {
    static Gate gate;
    return gate;
}

// The fetch is over: the waiting callers decide again, in the order they came.
void Finish(std::uint64_t generation, bool ok, const GuildInfoFetch::Done& done) {
    Gate& gate = State();
    if (generation != gate.generation)
        return;
    gate.connecting = false;
    // Taken out before any callback runs, because a callback may call Fetch again and that pushes
    // into gate.waiting, which must not be the vector being looped over. With A out and B and C
    // waiting, a failed A makes B send anew and C queue behind B; a successful A lets both be
    // answered from the record.
    auto waiting = std::move(gate.waiting);
    gate.waiting.clear();
    if (done)
        done(ok);
    for (auto& next : waiting)
        GuildInfoFetch::Fetch(std::move(next));
}

}  // namespace

bool GuildInfoFetch::IsConnecting() {
    return State().connecting;
}

std::uint64_t GuildInfoFetch::Generation() {
    return State().generation;
}

void GuildInfoFetch::Reset() {
    Gate& gate = State();
    gate.connecting = false;
    gate.waiting.clear();
    ++gate.generation;
}

void GuildInfoFetch::Fetch(Done done) {
    Gate& gate = State();
    if (gate.connecting) {
        gate.waiting.push_back(std::move(done));
        return;
    }
    const auto own = Data::UserData::Instance().GuildData()->Value();
    // A player without a membership record counts as id 0, which is answered below without a
    // request.
    const std::uint32_t ownId = own ? own->ID()->Value() : 0;
    const auto guild = GuildReplies::Current();
    auto* client = Net::OXRestClient::Instance();
    if (ownId == 0 || (guild && guild->ID()->Value() != 0) || client == nullptr) {
        if (done)
            done(own && guild && guild->ID()->Value() == ownId);
        return;
    }
    gate.connecting = true;
    const std::uint64_t generation = gate.generation;
    auto shared = std::make_shared<Done>(std::move(done));
    Send(
        ownId,
        [generation, shared](const Message::CommonMsgWithParam&, bool applied) {
            // The record rule has shown 10229 for a refusal; a Param that is no record is logged.
            Finish(generation, applied, *shared);
        },
        [generation, shared] {
            // Tested here as well as in Finish, so that a failure from before a reset neither logs
            // nor shows a text.
            if (generation != State().generation)
                return;
            Flint::FlintLog::LogWarning("公会: Guild/GetInfo failed without reply");
            GuildReplies::ShowText(kGuildInfoFailed, "获取公会信息失败");
            Finish(generation, false, *shared);
        });
}

void GuildInfoFetch::Send(std::uint32_t guildId, Reply reply, std::function<void()> failed) {
    auto* client = Net::OXRestClient::Instance();
    if (client == nullptr)
        return;
    Net::RestRequest<Message::CommonMsgWithParam> request("Guild", "GetInfo");
    request.AddParameter("guildId", guildId);
    // ApplyGuildInfo reads the reply either way (it shows a refusal itself).
    Net::CallWith<Message::CommonMsgWithParam>(
        *client, std::move(request),
        {.Settled =
             [reply = std::move(reply)](const Message::CommonMsgWithParam& r) {
                 const bool applied = GuildReplies::ApplyGuildInfo(r);
                 if (reply)
                     reply(r, applied);
             }},
        false, [failed = std::move(failed)](const Net::RestException&) {
            if (failed)
                failed();
        });
}

}  // namespace Orvex::Guild
