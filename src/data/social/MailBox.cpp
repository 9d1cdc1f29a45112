/*
 * Applies mail listings and replies to the mails behind _mails; the box keeps no state of its own.
 * The Can methods tell whether a request is worth sending, and the Apply methods for opening and
 * deleting take the reply and change nothing when it reports failure. Mails are found by id
 * through IndexOf, whose positions may go stale once a mail is removed. Gains pass to the sink
 * through ApplyReward.
 */
#include "data/social/MailBox.h"

#include "Messages/CommonMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "data/social/ISocialStateSink.h"

namespace Orvex::Data {

std::size_t MailBox::IndexOf(std::uint32_t id) const {
    for (std::size_t i = 0; i < _mails.Count(); ++i) {
        if (_mails.Id(i) == id)
            return i;
    }
    return _mails.Count();
}

std::vector<std::uint32_t> MailBox::Merge(const Message::MailMsg& reply) {
    std::vector<std::uint32_t> added;
    for (const MailProto& mail : reply.mails()) {
        // Count() is read anew for each mail since Append grows the list; an id listed twice in
        // one reply is therefore added once.
        if (IndexOf(mail.id()) != _mails.Count())
            continue;
        _mails.Append(mail);
        added.push_back(mail.id());
    }
    return added;
}

MailBox::AttachmentKind MailBox::KindOf(const MailProto& mail, int i) {
    // With two entries in itemtype, i = 2 or i = -1 gives Item. A stored number outside the four
    // kinds is cast as it is, so a switch over the result needs a default.
    if (i < 0 || i >= mail.itemtype_size())
        return AttachmentKind::Item;
    return static_cast<AttachmentKind>(mail.itemtype(i));
}

bool MailBox::CanOpen(std::uint32_t id) const {
    const std::size_t i = IndexOf(id);
    return i != _mails.Count() && !_mails.IsRead(i);
}

bool MailBox::CanOpenAll() const {
    for (std::size_t i = 0; i < _mails.Count(); ++i) {
        if (!_mails.IsRead(i) && _mails.HasAttachments(i))
            return true;
    }
    return false;
}

bool MailBox::CanDelete(std::uint32_t id) const {
    const std::size_t i = IndexOf(id);
    return i != _mails.Count() && _mails.IsRead(i);
}

bool MailBox::CanDeleteAll() const {
    for (std::size_t i = 0; i < _mails.Count(); ++i) {
        if (_mails.IsRead(i))
            return true;
    }
    return false;
}

bool MailBox::ApplyOpen(std::uint32_t id, const Message::MailRewardMsg& reply,
                        ISocialStateSink& sink) {
    if (!reply.success())
        return false;
    const std::size_t i = IndexOf(id);
    // A second reply for the same mail finds it read and grants nothing.
    if (i == _mails.Count() || _mails.IsRead(i))
        return false;
    _mails.MarkRead(i);
    ApplyReward(reply, sink);
    return true;
}

bool MailBox::ApplyOpenAll(const Message::MailRewardMsg& reply, ISocialStateSink& sink) {
    if (!reply.success())
        return false;
    // The positions first: a watcher of one mail may look at the others meanwhile.
    std::vector<std::size_t> opening;
    for (std::size_t i = 0; i < _mails.Count(); ++i) {
        if (!_mails.IsRead(i) && _mails.HasAttachments(i))
            opening.push_back(i);
    }
    for (std::size_t i : opening)
        _mails.MarkRead(i);
    // Granted on success even if no mail was left to open.
    ApplyReward(reply, sink);
    return true;
}

bool MailBox::ApplyDelete(std::uint32_t id, const Message::CommonMsg& reply) {
    if (!reply.success())
        return false;
    const std::size_t i = IndexOf(id);
    if (i == _mails.Count())
        return false;
    _mails.RemoveAt(i);
    return true;
}

bool MailBox::ApplyDeleteAll(const Message::CommonMsg& reply) {
    if (!reply.success())
        return false;
    // Going down keeps the positions still to visit valid. Going up, with mails 1 and 2 read,
    // removing 1 would move 2 into its place and the loop would pass it by.
    for (std::size_t i = _mails.Count(); i-- > 0;) {
        if (_mails.IsRead(i))
            _mails.RemoveAt(i);
    }
    return true;
}

void MailBox::ApplyReward(const Message::MailRewardMsg& reply, ISocialStateSink& sink,
                          const std::string& reason) {
    for (const ItemProto& item : reply.rewards())
        sink.AddItem(item.id(), item.count(), reason);
    for (const SupporterProto& s : reply.supporters())
        sink.ApplySupporter(s);
    for (const SuperfluousSupporterProto& s : reply.superfluoussupporters())
        sink.SetSuperfluousSupporter(s);
    for (const SupporterArtifactProto& a : reply.supporterartifacts())
        sink.ApplySupporterArtifact(a);
    for (const FashionProto& f : reply.fashions())
        sink.AddFashion(f);
}

}  // namespace Orvex::Data
