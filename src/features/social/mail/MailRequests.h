// The mail menu's requests over the request client. Interactive, sent once, without error callback;
// the replies change UserData.Mails before the callback. `type` 1 is the one mail `mailId`, 0 (with
// `mailId` 0) every mail the operation applies to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex::Message {
class CommonMsg;
class MailRewardMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class MailData;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Mail {

// New mails appended unread (held ids untouched); the callback gets the ones added.
void GetAllMail(Net::OXRestClient& rest,
                std::function<void(const std::vector<std::shared_ptr<Data::MailData>>&)> callback);
// An accepted open marks read and grants what the reply gives (nothing for a mail already read),
// then shows the rewards; a refused open of every mail (type 0) shows its Message in a dialog; the
// callback hears every reply.
void OpenMail(Net::OXRestClient& rest, std::uint32_t type, std::uint32_t mailId,
              std::function<void(const Message::MailRewardMsg&)> callback);
// An accepted delete removes the mail, or every read one; a refusal shows its Message.
void DeleteMail(Net::OXRestClient& rest, std::uint32_t type, std::uint32_t mailId,
                std::function<void(const Message::CommonMsg&)> callback);

}  // namespace Orvex::Mail
