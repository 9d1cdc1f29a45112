// FlintLog: the static category logger of the client. A line is written when logging is on, its level
// is on and every bit of its category is allowed by LogMask; it is stamped "[HH:mm:ss]:" with the
// device's local time. Lines go to one sink (standard error unless replaced; tests capture it), which
// also receives the engine's own log (installed when the program starts). Tokens and passwords in a
// line are masked before it is written or kept. A sink must not log itself.
//
//   FlintLog::LogError("config missing");                          // no category: counts as 1
//   FlintLog::Log("opened", FlintLogType::UI);                     // category UI (8)
//   FlintLog::LogFormat("TCP: {0}:{1}", FlintLogType::RPC, cmd, FlintLog::MaskToken(token));
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/FlintLogType.h"
#include "platform/base/DateTime.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class EngineObject;
}

namespace Flint {

// A category: a value of any enumeration type, used by its integer value.
template <class E>
concept LogCategory = std::is_enum_v<E>;

class FlintLog {
public:
    // The level of a kept line.
    enum class LogType : std::int32_t { Log = 1, Warning = 2, Error = 3 };

    // An intercepted line kept while ReserveInterceptedLog is on.
    struct ReservedMessage {
        std::string message;  // "[time]:text\n" plus the stack trace (none kept)
        platform::WeakRef<platform::EngineObject> context;  // the linked engine object, or empty
        LogType logType;
        platform::DateTime date;  // device local time when kept
    };

    // The text form of a message: text, numbers, booleans ("True"/"False"), errors (their message),
    // and anything with ToString() or ShortDebugString().
    class Text {
    public:
        template <class M>
        Text(const M& message) : text_(TextOf(message)) {}  // NOLINT: any message converts
        const std::string& Str() const { return text_; }

    private:
        template <class M>
        static std::string TextOf(const M& message);
        std::string text_;
    };

    // Receives every written line, with its level and linked object (may be null); any thread.
    using Sink = std::function<void(platform::LogType level, std::string_view line,
                                    const platform::EngineObject* context)>;

    // Switches, writable by anyone; these are their values when the program starts.
    static inline std::atomic<bool> EnableLog{true};      // master switch of written lines
    static inline std::atomic<std::int32_t> LogMask{-1};  // allowed categories
    static inline std::atomic<bool> ReserveInterceptedLog{
        false};                                          // keep lines that were not written
    static inline std::atomic<bool> LogNormal{false};    // write information lines
    static inline std::atomic<bool> LogWarnings{false};  // write warning lines
    static inline std::atomic<bool> LogErrors{true};     // write error lines

    // --- information ----------------------------------------------------------------------------
    static void Log(const Text& message, const platform::EngineObject* context = nullptr) {
        Write(LogType::Log, std::nullopt, message.Str(), context);
    }
    template <LogCategory E>
    static void Log(const Text& message, E logType,
                    const platform::EngineObject* context = nullptr) {
        Write(LogType::Log, static_cast<std::int32_t>(logType), message.Str(), context);
    }
    // --- warnings -------------------------------------------------------------------------------
    static void LogWarning(const Text& message, const platform::EngineObject* context = nullptr) {
        Write(LogType::Warning, std::nullopt, message.Str(), context);
    }
    template <LogCategory E>
    static void LogWarning(const Text& message, E logType,
                           const platform::EngineObject* context = nullptr) {
        Write(LogType::Warning, static_cast<std::int32_t>(logType), message.Str(), context);
    }
    // --- errors ---------------------------------------------------------------------------------
    static void LogError(const Text& message, const platform::EngineObject* context = nullptr) {
        Write(LogType::Error, std::nullopt, message.Str(), context);
    }
    template <LogCategory E>
    static void LogError(const Text& message, E logType,
                         const platform::EngineObject* context = nullptr) {
        Write(LogType::Error, static_cast<std::int32_t>(logType), message.Str(), context);
    }

    // --- composite formats ("{0}", "{1:D2}" ...), filled only when the line is written or kept -----
    template <class... Args>
    static void LogFormat(std::string_view message, const Args&... args) {
        WriteFormat(LogType::Log, std::nullopt, nullptr, message, args...);
    }
    template <LogCategory E, class... Args>
    static void LogFormat(std::string_view message, E logType, const Args&... args) {
        WriteFormat(LogType::Log, static_cast<std::int32_t>(logType), nullptr, message, args...);
    }
    template <LogCategory E, class... Args>
    static void LogFormat(const platform::EngineObject* context, std::string_view message,
                          E logType, const Args&... args) {
        WriteFormat(LogType::Log, static_cast<std::int32_t>(logType), context, message, args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view message, const Args&... args) {
        WriteFormat(LogType::Warning, std::nullopt, nullptr, message, args...);
    }
    template <LogCategory E, class... Args>
    static void LogWarningFormat(std::string_view message, E logType, const Args&... args) {
        WriteFormat(LogType::Warning, static_cast<std::int32_t>(logType), nullptr, message,
                    args...);
    }
    template <LogCategory E, class... Args>
    static void LogWarningFormat(const platform::EngineObject* context, std::string_view message,
                                 E logType, const Args&... args) {
        WriteFormat(LogType::Warning, static_cast<std::int32_t>(logType), context, message,
                    args...);
    }
    // The error form without a category is spelled so, as every caller writes it.
    template <class... Args>
    static void LogErrorForamt(std::string_view message, const Args&... args) {
        WriteFormat(LogType::Error, std::nullopt, nullptr, message, args...);
    }
    template <LogCategory E, class... Args>
    static void LogErrorFormat(std::string_view message, E logType, const Args&... args) {
        WriteFormat(LogType::Error, static_cast<std::int32_t>(logType), nullptr, message, args...);
    }
    template <LogCategory E, class... Args>
    static void LogErrorFormat(const platform::EngineObject* context, std::string_view message,
                               E logType, const Args&... args) {
        WriteFormat(LogType::Error, static_cast<std::int32_t>(logType), context, message, args...);
    }

    // --- output ---------------------------------------------------------------------------------
    // Replaces the sink and returns the previous one; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
    // Routes the engine's own log lines into the sink (unfiltered: the engine's errors always show).
    static void InstallEngineSink();

    // --- secrets --------------------------------------------------------------------------------
    // A secret as a log may show it: at most its first quarter (up to 4 characters), then "***".
    static std::string MaskToken(std::string_view token);
    // The text with the value of every token, password or secret field masked ("Token=...",
    // "token: \"...\"", "\"password\":\"...\""); field names ending in "token" count.
    static std::string RedactSecrets(std::string_view text);

    // --- intercepted lines ----------------------------------------------------------------------
    // Lines kept while ReserveInterceptedLog is on, by category, oldest first, at most 300 each.
    static std::map<std::int32_t, std::deque<ReservedMessage>> ReservedMessages();
    static void ClearReservedMessages();
    static constexpr std::size_t MaxReservedPerCategory = 300;

private:
    template <class... Args>
    static void WriteFormat(LogType level, std::optional<std::int32_t> category,
                            const platform::EngineObject* context, std::string_view message,
                            const Args&... args);
    static void Write(LogType level, std::optional<std::int32_t> category, const std::string& text,
                      const platform::EngineObject* context);
    // Writes or keeps the line whose text `make` builds; `make` runs only when needed.
    static void Dispatch(LogType level, std::optional<std::int32_t> category,
                         const std::function<std::string()>& make,
                         const platform::EngineObject* context);
};

}  // namespace Flint

#include "framework/FlintLog.inl"
