// ServerNames: the names the server sends of other players, their guilds and rooms, gathered as its
// replies and pushes land in the player state, for whoever shows them as typed (a strict run counts
// them as names, not as words of the game).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace Orvex::Data {

class ServerNames {
public:
    using Listener = std::function<void(const std::vector<std::string>&)>;

    // The one listener told of each landing's names; an empty one stops the telling.
    static void Listen(Listener listener);
    // A reply, a push or a record that landed: every text field named "Name" or "...Name" in it, in
    // its records, lists and maps at any depth (a player summary's, a chat line's sender, a guild's,
    // a room member's), and every notice players wrote for others ("...Notice").
    static void Landed(const google::protobuf::Message& message);
    // Texts the server wrote for players to read as sent (an announcement's).
    static void Sent(const std::vector<std::string>& texts);
    // The names of `message` as Landed finds them, in field order, each once.
    static std::vector<std::string> NamesIn(const google::protobuf::Message& message);
};

}  // namespace Orvex::Data
