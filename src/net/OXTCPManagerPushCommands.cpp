// The push dispatcher of OXTCPManager: hands each push to the row of the push table that owns its
// command (net/PushTable.h); the areas above register their rows.
#include "net/OXTCPManager.h"
#include "net/PushTable.h"

namespace Orvex::Net {

void OXTCPManager::ProcessPushCommands(const PushCommand& raw) {
    SocketLog::Log("TCP push: " + RPCCmdName(static_cast<RPCCmd>(raw.Cmd)));
    PushTable::Dispatch(raw.Cmd, raw.Body.get());
}

}  // namespace Orvex::Net
