// A player signed in to the local server for charges, with the activity menus registered and the
// device clock moving only with the stepped frames, so the server's time checks and the client's
// countdowns agree.
#pragma once

#include <cstdint>

#include "features/activities/ActivityFeature.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "platform/base/DeviceClock.h"
#include "platform/ui/UiDriver.h"
#include "platform/web/WebRequest.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Activities::test {

class SteppedClockServer : public Charge::test::ChargeServer {
protected:
    void SetUp() override {
        ChargeServer::SetUp();
        clockTicks = platform::DateTime(2030, 6, 1, 12, 0, 0, platform::DateTimeKind::Utc).Ticks();
        platform::DeviceClock::SetSource([this] { return clockTicks; });
        MakeMenuRoot();
        ActivityFeature::RegisterMenus();
    }
    void TearDown() override {
        ChargeServer::TearDown();
        platform::DeviceClock::SetSource({});
    }
    template <class Menu>
    Menu* Open(const char* name) {
        Menu* opened = nullptr;
        UI::UIManager::BaseInstance()->popMenu<Menu>(
            name, [&](Menu* m) { opened = m; }, true);
        Seconds(0.3f);
        return opened;
    }
    // Game time and the device clock move together.
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds * 30 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            clockTicks += platform::TimeSpan::TicksPerSecond / 30;
            platform::ui::UiDriver::Step(1);
        }
    }
    // The same, each frame first waiting for the replies in flight, as a driven run does.
    void ServedSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 30 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            StepUntil([] { return platform::WebRequest::InFlight() == 0; });
            clockTicks += platform::TimeSpan::TicksPerSecond / 30;
            platform::ui::UiDriver::Step(1);
        }
    }
    static void Click(const platform::GameObject* go) {
        ASSERT_NE(go, nullptr);
        platform::ui::UiDriver::TapScreen(platform::ui::UiDriver::ScreenPointOf(go));
        platform::ui::UiDriver::Step(2);
    }
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveInHierarchy(); }
    platform::DateTime DeviceNow() const {
        return platform::DateTime(clockTicks, platform::DateTimeKind::Utc);
    }

    std::int64_t clockTicks = 0;
};

}  // namespace Orvex::Activities::test
