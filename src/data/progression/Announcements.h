// What the client keeps of the announcements the servers send: the list (first of each title kept,
// read flags per title in the player's local store, the red point), the top notice and the player
// notice (the first entry replaces the current one; an empty message keeps it), and the date text.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/AnnouncementData.pb.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Message {
class AnnouncementMsg;
}

namespace Orvex::Data {

// The per-player store of read flags, one per title, in the order they were recorded.
class IAnnouncementReadFlags {
public:
    using Flags = std::vector<std::pair<std::string, bool>>;  // title, read
    virtual ~IAnnouncementReadFlags() = default;
    virtual Flags Load() const = 0;
    virtual void Save(const Flags& flags) = 0;
};

class Announcements {
public:
    // The list of a message (none counts as empty) without later entries of a title met before.
    static std::vector<AnnouncementProto> Distinct(const Message::AnnouncementMsg* msg);

    // Takes a new announcement list: keeps it deduplicated, lights the red point when a listed title is
    // not marked read, then forgets the flags of titles no longer listed and records new titles unread.
    void ApplyList(const Message::AnnouncementMsg* msg, IAnnouncementReadFlags& flags);
    // Marks a title read in the store (a title that is not listed changes nothing).
    void MarkRead(const std::string& title, IAnnouncementReadFlags& flags);
    void ApplyTop(const Message::AnnouncementMsg* msg) { TakeFirst(msg, _top); }
    void ApplyPlayerNotice(const Message::AnnouncementMsg* msg) { TakeFirst(msg, _playerNotice); }

    const std::vector<AnnouncementProto>& List() const { return _list; }  // in message order
    bool RedPoint() const { return _redPoint; }
    const std::optional<AnnouncementProto>& Top() const { return _top; }
    const std::optional<AnnouncementProto>& PlayerNotice() const { return _playerNotice; }

    // "yyyy/MM/dd" of the announcement's date in device local time shifted by the client clock's lead
    // over the device clock; an empty text for an announcement without a date.
    static std::string DateText(const AnnouncementProto& announcement,
                                platform::TimeSpan clientMinusDevice);

private:
    static void TakeFirst(const Message::AnnouncementMsg* msg,
                          std::optional<AnnouncementProto>& slot);

    std::vector<AnnouncementProto> _list;
    bool _redPoint = false;
    std::optional<AnnouncementProto> _top;
    std::optional<AnnouncementProto> _playerNotice;
};

}  // namespace Orvex::Data
