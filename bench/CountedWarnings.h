// The engine's warnings counted instead of written while it lives, and its plain logs dropped, so a
// timed loop writes nothing (a goblin kind's first animator warns about its clip events' missing
// receivers); errors, exceptions and asserts are still written: they mean the run is wrong.
#pragma once

#include <cstdio>
#include <string>

#include "platform/engine/EngineLog.h"

namespace BenchSupport {

class CountedWarnings {
public:
    CountedWarnings() {
        platform::EngineLog::SetSink([this](platform::LogType type, const std::string& message) {
            if (type == platform::LogType::Warning || type == platform::LogType::Log) {
                count_ += type == platform::LogType::Warning ? 1 : 0;
                return;
            }
            std::fprintf(stderr, "%s\n", message.c_str());
        });
    }
    ~CountedWarnings() { platform::EngineLog::SetSink({}); }
    CountedWarnings(const CountedWarnings&) = delete;
    CountedWarnings& operator=(const CountedWarnings&) = delete;

    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace BenchSupport
