// DailyLoginMenuLogic: the pop-up of one festival of the ActivityConfig table ("DailyLoginMenu" + key):
// its window's two ends as written, closing itself outside the window or on a bad row.
#pragma once

#include <cstdint>

#include "platform/base/DateTime.h"
#include "ui/menu/IDailyLoginMenu.h"

namespace Orvex::Config {
class OneBigActivityConfig;
}

namespace Orvex::Activities {

class DailyLoginMenuLogic : public UI::IDailyLoginMenu {
public:
    DailyLoginMenuLogic() = default;
    DailyLoginMenuLogic(const DailyLoginMenuLogic& other)
        : UI::IDailyLoginMenu(other), _activityKey(other._activityKey) {}
    PLATFORM_CLONABLE(DailyLoginMenuLogic)

    void Start() override;
    void LoadTime(const Config::OneBigActivityConfig& cfg);

    std::uint32_t _activityKey = 5;
    platform::DateTime _stime;
    platform::DateTime _etime;
};

}  // namespace Orvex::Activities
