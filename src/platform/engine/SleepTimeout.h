// The values of Screen::SetSleepTimeout besides a number of seconds.
#pragma once

namespace platform {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;     // the screen stays on
    static constexpr int SystemSetting = -2;  // the device's own setting
};

}  // namespace platform
