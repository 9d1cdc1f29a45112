// RunHooks: what a driver of the running client (the step runner, the crawler) is given by the run:
// when it may start, the screen's camera, the run's output, its end and the strict causes.
#pragma once

#include <functional>
#include <string_view>

namespace platform::ui {
class UiCamera;
}

namespace Orvex::App {

class StrictCauses;

struct RunHooks {
    std::function<bool()> Ready;  // the driver may begin
    std::function<platform::ui::UiCamera*()> Camera;
    std::function<void(std::string_view line)> Print;
    std::function<void(bool failed)>
        Done;                        // once, at the end (after the last step or a failed one)
    StrictCauses* Strict = nullptr;  // null without --strict
};

}  // namespace Orvex::App
