/*
 * Keeps one set of entries in a function-local static, built on first use. A query on an unset
 * entry answers false, and the guide calls do nothing when their target is absent.
 */
#include "battle/idle/IdleSeams.h"

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {

IdleSeams& IdleSeams::Current() {
    static IdleSeams seams;
    return seams;
}

// Assigns over the same object, so references from Current stay valid.
void IdleSeams::Reset() {
    Current() = IdleSeams{};
}

bool IdleSeams::GuideRunning() {
    const auto& running = Current().IsGuideRunning;
    return running && running();
}

void IdleSeams::SetGuideEnabled(bool enabled) {
    if (App::IGuides* guides = App::AppSeams::Current().Guides)
        guides->SetGuideEnabled(enabled);
}

void IdleSeams::ContinueGuide() {
    if (auto* app = App::AppManager::Instance())
        app->ContinueGuide();
}

ORVEX_SEAM_SLOTS(IdleSeams, IdleSeams::Current(), ("guide", IsGuideRunning));

}  // namespace Orvex::Data
