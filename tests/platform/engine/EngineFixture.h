// The test fixture of the engine tests: a fresh world per test, the engine log captured, and a script
// component that writes every callback it gets into a shared journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace platform::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        EngineLog::SetSink([this](LogType type, const std::string& message) {
            Logged.push_back(message);
            if (type == LogType::Exception) {
                Exceptions.push_back(message);
            }
        });
    }
    void TearDown() override {
        Engine::Instance().Reset();
        EngineLog::SetSink({});
    }

    // A short frame by default (1 ms: the first fixed step comes after 20 of them).
    static void Step(float seconds = 0.001f) { Engine::Instance().Step(seconds); }
    static void Steps(int frames, float seconds = 0.001f) {
        for (int i = 0; i < frames; ++i) {
            Step(seconds);
        }
    }

    std::vector<std::string> journal;  // for Recorders: outlives the objects, which go at TearDown
    std::vector<std::string> Logged;
    std::vector<std::string> Exceptions;
};

// Writes "<tag>.<Callback>" for each callback into the journal it is given.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(&journal), tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "Focus(true)" : "Focus(false)");
    }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnLowMemory() override { Note("LowMemory"); }

    PLATFORM_CLONABLE(Recorder)

private:
    void Note(const char* what) { journal_->push_back(tag_ + "." + what); }

    std::vector<std::string>* journal_;
    std::string tag_;
};

}  // namespace platform::test
