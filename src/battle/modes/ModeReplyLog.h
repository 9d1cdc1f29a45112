// How the mode endpoints log a reply: an accepted one under RPC at middle priority, a refused
// one's text as an error under RPC at high priority.
#pragma once

#include "framework/FlintLog.h"
#include "net/RestRequestLog.h"

namespace Orvex::Net {

// False (the server's text logged) for a refusal.
template <class Reply>
bool ModeReplyAccepted(const Reply& reply) {
    using Flint::FlintLogType;
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message(), FlintLogType::RPC | FlintLogType::HighPriority);
        return false;
    }
    Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                         FlintLogType::RPC | FlintLogType::MiddlePriority);
    return true;
}

}  // namespace Orvex::Net
