// The push dispatcher of OXTCPManager: a push whose command an owner took over with SetPushHandler
// (start-up's own pushes) goes there; every other push to its row of the push table (net/PushTable.h),
// which the areas above register.
#include <map>
#include <utility>

#include "net/OXTCPManager.h"
#include "net/PushTable.h"

namespace Orvex::Net {

namespace {
std::map<std::uint8_t, OXTCPManager::PushHandler>& PushHandlers() {
    static std::map<std::uint8_t, OXTCPManager::PushHandler> handlers;
    return handlers;
}
}  // namespace

void OXTCPManager::SetPushHandler(std::uint8_t cmd, PushHandler handler) {
    if (handler) {
        PushHandlers()[cmd] = std::move(handler);
    } else {
        PushHandlers().erase(cmd);
    }
}

void OXTCPManager::ProcessPushCommands(const PushCommand& raw) {
    SocketLog::Log("TCP push: " + RPCCmdName(static_cast<RPCCmd>(raw.Cmd)));
    if (auto it = PushHandlers().find(raw.Cmd); it != PushHandlers().end()) {
        it->second(raw);
        return;
    }
    PushTable::Dispatch(raw.Cmd, raw.Body.get());
}

void OXTCPManager::CaptureLog(const Orvex::Message::CommonMsg& record) {
    if (!_isAuthed.Value())
        return;
    RPC<Orvex::Message::CommonMsg>(RPCCmd::CaptureLog,
                                   std::make_shared<Orvex::Message::CommonMsg>(record), true)
        .Subscribe([](const std::shared_ptr<Orvex::Message::CommonMsg>&) {},
                   [](std::exception_ptr) {});
}

void OXTCPManager::ReportDebugLog(const Orvex::Message::CommonMsg& record,
                                  std::function<void(std::exception_ptr)> sent) {
    auto done = std::make_shared<std::function<void(std::exception_ptr)>>(std::move(sent));
    RPC<Orvex::Message::CommonMsg>(RPCCmd::ReportDebugInfo,
                                   std::make_shared<Orvex::Message::CommonMsg>(record), true)
        .Subscribe([](const std::shared_ptr<Orvex::Message::CommonMsg>&) {},
                   [done](std::exception_ptr error) {
                       if (*done)
                           (*done)(error);
                   },
                   [done] {
                       if (*done)
                           (*done)(nullptr);
                   });
}

}  // namespace Orvex::Net
