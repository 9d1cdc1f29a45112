// Where the socket stack writes its log lines: the engine log, until the framework log takes over.
// Callable from any thread. Lines never carry tokens or the text of messages that hold them.
#pragma once

#include <string_view>

#include "platform/engine/EngineLog.h"

namespace Orvex::Net::SocketLog {

inline void Log(std::string_view line) { platform::EngineLog::Log(line); }
inline void LogError(std::string_view line) { platform::EngineLog::Error(line); }

}  // namespace Orvex::Net::SocketLog
