/*
 * Starts a position tween and lets its finish entry call back by method name to set the flag that
 * waiters poll.
 */
#include "ui/widgets/UITweenerWaiter.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/OperationTable.h"
#include "platform/ui/EventEntry.h"
#include "platform/ui/TweenPosition.h"

namespace Orvex::UI {

const platform::OperationTable* UITweenerWaiter::Operations() const {
    // Built once and extends the base table. The name added here must match the string given to
    // EventEntry in tweenPosition, or the finish call finds no method.
    static const platform::OperationTable table =
        platform::OperationTable(platform::Behaviour::Operations())
            .Add("tweenFinished", &UITweenerWaiter::tweenFinished);
    return &table;
}

void UITweenerWaiter::tweenPosition(const platform::Vector3& from, const platform::Vector3& to,
                                    float duration) {
    auto* tween = GetGameObject()->GetOrAddComponent<platform::ui::TweenPosition>();
    tween->From = from;
    tween->To = to;
    tween->SetDuration(duration);
    // The finish entry names this component's method, as the tween's finish list stores it.
    tween->OnFinished.Add(std::make_shared<platform::ui::EventEntry>(this, "tweenFinished"));
    tween->PlayForward();
}

}  // namespace Orvex::UI
