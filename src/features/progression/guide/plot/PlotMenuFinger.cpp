/*
 * Subscribes at start to the finished flag of the followed main-line chapter and runs a coroutine
 * that raises the finger for a while. Disabling the object hides the finger at once, and
 * destroying it ends the subscription.
 */
#include "features/progression/guide/plot/PlotMenuFinger.h"

#include "features/progression/guide/plot/PlotManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/BattleMenuUIGroupManager.h"

namespace Orvex::Guide {

platform::GameObject* PlotMenuFinger::Finger() {
    if (!_finger)
        _finger = GetGameObject()->Find("finger");
    return _finger.Get();
}

void PlotMenuFinger::Start() {
    auto* plot = PlotManager::Instance();
    if (plot == nullptr)
        return;
    platform::WeakRef<PlotMenuFinger> self(this);
    // Skips the value present at subscription, so a chapter already claimable when the screen
    // starts does not raise the finger.
    _watch = plot->CurrentMainFinish()->SkipLatestValueOnSubscribe().Subscribe([self](bool done) {
        if (!done || !self)
            return;
        const std::uint32_t floor = Data::UserData::Instance().Floor()->Value();
        auto* battle = UI::BattleMenuUIGroupManager::Instance();
        if (floor < FirstFloor || floor > LastFloor || battle == nullptr ||
            !battle->GetGameObject()->ActiveInHierarchy() ||
            !self->GetGameObject()->ActiveInHierarchy())
            return;
        self->StartCoroutine(self->Point());
    });
}

platform::Routine PlotMenuFinger::Point() {
    platform::WeakRef<platform::GameObject> finger(Finger());
    if (!finger)
        co_return;
    finger->SetActive(true);
    co_await platform::WaitForSeconds{ShowSeconds};
    // Tested again because the finger may have been destroyed during the wait.
    if (finger)
        finger->SetActive(false);
}

void PlotMenuFinger::OnDisable() {
    // Does not rely on Point reaching its end, so no finger is left showing when the object is
    // enabled again.
    if (platform::GameObject* finger = Finger())
        finger->SetActive(false);
}

void PlotMenuFinger::OnDestroy() {
    _watch.Dispose();
}

}  // namespace Orvex::Guide
