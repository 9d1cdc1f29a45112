/*
 * Keeps at most one coroutine handle together with the host that started it, so Stop reaches the
 * right host, and supplies a ticking coroutine that ends itself once its status is gone or no
 * longer acts.
 */
#include "battle/statuses/StatusRoutine.h"

#include "battle/statuses/StatusBase.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

void StatusRoutine::Start(platform::RoutineHost& host, platform::Routine routine) {
    Stop();
    _host = &host;
    _cor = host.StartCoroutine(std::move(routine));
}

void StatusRoutine::Stop() {
    // A stopped host has ended its routines, so a handle that no longer runs is never sent back.
    if (_cor.IsRunning() && _host != nullptr)
        _host->StopCoroutine(_cor);
    Forget();
}

void StatusRoutine::Forget() {
    _cor = {};
    _host = nullptr;
}

platform::Routine StatusRoutine::EveryInterval(std::weak_ptr<StatusBase> status, float interval,
                                               FirstTick first, std::function<bool()> tick) {
    bool listed = first != FirstTick::AtOnce;
    if (first != FirstTick::AtOnce)
        co_await platform::NextFrame{};
    if (first == FirstTick::AfterInterval)
        co_await platform::WaitForSeconds{interval};
    while (true) {
        {
            // The strong reference lives only inside this block and is released before the wait
            // below; held across it, the suspended routine would keep the status alive between
            // ticks.
            const auto alive = status.lock();
            if (alive == nullptr || !alive->Acts(listed) || !tick())
                co_return;
        }
        listed = true;
        co_await platform::WaitForSeconds{interval};
    }
}

}  // namespace Orvex::Data
