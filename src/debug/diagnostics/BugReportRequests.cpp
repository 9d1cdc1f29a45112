// The bug report's request; its confirmation is shown before the caller hears it.
#include "debug/diagnostics/BugReportRequests.h"

#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Debug {

namespace {
constexpr int kReportedText = 10266;  // the confirmation of a filed report
}

void BugReport(Net::OXRestClient& rest, const std::string& msgData,
               std::function<void(const Message::CommonMsg&)> succeedCallback) {
    Net::RestRequest<Message::CommonMsg> request("BugReport", "Record");
    request.AddParameter("msg", msgData);
    Net::CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Succeeded = [succeedCallback =
                           std::move(succeedCallback)](const Message::CommonMsg& reply) {
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kReportedText));
            if (succeedCallback)
                succeedCallback(reply);
        }});
}

}  // namespace Orvex::Debug
