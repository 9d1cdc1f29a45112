/*
 * Stores player summaries in two maps, one by player id and one by server and player id, and looks
 * them up again; a newer summary replaces the older.
 */
#include "data/social/PlayerSummaries.h"

namespace Orvex::Data {

void PlayerSummaries::Store(const Message::SeveralPlayerMsg& batch) {
    for (const SimpleUserData& s : batch.playersdata())
        _byId.insert_or_assign(s.id(), s);
}

std::optional<SimpleUserData> PlayerSummaries::StoreOne(std::uint32_t askedId,
                                                        const Message::SeveralPlayerMsg& reply) {
    if (reply.playersdata().empty())
        return std::nullopt;
    const SimpleUserData& first = reply.playersdata(0);
    // Filed under askedId and not first.id(), so Find(askedId) succeeds even if the two differ.
    _byId.insert_or_assign(askedId, first);
    return first;
}

void PlayerSummaries::StoreOtherServer(std::int32_t serverId, const SimpleUserData& summary) {
    _otherServers.insert_or_assign({serverId, summary.id()}, summary);
}

const SimpleUserData* PlayerSummaries::Find(std::uint32_t id) const {
    const auto it = _byId.find(id);
    // The pointer stays valid across later stores, as std::map doesn't move its entries, but its
    // content changes when the same id is stored again.
    return it != _byId.end() ? &it->second : nullptr;
}

const SimpleUserData* PlayerSummaries::FindOtherServer(std::int32_t serverId,
                                                       std::uint32_t id) const {
    const auto it = _otherServers.find({serverId, id});
    return it != _otherServers.end() ? &it->second : nullptr;
}

}  // namespace Orvex::Data
