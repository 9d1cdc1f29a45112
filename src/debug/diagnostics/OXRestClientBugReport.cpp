// The bug-report request of OXRestClient.
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequestLog.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Net {

namespace {
constexpr int kReportedText = 10266;  // the confirmation of a filed report
}

void OXRestClient::BugReport(const std::string& msgData,
                             std::function<void(const Message::CommonMsg&)> succeedCallback) {
    RestRequest<Message::CommonMsg> request("BugReport", "Record");
    request.AddParameter("msg", msgData);
    Call<Message::CommonMsg>(
        std::move(request),
        [succeedCallback = std::move(succeedCallback)](const Message::CommonMsg& reply) {
            Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                                 Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
            if (!reply.success())
                return;
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kReportedText));
            if (succeedCallback)
                succeedCallback(reply);
        },
        true, {}, nullptr, 0);
}

}  // namespace Orvex::Net
