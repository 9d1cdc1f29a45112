// The engine's own log: every error the engine swallows (a throwing callback, a failing routine, a
// faulted task nobody awaited) is written here. The framework log plugs its sink in at start-up.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

// Receives every engine log line; called from any thread (serialised by the engine).
using LogSink = std::function<void(LogType type, const std::string& message)>;

class EngineLog {
public:
    // Replaces the sink; an empty sink restores the default (standard error).
    static void SetSink(LogSink sink);

    static void Write(LogType type, std::string_view message);
    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }

    // Logs an exception caught by the engine; `context` says where it was caught.
    static void Exception(const std::exception_ptr& error, std::string_view context);

    // The text of an exception: its what() or "unknown exception".
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace platform
