// The fixture of the widget toolkit tests: a fresh engine, a 720 x 1280 screen, a UI root whose virtual
// pixels are screen pixels (so widget positions read as screen offsets from the centre) with its input
// camera, the fixed-metrics font, and the engine log captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"
#include "support/CheckoutPaths.h"

namespace platform::ui::test {

// Much of what the tests touch is process-wide state, so SetUp puts it into a known condition
// before building the scene, and TearDown clears what could reach the next test. A derived fixture
// that overrides either must call this one's version too.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        // The sink holds a pointer to this fixture, so it must be replaced before the fixture is
        // destroyed; TearDown does so.
        EngineLog::SetSink(
            [this](LogType, const std::string& message) { Logged.push_back(message); });
        Screen::SetDisplay({720, 1280, 60}, 320.0f);
        UiCamera::ResetInputState();
        UiLocalization::SetProvider({});
        UiLabel::SetTextLayout(nullptr);
        UiDriver::SetFrameSeconds(1.0f / 30.0f);
        UiDriver::SetUseMouse(false);
        Time::SetTimeScale(1.0f);
        Root = GameObject::Create("UI Root");
        auto* root = Root->AddComponent<UiRoot>();
        // Matches the display size set above, which makes one UI unit one pixel.
        root->SetManualSize(720, 1280);
        GameObject* cameraObject = GameObject::Create("Camera", Root);
        Camera = cameraObject->AddComponent<UiCamera>();
        Font = DynamicFont::Fixed();
    }
    void TearDown() override {
        Engine::Instance().Reset();
        UiCamera::ResetInputState();
        UiLocalization::SetProvider({});
        Time::SetTimeScale(1.0f);
        // Comes last so that messages logged during the resets above still have a live fixture to
        // go to.
        EngineLog::SetSink({});
    }

    // Runs frames of the length given to the driver in SetUp, so Step(3) advances 0.1 s at time
    // scale 1.
    static void Step(int frames = 1) { UiDriver::Step(frames); }

    // A widget of kind T on a new child at a local position, with a collider when asked.
    template <class T>
    T* Add(GameObject* parent, const std::string& name, int width, int height,
           Vector3 position = {}, bool collider = false) {
        GameObject* o = GameObject::Create(name, parent);
        // The object is placed before its component is added, so the widget starts out at its
        // final position.
        o->GetTransform()->SetLocalPosition(position);
        T* w = o->AddComponent<T>();
        w->SetDimensions(width, height);
        if (collider) {
            auto* c = o->AddComponent<UiCollider>();
            // Covers the requested width and height with no depth.
            c->SetSize(Vector3(static_cast<float>(width), static_cast<float>(height), 0.0f));
        }
        return w;
    }

    UiLabel* AddLabel(GameObject* parent, const std::string& name, const std::string& text,
                      int width = 300, int height = 40, Vector3 position = {}) {
        UiLabel* label = Add<UiLabel>(parent, name, width, height, position);
        // Needs the font made in SetUp, which all labels of a test share. The size of 20 is a
        // starting value that callers may change on the returned label.
        label->SetTrueTypeFont(Font);
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }

    static std::string Asset(const std::string& name) {
        // Only builds the path without checking that the file exists, so tests can also ask for a
        // missing one.
        return ::TestSupport::SourceDir() + "/assets/ui/" + name;
    }
    static std::string SnapshotPath(const std::string& name) {
        // Leaves an existing directory as it is, and throws if it can't be created, which fails
        // the calling test.
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        return std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name;
    }

    // Both are set in SetUp and not deleted here; the objects belong to the engine's scene, so
    // don't use them after a reset.
    GameObject* Root = nullptr;
    UiCamera* Camera = nullptr;
    std::shared_ptr<DynamicFont> Font;
    // Gathers messages in order through the whole test, scene building included, so the latest is
    // at the back.
    std::vector<std::string> Logged;
};

}  // namespace platform::ui::test
