#include "data/social/MailBox.h"

#include <algorithm>
#include <limits>

#include "Messages/CommonMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "data/social/ISocialStateSink.h"
#include "data/social/PushBody.h"

namespace Orvex::Data {
namespace {

// The sort key of a mail: its send time, the earliest date without one.
std::pair<std::int64_t, std::int32_t> SentAt(const MailProto& mail) {
    if (!mail.has_sendtime())
        return {std::numeric_limits<std::int64_t>::min(), 0};
    return {mail.sendtime().seconds(), mail.sendtime().nanos()};
}

}  // namespace

std::vector<std::uint32_t> MailBox::Merge(const Message::MailMsg& reply) {
    std::vector<std::uint32_t> added;
    for (const MailProto& mail : reply.mails()) {
        if (Find(mail.id()) != nullptr)
            continue;
        Entry entry{mail, false};
        entry.Mail.clear_isread();
        _entries.push_back(std::move(entry));
        added.push_back(mail.id());
    }
    return added;
}

const MailBox::Entry* MailBox::Find(std::uint32_t id) const {
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [id](const Entry& e) { return e.Mail.id() == id; });
    return it != _entries.end() ? &*it : nullptr;
}

MailBox::Entry* MailBox::FindMutable(std::uint32_t id) {
    return const_cast<Entry*>(Find(id));
}

std::vector<const MailBox::Entry*> MailBox::Listed() const {
    std::vector<const Entry*> listed;
    for (const Entry& e : _entries)
        listed.push_back(&e);
    std::stable_sort(listed.begin(), listed.end(), [](const Entry* a, const Entry* b) {
        return SentAt(a->Mail) > SentAt(b->Mail);
    });
    return listed;
}

MailBox::AttachmentKind MailBox::KindOf(const MailProto& mail, int i) {
    if (i < 0 || i >= mail.itemtype_size())
        return AttachmentKind::Item;
    return static_cast<AttachmentKind>(mail.itemtype(i));
}

bool MailBox::CanOpen(std::uint32_t id) const {
    const Entry* e = Find(id);
    return e != nullptr && !e->Opened;
}

bool MailBox::CanOpenAll() const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [](const Entry& e) { return !e.Opened && HasAttachments(e.Mail); });
}

bool MailBox::CanDelete(std::uint32_t id) const {
    const Entry* e = Find(id);
    return e != nullptr && e->Opened;
}

bool MailBox::CanDeleteAll() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Opened; });
}

bool MailBox::ApplyOpen(std::uint32_t id, const Message::MailRewardMsg& reply,
                        ISocialStateSink& sink) {
    Entry* e = FindMutable(id);
    if (!reply.success() || e == nullptr || e->Opened)
        return false;
    e->Opened = true;
    ApplyReward(reply, sink);
    return true;
}

bool MailBox::ApplyOpenAll(const Message::MailRewardMsg& reply, ISocialStateSink& sink) {
    if (!reply.success())
        return false;
    for (Entry& e : _entries) {
        if (!e.Opened && HasAttachments(e.Mail))
            e.Opened = true;
    }
    ApplyReward(reply, sink);
    return true;
}

bool MailBox::ApplyDelete(std::uint32_t id, const Message::CommonMsg& reply) {
    if (!reply.success())
        return false;
    const auto before = _entries.size();
    std::erase_if(_entries, [id](const Entry& e) { return e.Mail.id() == id; });
    return _entries.size() != before;
}

bool MailBox::ApplyDeleteAll(const Message::CommonMsg& reply) {
    if (!reply.success())
        return false;
    std::erase_if(_entries, [](const Entry& e) { return e.Opened; });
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

bool MailBox::ApplyNewMailPush(std::string_view body) {
    const auto push = ParsePushBody<Message::CommonMsg>(body);
    if (!push)
        return false;
    _flags[push->message() == "1" ? 0 : 1] = true;
    return true;
}

bool MailBox::RedPoint() const {
    if (_flags[0] || _flags[1])
        return true;
    return std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.Opened; });
}

}  // namespace Orvex::Data
