// The player's mailbox on the client: mails added by id from every listing (never changed once
// held), opened only through the open replies, deleted only once opened; the two new-mail flags of
// push 17 and the red point.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Message {
class CommonMsg;
class MailMsg;
class MailRewardMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class ISocialStateSink;

class MailBox {
public:
    static constexpr std::uint8_t NewMail = 17;
    // Attachment kinds of MailProto.ItemType.
    enum class AttachmentKind : std::int32_t {
        Item = 1,
        Supporter = 2,
        SupporterArtifact = 3,
        Fashion = 4
    };

    struct Entry {
        MailProto Mail;  // as listed; its IsRead is not read
        bool Opened = false;
    };

    // Adds every listed mail whose id is not held yet, unopened, in order; answers the ids added.
    std::vector<std::uint32_t> Merge(const Message::MailMsg& reply);
    const std::vector<Entry>& Entries() const { return _entries; }
    const Entry* Find(std::uint32_t id) const;
    // The mails newest first; a mail without SendTime counts as the earliest date (listed last).
    std::vector<const Entry*> Listed() const;

    static bool HasAttachments(const MailProto& mail) { return mail.itemid_size() > 0; }
    // The kind of attachment i: ItemType[i], an item past its end.
    static AttachmentKind KindOf(const MailProto& mail, int i);

    // Whether the request goes at all: an unopened mail; some unopened mail with attachments; an
    // opened mail; some opened mail.
    bool CanOpen(std::uint32_t id) const;
    bool CanOpenAll() const;
    bool CanDelete(std::uint32_t id) const;
    bool CanDeleteAll() const;

    // "/Mail/Open" type 1: on success a held unopened mail opens and the reply is applied (answers
    // whether it was).
    bool ApplyOpen(std::uint32_t id, const Message::MailRewardMsg& reply, ISocialStateSink& sink);
    // type 0: on success every unopened mail with attachments opens, the reply applied once.
    bool ApplyOpenAll(const Message::MailRewardMsg& reply, ISocialStateSink& sink);
    // "/Mail/Delete": on success the mail, or every opened mail, leaves the list.
    bool ApplyDelete(std::uint32_t id, const Message::CommonMsg& reply);
    bool ApplyDeleteAll(const Message::CommonMsg& reply);

    // A mail reply's gains: Rewards added under reason, then supporters, duplicate counts, supporter
    // artifacts and fashions.
    static void ApplyReward(const Message::MailRewardMsg& reply, ISocialStateSink& sink,
                            const std::string& reason = "邮件");

    // Push 17: "1" raises the first flag, any other text the second; a body that does not parse
    // changes nothing.
    bool ApplyNewMailPush(std::string_view body);
    const std::array<bool, 2>& NewMailFlags() const { return _flags; }
    void ClearNewMailFlags() { _flags = {false, false}; }
    // Lit while a flag is up, else while any mail is unopened.
    bool RedPoint() const;

private:
    Entry* FindMutable(std::uint32_t id);

    std::vector<Entry> _entries;
    std::array<bool, 2> _flags{false, false};
};

}  // namespace Orvex::Data
