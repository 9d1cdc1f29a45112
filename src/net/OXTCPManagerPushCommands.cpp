// The push dispatcher of OXTCPManager: hands each push to the feature that owns its command. Until
// the features exist every push is only logged by its command; they plug in here.
#include "net/OXTCPManager.h"

namespace Orvex::Net {

void OXTCPManager::ProcessPushCommands(const PushCommand& raw) {
    SocketLog::Log("TCP push: " + RPCCmdName(static_cast<RPCCmd>(raw.Cmd)));
}

}  // namespace Orvex::Net
