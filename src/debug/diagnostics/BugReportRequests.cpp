// The diagnostics' requests; a bug report's confirmation is shown before the caller hears it.
#include "debug/diagnostics/BugReportRequests.h"

#include <memory>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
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

void ReportDebugLog(Net::OXTCPManager& socket, const Message::CommonMsg& record,
                    std::function<void(std::exception_ptr)> sent) {
    auto done = std::make_shared<std::function<void(std::exception_ptr)>>(std::move(sent));
    socket
        .RPC<Message::CommonMsg>(Net::RPCCmd::ReportDebugInfo,
                                 std::make_shared<Message::CommonMsg>(record), true)
        .Subscribe([](const std::shared_ptr<Message::CommonMsg>&) {},
                   [done](std::exception_ptr error) {
                       if (*done)
                           (*done)(error);
                   },
                   [done] {
                       if (*done)
                           (*done)(nullptr);
                   });
}

}  // namespace Orvex::Debug
