/*
 * Keeps two process-wide installation points: the table of optional callbacks and the shared guide
 * service. The static helpers check a callback before calling it, so triggers may run before its
 * owner has installed anything. Resetting the table leaves the installed guide service alone.
 */
#include "features/progression/guide/GuideSeams.h"

#include <utility>

#include "features/progression/guide/IGuides.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Guide {
namespace {

std::shared_ptr<IGuides>& InstalledGuides() {
    static std::shared_ptr<IGuides> guides;
    return guides;
}

}  // namespace

GuideSeams& GuideSeams::Current() {
    static GuideSeams seams;
    return seams;
}

// Assigns over the one static object, so references from Current() stay valid while every entry
// becomes empty.
void GuideSeams::Reset() {
    Current() = GuideSeams{};
}

void GuideSeams::Trigger(std::uint32_t guideId) {
    if (const auto& trigger = Current().TriggerGuide)
        trigger(guideId);
}

bool GuideSeams::Enabled() {
    const auto& enabled = Current().GuideEnabled;
    return enabled && enabled();
}

bool GuideSeams::HasCurrent() {
    const auto& current = Current().HasCurrentGuide;
    return current && current();
}

// The pointer is not owning; a later Install may release the object behind it.
IGuides* IGuides::Current() {
    return InstalledGuides().get();
}

void IGuides::Install(std::shared_ptr<IGuides> guides) {
    InstalledGuides() = std::move(guides);
}

ORVEX_SEAM_SLOTS(GuideSeams, GuideSeams::Current(),
                 ("guide", TriggerGuide, GuideEnabled, HasCurrentGuide),
                 ("hub", PortalButton, LibraryButton, LeagueButton, EnableUnlockVaultButton,
                  FinishUpgrade, PlayVaultUnlock, MoveTownCamera, ShowButtonMenu));
ORVEX_SEAM_SLOT("IGuides.Current", "guide", IGuides::Current());

}  // namespace Orvex::Guide
