// The local server's announcements, kept in its state database: the announcement list and the top
// notice (answered to socket commands 14 and 26 and pushed as 13 and 24 to every player), player
// notices (pushed as 25 to one player, not kept) and the account centre's notices ("Announce/Get").
#pragma once

#include <cstdint>
#include <string>

#include "DataStructs/AnnouncementData.pb.h"
#include "Messages/AnnouncementMsg.pb.h"

namespace devserver {

class DevServer;

enum class AnnouncementKind : std::int64_t { List = 0, Top = 1, CentreNotice = 2 };

class DevAnnouncements {
public:
    // Stores an announcement of the list, the top notice or the centre's notices; the list and the
    // top notice are pushed to every player (13, 24). Answers the number of connections reached.
    static std::size_t Publish(DevServer& server, AnnouncementKind kind,
                               const Orvex::Data::AnnouncementProto& a);
    // Pushes a player notice (25) to one player's connections.
    static std::size_t PublishToPlayer(DevServer& server, std::int64_t player,
                                       const Orvex::Data::AnnouncementProto& a);
    // The stored announcements of a kind, oldest first (the top notice: the latest only).
    static Orvex::Message::AnnouncementMsg Stored(DevServer& server, AnnouncementKind kind);
};

}  // namespace devserver
