/*
 * Gives the draw steps their shared tap handling: a wait that never finishes by itself is tied to
 * the current SupporterDrawAnim canceller, and Tap cancels that canceller to end it.
 */
#include "features/shop/draw/ProcedureBase.h"

#include "framework/CancellerHelper.h"
#include "framework/IEnumeratorExtension.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Draw {
namespace {

using Flint::CancellerHelper;

// Never completes, so cancelling the token it is started with is what ends the wait.
platform::Routine Forever() {
    for (;;)
        co_await platform::NextFrame{};
}

}  // namespace

void ProcedureBase::Tap() {
    CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawAnim)->Cancel();
}

platform::Routine ProcedureBase::WaitForTap() {
    platform::WeakRef<ProcedureBase> self = this;
    const auto canceller =
        CancellerHelper::Current(CancellerHelper::CancellerType::SupporterDrawAnim, [self] {
            if (ProcedureBase* step = self.Get())
                step->OnCancel();
        });
    co_await Flint::IEnumeratorExtension::Start(Forever(), canceller->Token());
}

platform::Routine ProcedureBase::ShowUntilTap(float guardSeconds) {
    // The step may be destroyed during a wait, so after each one it is reached through the weak
    // reference and not through this.
    platform::WeakRef<ProcedureBase> self = this;
    GetGameObject()->SetActive(true);
    co_await platform::WaitForSeconds{guardSeconds};
    if (!self)
        co_return;
    co_await WaitForTap();
    if (ProcedureBase* step = self.Get())
        step->GetGameObject()->SetActive(false);
}

}  // namespace Orvex::Draw
