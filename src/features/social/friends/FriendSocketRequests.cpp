// The friend side of the game socket: several summaries by command 204, the mutual friends'
// missing summaries, and the relation and interaction pushes.
#include "features/social/friends/FriendSocketRequests.h"

#include <memory>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/social/FriendRules.h"
#include "features/social/friends/FriendRecords.h"
#include "net/OXTCPManager.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Friends {

void GetSeveralSimpleData(
    Net::OXTCPManager& socket, const std::vector<std::uint64_t>& ids,
    std::function<void(const std::shared_ptr<Message::SeveralPlayerMsg>&)> callback) {
    // The ids go in as given: duplicates stay, and an empty list still makes the call, so a caller
    // that wants to avoid one has to check first, as UpdateFriendsData does.
    auto request = std::make_shared<Message::RepeatedIdMsg>();
    for (std::uint64_t id : ids)
        request->add_requestids(id);
    socket.Call<Message::SeveralPlayerMsg>(Net::RPCCmd::GetSimpleData, std::move(request),
                                           std::move(callback));
}

void UpdateFriendsData(Net::OXTCPManager& socket, std::function<void()> callback) {
    std::vector<std::uint64_t> missing;
    // A null friend list leaves nothing missing, so the callback then runs at once.
    if (const auto& friends = Data::UserData::Instance().Friends()) {
        for (const auto& f : *friends) {
            // The null test comes first because the other two read the entry. With mutual friends
            // 5, 7 and 9 and a summary cached for 7, only 5 and 9 are asked for.
            if (f && Data::FriendRules::InFriendsTab(f->Relation()) &&
                !FriendRecords::HasSummary(f->ID()))
                missing.push_back(f->ID());
        }
    }
    if (missing.empty()) {
        if (callback)
            callback();
        return;
    }
    GetSeveralSimpleData(
        socket, missing,
        [callback = std::move(callback)](const std::shared_ptr<Message::SeveralPlayerMsg>& reply) {
            // The summaries are stored before the callback so that it can read them. A null reply
            // stores nothing and the callback still runs, so its call is no proof that the records
            // are complete.
            if (reply)
                FriendRecords::StoreSummaries(*reply);
            if (callback)
                callback();
        });
}

void InstallFriendPushes() {
    // Both handlers look the player up when a push arrives and capture nothing at install time.
    Data::StateTargets::InstallFriendPushes({
        .ChangeRelation =
            [](const Message::FriendMsg& msg) {
                FriendRecords::ChangeRelation(Data::UserData::Instance(), msg);
            },
        .AddInteraction =
            [](const Data::FriendInteractionProto& proto) {
                FriendRecords::AddInteraction(Data::UserData::Instance(), proto);
            },
    });
}

}  // namespace Orvex::Friends
