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

}  // namespace Orvex::Net
