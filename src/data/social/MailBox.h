// The rules of the player's mail box, over the mails it is given (the client's UserData.Mails): mails
// added by id from every listing, unread whatever the listing says, and never changed once held;
// read only through the open replies (mails without attachments stay unread in an open-all); deleted
// only once read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

    // The mails the box works over, by position.
    class View {
    public:
        virtual ~View() = default;
        virtual std::size_t Count() const = 0;
        virtual std::uint32_t Id(std::size_t i) const = 0;
        virtual bool HasAttachments(std::size_t i) const = 0;
        virtual bool IsRead(std::size_t i) const = 0;
        virtual void MarkRead(std::size_t i) = 0;
        virtual void RemoveAt(std::size_t i) = 0;
        // A listed mail appended, unread.
        virtual void Append(const MailProto& mail) = 0;
    };

    explicit MailBox(View& mails) : _mails(mails) {}

    // Appends every listed mail whose id is not held yet, in order; answers the ids added.
    std::vector<std::uint32_t> Merge(const Message::MailMsg& reply);

    static bool HasAttachments(const MailProto& mail) { return mail.itemid_size() > 0; }
    // The kind of attachment i: ItemType[i], an item past its end.
    static AttachmentKind KindOf(const MailProto& mail, int i);

    // Whether the request goes at all: an unread mail; some unread mail with attachments; a read
    // mail; some read mail.
    bool CanOpen(std::uint32_t id) const;
    bool CanOpenAll() const;
    bool CanDelete(std::uint32_t id) const;
    bool CanDeleteAll() const;

    // "/Mail/Open" type 1: on success a held unread mail turns read and the reply is granted
    // (answers whether it was).
    bool ApplyOpen(std::uint32_t id, const Message::MailRewardMsg& reply, ISocialStateSink& sink);
    // Any other type: on success every unread mail with attachments turns read, the reply granted
    // once.
    bool ApplyOpenAll(const Message::MailRewardMsg& reply, ISocialStateSink& sink);
    // "/Mail/Delete": on success the mail, or every read mail (the last first), leaves the list.
    bool ApplyDelete(std::uint32_t id, const Message::CommonMsg& reply);
    bool ApplyDeleteAll(const Message::CommonMsg& reply);

    // A mail reply's gains: Rewards added under reason, then supporters, duplicate counts, supporter
    // artifacts and fashions.
    static void ApplyReward(const Message::MailRewardMsg& reply, ISocialStateSink& sink,
                            const std::string& reason = "邮件");

private:
    // The position of the mail with that id, or Count().
    std::size_t IndexOf(std::uint32_t id) const;

    View& _mails;
};

}  // namespace Orvex::Data
