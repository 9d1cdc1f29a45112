// What the friend replies and pushes write into the signed-in player's store: the relation records
// (changed only through FriendRules' transitions, never removed), the greeting log, the profile
// members a rename, portrait or mood change sets, and the summary cache of players of this server.
// Every writer of a friend request (FriendRequests) or push (OXTCPManager) goes through here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex::Message {
class FriendMsg;
class SeveralPlayerMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {
class FriendData;
class FriendInteractionProto;
class FriendProto;
class SimpleUserData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Friends {

class FriendRecords {
public:
    // The act codes of "/Friend/Get".
    static constexpr std::uint32_t ActFollow = 4;
    static constexpr std::uint32_t ActBlock = 6;
    static constexpr std::uint32_t ActRename = 7;
    static constexpr std::uint32_t ActAvatar = 8;
    static constexpr std::uint32_t ActMood = 9;
    static constexpr std::int64_t RenamePrice = 500;  // diamonds from the second rename on
    static constexpr std::uint32_t FriendCoinId = 100018;
    static constexpr std::int64_t GreetCoins = 6;
    static constexpr std::int32_t MaxFriendsForNewFans = 49;

    static std::shared_ptr<Data::FriendData> Find(Data::UserData& user, std::uint32_t id);

    // The floating text of a "/Friend/Get" reply (0 for an act without one).
    static std::int32_t GetTextId(std::uint32_t act, const std::string& param, bool success);
    // An accepted "/Friend/Get": the relation, name, portrait or mood it changed.
    static void ApplyGet(Data::UserData& user, std::uint32_t id, std::uint32_t act,
                         const std::string& param);
    // An accepted greeting of id: the coins, LastSend and intimacy (a Param that is no number
    // leaves the intimacy, logged), one interaction made by this player, the daily count.
    static void ApplyGreet(Data::UserData& user, std::uint32_t id, const std::string& param);

    // A server record onto the held one of its id, else appended.
    static void UpdateFriend(Data::UserData& user, const Data::FriendProto& proto);
    // Push 15: the sender's relation; a new fan lights NewFans while at most 49 friends are held.
    static void ChangeRelation(Data::UserData& user, const Message::FriendMsg& msg);
    // Push 16: the interaction without its parameters.
    static void AddInteraction(Data::UserData& user, const Data::FriendInteractionProto& proto);

    // Every summary under its own id (added or replaced), and one under the asked id.
    static void StoreSummaries(const Message::SeveralPlayerMsg& reply);
    static void StoreSummary(std::uint32_t id, const Data::SimpleUserData& summary);
    static bool HasSummary(std::uint32_t id);
};

}  // namespace Orvex::Friends
