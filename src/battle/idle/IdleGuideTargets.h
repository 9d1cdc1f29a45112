// What the idle battle asks of the guides, which are built above it: whether a guide runs now, and
// switching the guides off while the reward menu is up. One interface, implemented and installed by
// the guides; the stand-in answers "no guide", and the switches do nothing without the application.
#pragma once

#include <memory>

namespace Orvex::Data {

class IdleGuideTargets {
public:
    virtual ~IdleGuideTargets() = default;

    // Whether a guide runs now (GuideManager2.CurrentGuide is set).
    virtual bool GuideRunning();

    // The installed implementation, else the stand-in.
    static IdleGuideTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<IdleGuideTargets> targets);

    // Through the application's guide seam; nothing without one.
    static void SetGuideEnabled(bool enabled);
    // AppManager.ContinueGuide, when there is an application manager.
    static void ContinueGuide();
};

}  // namespace Orvex::Data
