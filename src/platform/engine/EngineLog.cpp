/*
 * Sends each line to the plugged-in sink, or to standard error while none is set. Exceptions are
 * turned into text first and take the same path.
 */
#include "platform/engine/EngineLog.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// Built on first use, so logging works even during another file's static initialisation.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* Label(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

}  // namespace

void EngineLog::SetSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void EngineLog::Write(LogType type, std::string_view message) {
    // Held while the sink runs, so a sink must not log or replace the sink itself: the mutex is
    // not recursive.
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(type, std::string(message));
    } else {
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()),
                     message.data());
    }
}

std::string EngineLog::Describe(const std::exception_ptr& error) {
    if (!error) {
        return "no exception";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void EngineLog::Exception(const std::exception_ptr& error, std::string_view context) {
    Write(LogType::Exception, Describe(error) + " (in " + std::string(context) + ")");
}

}  // namespace platform
