#include "framework/FlintLog.h"

#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/engine/EngineObject.h"

namespace Flint {

namespace {

std::recursive_mutex& Lock() {
    static auto* lock = new std::recursive_mutex();
    return *lock;
}

FlintLog::Sink& CurrentSink() {
    static auto* sink = new FlintLog::Sink();
    return *sink;
}

std::map<std::int32_t, std::deque<FlintLog::ReservedMessage>>& Reserved() {
    static auto* reserved = new std::map<std::int32_t, std::deque<FlintLog::ReservedMessage>>();
    return *reserved;
}

const char* LevelName(platform::LogType level) {
    switch (level) {
        case platform::LogType::Error:
            return "Error";
        case platform::LogType::Assert:
            return "Assert";
        case platform::LogType::Warning:
            return "Warning";
        case platform::LogType::Log:
            return "Log";
        case platform::LogType::Exception:
            return "Exception";
    }
    return "Log";
}

// Called with the lock held.
void Emit(platform::LogType level, std::string_view line, const platform::EngineObject* context) {
    const FlintLog::Sink& sink = CurrentSink();
    if (sink) {
        sink(level, line, context);
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                     line.data());
    }
}

platform::LogType EngineLevel(FlintLog::LogType level) {
    switch (level) {
        case FlintLog::LogType::Warning:
            return platform::LogType::Warning;
        case FlintLog::LogType::Error:
            return platform::LogType::Error;
        case FlintLog::LogType::Log:
            break;
    }
    return platform::LogType::Log;
}

bool LevelOn(FlintLog::LogType level) {
    switch (level) {
        case FlintLog::LogType::Log:
            return FlintLog::LogNormal;
        case FlintLog::LogType::Warning:
            return FlintLog::LogWarnings;
        case FlintLog::LogType::Error:
            return FlintLog::LogErrors;
    }
    return false;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Field names whose values are secrets.
bool IsSecretName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return EndsWith(lower, "token") || EndsWith(lower, "password") || lower == "pwd" ||
           lower == "passwd" || lower == "secret";
}

// The engine's log goes through the same sink from the start (start-up may install it again).
[[maybe_unused]] const bool engineSinkInstalled = (FlintLog::InstallEngineSink(), true);

}  // namespace

FlintLog::Sink FlintLog::SetSink(Sink sink) {
    std::lock_guard guard(Lock());
    return std::exchange(CurrentSink(), std::move(sink));
}

void FlintLog::InstallEngineSink() {
    platform::EngineLog::SetSink([](platform::LogType type, const std::string& message) {
        const std::string line = RedactSecrets(message);
        std::lock_guard guard(Lock());
        Emit(type, line, nullptr);
    });
}

std::string FlintLog::MaskToken(std::string_view token) {
    if (token.empty())
        return {};
    const std::size_t keep = std::min<std::size_t>(4, token.size() / 4);
    return std::string(token.substr(0, keep)) + "***";
}

std::string FlintLog::RedactSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsNameChar(text[i]) || (i > 0 && IsNameChar(text[i - 1]))) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsNameChar(text[end]))
            ++end;
        const std::string_view name = text.substr(i, end - i);
        out.append(name);
        i = end;
        if (!IsSecretName(name))
            continue;
        // Optional closing quote of a quoted name, blanks, then ':' or '='.
        std::size_t j = i;
        if (j < text.size() && (text[j] == '"' || text[j] == '\''))
            ++j;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j >= text.size() || (text[j] != ':' && text[j] != '='))
            continue;
        ++j;
        while (j < text.size() && text[j] == ' ')
            ++j;
        std::size_t valueStart = j;
        std::size_t valueEnd;
        std::size_t resume;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
            const char quote = text[j];
            valueStart = j + 1;
            valueEnd = text.find(quote, valueStart);
            if (valueEnd == std::string_view::npos)
                valueEnd = text.size();
            resume = valueEnd;
        } else {
            valueEnd = j;
            while (valueEnd < text.size() &&
                   !std::isspace(static_cast<unsigned char>(text[valueEnd])) &&
                   std::string_view("&,;})]").find(text[valueEnd]) == std::string_view::npos)
                ++valueEnd;
            resume = valueEnd;
        }
        out.append(text.substr(i, valueStart - i));
        out += MaskToken(text.substr(valueStart, valueEnd - valueStart));
        i = resume;
    }
    return out;
}

std::map<std::int32_t, std::deque<FlintLog::ReservedMessage>> FlintLog::ReservedMessages() {
    std::lock_guard guard(Lock());
    return Reserved();
}

void FlintLog::ClearReservedMessages() {
    std::lock_guard guard(Lock());
    Reserved().clear();
}

void FlintLog::Write(LogType level, std::optional<std::int32_t> category, const std::string& text,
                     const platform::EngineObject* context) {
    Dispatch(
        level, category, [&text] { return text; }, context);
}

void FlintLog::Dispatch(LogType level, std::optional<std::int32_t> category,
                        const std::function<std::string()>& make,
                        const platform::EngineObject* context) {
    const std::int32_t c = category.value_or(1);
    const bool written = EnableLog && LevelOn(level) && (c & LogMask) == c;
    if (!written && !ReserveInterceptedLog)
        return;

    const platform::DateTime now = platform::DateTime::Now();
    const std::string time = now.ToString("HH:mm:ss");
    const std::string text = RedactSecrets(make());
    std::lock_guard guard(Lock());
    if (written) {
        Emit(EngineLevel(level), "[" + time + "]:" + text, context);
        return;
    }
    auto& list = Reserved()[c];
    // The stack trace that would follow the newline is not available in C++.
    list.push_back(ReservedMessage{
        "[" + time + "]:" + text + "\n",
        platform::WeakRef<platform::EngineObject>(const_cast<platform::EngineObject*>(context)),
        level, now});
    if (list.size() > MaxReservedPerCategory)
        list.pop_front();
}

}  // namespace Flint
