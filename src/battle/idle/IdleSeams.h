// What the idle battle asks of the guides, which are built above it: whether a guide runs now, and
// switching the guides off while the reward menu is up. Unset entries answer "no guide" and do
// nothing.
#pragma once

#include <functional>

namespace Orvex::Data {

struct IdleSeams {
    std::function<bool()> IsGuideRunning;  // GuideManager2.CurrentGuide is set

    static IdleSeams& Current();
    static void Reset();

    static bool GuideRunning();
    // Through the application's guide seam; nothing without one.
    static void SetGuideEnabled(bool enabled);
    // AppManager.ContinueGuide, when there is an application manager.
    static void ContinueGuide();
};

}  // namespace Orvex::Data
