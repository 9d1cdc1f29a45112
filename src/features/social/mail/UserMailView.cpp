/*
 * Adapts the player's mail collection to the index-based view that MailBox works on. Reads go
 * through At, and changes go straight into the shared collection and its records, so subscribers
 * such as the mail menu hear of them at once.
 */
#include "features/social/mail/UserMailView.h"

#include "state/model/UserDataIncludes.h"
#include "state/updates/Proto2Local.h"

namespace Orvex::Mail {

UserMailView::UserMailView() : UserMailView(Data::UserData::Instance().Mails()) {}

// Unchecked access: i must be below Count(), which is 0 when there is no collection.
const Data::MailData& UserMailView::At(std::size_t i) const {
    return *(*_mails)[static_cast<int>(i)];
}

std::size_t UserMailView::Count() const {
    return _mails ? static_cast<std::size_t>(_mails->Count()) : 0;
}
std::uint32_t UserMailView::Id(std::size_t i) const {
    return At(i).ID();
}
bool UserMailView::HasAttachments(std::size_t i) const {
    return At(i).HasAttachments();
}
bool UserMailView::IsRead(std::size_t i) const {
    return At(i).IsRead()->Value();
}
void UserMailView::MarkRead(std::size_t i) {
    At(i).IsRead()->SetValue(true);
}
// Later mails move down by one, so indexes above i are stale afterwards.
void UserMailView::RemoveAt(std::size_t i) {
    _mails->RemoveAt(static_cast<int>(i));
}
void UserMailView::Append(const Data::MailProto& mail) {
    _mails->Add(FromProto(mail));
}

std::shared_ptr<Data::MailData> UserMailView::FromProto(const Data::MailProto& mail) {
    auto record = Data::Proto2Local<Data::MailData>(&mail);
    // A listed mail is new to this client whatever the server remembers of it.
    record->IsRead()->SetValue(false);
    return record;
}

}  // namespace Orvex::Mail
