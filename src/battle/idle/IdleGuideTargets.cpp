/*
 * Keeps one process-wide slot for the installed guide implementation, and forwards the two guide
 * switches to the application when it is there.
 */
#include "battle/idle/IdleGuideTargets.h"

#include <utility>

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

// A function-local static is built on first use, so Install also works during another source
// file's static initialisation.
std::shared_ptr<IdleGuideTargets>& Installed() {
    static std::shared_ptr<IdleGuideTargets> installed;
    return installed;
}

}  // namespace

bool IdleGuideTargets::GuideRunning() {
    return false;
}

IdleGuideTargets& IdleGuideTargets::Current() {
    static IdleGuideTargets standIn;
    // Do not keep this reference: a later Install may release the object behind it.
    return Installed() ? *Installed() : standIn;
}

void IdleGuideTargets::Install(std::shared_ptr<IdleGuideTargets> targets) {
    Installed() = std::move(targets);
}

void IdleGuideTargets::SetGuideEnabled(bool enabled) {
    if (App::IGuides* guides = App::AppSeams::Current().Guides)
        guides->SetGuideEnabled(enabled);
}

void IdleGuideTargets::ContinueGuide() {
    if (auto* app = App::AppManager::Instance())
        app->ContinueGuide();
}

ORVEX_SEAM_METHODS(IdleGuideTargets, IdleGuideTargets::Current(), ("guide", false, GuideRunning));

}  // namespace Orvex::Data
