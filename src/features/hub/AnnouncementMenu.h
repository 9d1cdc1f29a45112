// AnnouncementMenu: the client's announcements from the game server: the list (its read flags kept
// per title in the player's local store, the announcement red point raised by an unread title), the
// top notice and the player notice, both handed to the main menu's notice line with their texts
// escaped, so that markup from the server shows as text.
#pragma once

#include <cstdint>
#include <optional>

#include "DataStructs/AnnouncementData.pb.h"
#include "data/progression/Announcements.h"
#include "platform/engine/Routine.h"

namespace Orvex::Message {
class AnnouncementMsg;
}

namespace Orvex::Hub {

class AnnouncementMenu {
public:
    static constexpr std::uint8_t SendAnnouncement = 13;
    static constexpr std::uint8_t SendTopAnnouncement = 24;
    static constexpr std::uint8_t SendPlayerAnnouncement = 25;

    // A push (13, 24, 25) or the reply of a login request (14 as 13, 26 as 24).
    static void Receive(std::uint8_t command, const Message::AnnouncementMsg& msg);
    static void ReceiveAnnouncement(const Message::AnnouncementMsg* msg);
    static void ReceiveTopAnnouncement(const Message::AnnouncementMsg* msg);
    static void ReceivePlayerAnnouncement(const Message::AnnouncementMsg* msg);
    // Every known title read, the red point off, the local store saved.
    static void MarkAllRead();
    // The login's two requests: the list, then the top notice.
    static void FetchAfterLogin();
    // Newest first, as the list shows them.
    static std::vector<Data::AnnouncementProto> Listed();
    static const Data::AnnouncementProto* Top();
    // The announcement with its texts escaped for markup labels.
    static Data::AnnouncementProto Escaped(const Data::AnnouncementProto& announcement);
    static void Reset();

private:
    static platform::Routine HandPlayerNotice();
    static inline Data::Announcements _store;
    static inline std::optional<Data::AnnouncementProto> _topEscaped;
};

}  // namespace Orvex::Hub
