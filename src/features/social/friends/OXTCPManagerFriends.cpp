// The friend side of the game socket: several summaries by command 204, the mutual friends'
// missing summaries, and the relation and interaction pushes.
#include <memory>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/social/FriendRules.h"
#include "features/social/friends/FriendRecords.h"
#include "net/OXTCPManager.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Net {

void OXTCPManager::GetSeveralSimpleData(
    const std::vector<std::uint64_t>& ids,
    std::function<void(const std::shared_ptr<Orvex::Message::SeveralPlayerMsg>&)> callback) {
    // Builds one message holding the whole list, in the order given. Nothing is filtered here, so
    // repeated ids are sent repeatedly and an empty list still leads to a call.
    auto request = std::make_shared<Orvex::Message::RepeatedIdMsg>();
    for (std::uint64_t id : ids)
        request->add_requestids(id);
    Call<Orvex::Message::SeveralPlayerMsg>(RPCCmd::GetSimpleData, std::move(request),
                                           std::move(callback));
}

// Collects ids first and sends afterwards, so one call covers the missing friends together. The
// callback may run inside this method or from the reply handler, and a caller must cope with both.
void OXTCPManager::UpdateFriendsData(std::function<void()> callback) {
    std::vector<std::uint64_t> missing;
    if (const auto& friends = Orvex::Data::UserData::Instance().Friends()) {
        for (const auto& f : *friends) {
            // Checks run cheapest need first: a null entry must be ruled out before its relation
            // and id are read.
            if (f && Orvex::Data::FriendRules::InFriendsTab(f->Relation()) &&
                !Friends::FriendRecords::HasSummary(f->ID()))
                missing.push_back(f->ID());
        }
    }
    if (missing.empty()) {
        if (callback)
            callback();
        return;
    }
    GetSeveralSimpleData(missing,
                         [callback = std::move(callback)](
                             const std::shared_ptr<Orvex::Message::SeveralPlayerMsg>& reply) {
                             // Storing comes before the callback, which may read the summaries.
                             // After a null reply the records are unchanged, yet the callback is
                             // still called.
                             if (reply)
                                 Friends::FriendRecords::StoreSummaries(*reply);
                             if (callback)
                                 callback();
                         });
}

// The player is looked up anew for each message and passed on with it; no state is kept here.
void OXTCPManager::ChangeFriendRelation(const Orvex::Message::FriendMsg& msg) {
    Friends::FriendRecords::ChangeRelation(Orvex::Data::UserData::Instance(), msg);
}

void OXTCPManager::UpdateInteraction(const Orvex::Data::FriendInteractionProto& msg) {
    Friends::FriendRecords::AddInteraction(Orvex::Data::UserData::Instance(), msg);
}

}  // namespace Orvex::Net
