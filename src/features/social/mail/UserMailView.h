// The mail box's view of the signed-in player's UserData.Mails: the one list of mails the client
// keeps, so the box's rules and the mail menu see the same records.
#pragma once

#include <memory>

#include "data/social/MailBox.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {
class MailData;
}

namespace Orvex::Mail {

class UserMailView final : public Data::MailBox::View {
public:
    using Mails = Data::Collection<std::shared_ptr<Data::MailData>>;

    explicit UserMailView(Mails mails) : _mails(std::move(mails)) {}
    // Over UserData::Instance().Mails().
    UserMailView();

    std::size_t Count() const override;
    std::uint32_t Id(std::size_t i) const override;
    bool HasAttachments(std::size_t i) const override;
    bool IsRead(std::size_t i) const override;
    void MarkRead(std::size_t i) override;
    void RemoveAt(std::size_t i) override;
    void Append(const Data::MailProto& mail) override;

    // The record made from a listed mail: its members copied, send time converted, unread.
    static std::shared_ptr<Data::MailData> FromProto(const Data::MailProto& mail);
    const Mails& Records() const { return _mails; }

private:
    const Data::MailData& At(std::size_t i) const;

    Mails _mails;
};

}  // namespace Orvex::Mail
