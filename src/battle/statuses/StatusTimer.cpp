#include "battle/statuses/StatusTimer.h"

#include "battle/statuses/StatusBase.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

StatusTimer::StatusTimer()
    : restTimePer(std::make_shared<platform::rx::ReactiveProperty<float>>(1.0f)) {}

StatusTimer::~StatusTimer() = default;

void StatusTimer::Start(const std::shared_ptr<StatusBase>& status, float duration,
                        std::function<void()> onEnd) {
    Stop();
    _onEnd = std::move(onEnd);
    _cor = StatusBase::BattleHost().StartCoroutine(Run(status, this, duration));
}

void StatusTimer::Stop() {
    if (_cor.IsRunning())
        StatusBase::BattleHost().StopCoroutine(_cor);
    _cor = {};
}

platform::Routine StatusTimer::Run(std::weak_ptr<StatusBase> status, StatusTimer* timer,
                                   float duration) {
    timer->restTimePer->SetValue(1);
    float remaining = duration;
    double last = platform::Time::timeAsDouble();
    while (remaining > 0) {
        co_await platform::NextFrame{};
        // The timer is a member of the status: once the status is freed it is gone too.
        if (status.expired())
            co_return;
        const double now = platform::Time::timeAsDouble();
        remaining -= static_cast<float>(now - last);
        last = now;
        timer->restTimePer->SetValue(duration > 0 ? remaining / duration : 0);
    }
    const auto keep = status.lock();
    if (!keep)
        co_return;
    // The end may stop this routine or start another: leave the handle first.
    timer->_cor = {};
    if (auto end = timer->_onEnd)
        end();
}

}  // namespace Orvex::Data
