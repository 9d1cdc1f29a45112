// The fixture of the framework tests: a fresh engine world per test stepped on a controlled clock, the
// device clock and zone fixed, and every log line (the framework's and the engine's) captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace Flint::test {

// Holds a copy of the text, since the sink is given only a view of it.
struct LogLine {
    platform::LogType level;
    std::string text;
};

// A derived SetUp has to call this one first and change the switches afterwards, because the
// values found here are what TearDown restores.
class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::DeviceTimeZone::SetFixedOffset(0);
        platform::DeviceClock::SetFixedUtcTicks(
            platform::DateTime(2024, 3, 10, 14, 3, 27, platform::DateTimeKind::Utc).Ticks());
        // Filled by position: the order has to match the members of Switches.
        saved_ = {FlintLog::EnableLog, FlintLog::LogMask,     FlintLog::ReserveInterceptedLog,
                  FlintLog::LogNormal, FlintLog::LogWarnings, FlintLog::LogErrors};
        FlintLog::ClearReservedMessages();
        FlintLog::InstallEngineSink();
        // The sink captures this fixture, so it must be removed before the fixture is gone;
        // TearDown does that.
        FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                Lines.push_back({level, std::string(line)});
            });
    }
    void TearDown() override {
        // The world is reset while the sink is still in place and Lines still exists, so anything
        // logged on the way out has somewhere to go.
        platform::Engine::Instance().Reset();
        FlintLog::SetSink({});
        platform::EngineLog::SetSink({});
        FlintLog::EnableLog = saved_.enableLog;
        FlintLog::LogMask = saved_.logMask;
        FlintLog::ReserveInterceptedLog = saved_.reserve;
        FlintLog::LogNormal = saved_.normal;
        FlintLog::LogWarnings = saved_.warnings;
        FlintLog::LogErrors = saved_.errors;
        FlintLog::ClearReservedMessages();
        platform::DeviceClock::Reset();
        platform::DeviceTimeZone::Reset();
    }

    // One frame of `seconds` real time (a 30 fps frame by default).
    static void Step(float seconds = 1.0f / 30.0f) { platform::Engine::Instance().Step(seconds); }
    static void Steps(int frames, float seconds = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i)
            Step(seconds);
    }

    // Looks for a part of a line, so a test need not know the stamp or what surrounds the text.
    bool Logged(std::string_view text) const {
        return std::any_of(Lines.begin(), Lines.end(), [&](const LogLine& l) {
            return l.text.find(text) != std::string::npos;
        });
    }

    // Grows through the whole test, so a test that counts lines clears it in between.
    std::vector<LogLine> Lines;

private:
    struct Switches {
        bool enableLog;
        std::int32_t logMask;
        bool reserve;
        bool normal;
        bool warnings;
        bool errors;
    } saved_{};
};

}  // namespace Flint::test
