// Where the socket stack writes its log lines: the framework log, and the engine log for broken
// streams. Callable from any thread. Lines never carry tokens or the text of messages that hold them.
#pragma once

#include <string>
#include <string_view>

#include "framework/FlintLog.h"
#include "platform/engine/EngineLog.h"

namespace Orvex::Net::SocketLog {

inline void Log(std::string_view line) {
    Flint::FlintLog::Log(std::string(line));
}
inline void LogError(std::string_view line) {
    Flint::FlintLog::LogError(std::string(line));
}
inline void EngineError(std::string_view line) {
    platform::EngineLog::Error(line);
}

}  // namespace Orvex::Net::SocketLog
