// A mail list of wire records for the mail box's rules, as a peer without the client's store keeps
// one.
#pragma once

#include <vector>

#include "data/social/MailBox.h"

namespace Orvex::Data::test {

class ProtoMailList final : public MailBox::View {
public:
    struct Entry {
        MailProto Mail;
        bool Read = false;
    };
    std::size_t Count() const override { return Entries.size(); }
    std::uint32_t Id(std::size_t i) const override { return Entries[i].Mail.id(); }
    bool HasAttachments(std::size_t i) const override {
        return MailBox::HasAttachments(Entries[i].Mail);
    }
    bool IsRead(std::size_t i) const override { return Entries[i].Read; }
    void MarkRead(std::size_t i) override { Entries[i].Read = true; }
    void RemoveAt(std::size_t i) override {
        Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    void Append(const MailProto& mail) override { Entries.push_back({mail, false}); }
    const Entry* Find(std::uint32_t id) const {
        for (const Entry& e : Entries) {
            if (e.Mail.id() == id)
                return &e;
        }
        return nullptr;
    }

    std::vector<Entry> Entries;
};

}  // namespace Orvex::Data::test
