// The fixture of the SDK tests: a fresh engine and fresh local stand-ins per test, a persistent folder
// for the device id, the engine log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../io/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/io/Paths.h"
#include "platform/sdk/Sdk.h"

namespace platform::sdk::test {

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        Paths::SetPersistentDataPath(persistent.Path());
        Sdk::UseLocal();
        EngineLog::SetSink(
            [this](LogType, const std::string& message) { Logged.push_back(message); });
    }
    void TearDown() override {
        Sdk::UseLocal();
        Engine::Instance().Reset();
        EngineLog::SetSink({});
    }
    static void Step() { Engine::Instance().Step(0.016f); }

    // True when no logged line holds `secret`.
    bool NeverLogged(const std::string& secret) const {
        for (const auto& line : Logged) {
            if (line.find(secret) != std::string::npos)
                return false;
        }
        return true;
    }

    TempFolder persistent;
    std::vector<std::string> Logged;
};

}  // namespace platform::sdk::test
