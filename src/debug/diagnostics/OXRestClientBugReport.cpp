// The bug-report request of OXRestClient.
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Net {

namespace {
constexpr int kReportedText = 10266;  // the confirmation of a filed report
}

// Shows the confirmation itself, so the caller's callback only has to do its own follow-up.
// msgData goes out unchanged as the "msg" parameter.
void OXRestClient::BugReport(const std::string& msgData,
                             std::function<void(const Message::CommonMsg&)> succeedCallback) {
    RestRequest<Message::CommonMsg> request("BugReport", "Record");
    request.AddParameter("msg", msgData);
    // Only Succeeded is filled in, so succeedCallback runs on a successful reply alone;
    // ShowDebugInfo relies on this to close its report gate.
    CallWith<Message::CommonMsg>(*this, std::move(request),
                                 {.Succeeded = [succeedCallback = std::move(succeedCallback)](
                                                   const Message::CommonMsg& reply) {
                                     UI::KZExtensions::PopFloatingBar(
                                         UI::TranslationManager::GetTransResultById(kReportedText));
                                     // The callback may be empty, and calling an empty
                                     // std::function throws.
                                     if (succeedCallback)
                                         succeedCallback(reply);
                                 }});
}

}  // namespace Orvex::Net
