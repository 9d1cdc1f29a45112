// The friends area over the game socket: several summaries by command 204, the mutual friends'
// missing summaries, and the relation (push 15) and interaction (push 16) pushes, which go into the
// friend records once installed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex::Message {
class SeveralPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::Friends {

// Command 204: the summaries of the ids, in order; the reply to the callback unchanged.
void GetSeveralSimpleData(
    Net::OXTCPManager& socket, const std::vector<std::uint64_t>& ids,
    std::function<void(const std::shared_ptr<Message::SeveralPlayerMsg>&)> callback);
// The summaries of the mutual friends not cached yet, cached; nothing sent when none is missing.
// Then `callback`.
void UpdateFriendsData(Net::OXTCPManager& socket, std::function<void()> callback);
// Pushes 15 and 16 onto the signed-in player's friend records; once per process.
void InstallFriendPushes();

}  // namespace Orvex::Friends
