// The countdown of a status that keeps its own time (not the StatusDuration one): it runs on the
// battle's routine host, updates the icon's time mask each frame and calls its end once when the
// time is used up. It stops with the status, with Stop, or with the host's routines.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

class StatusBase;

class StatusTimer {
public:
    StatusTimer();
    ~StatusTimer();
    StatusTimer(const StatusTimer&) = delete;
    StatusTimer& operator=(const StatusTimer&) = delete;

    // Counts `duration` seconds of game time down for `status`, whose member this timer is; the
    // first step (mask 1) runs at once.
    void Start(const std::shared_ptr<StatusBase>& status, float duration,
               std::function<void()> onEnd);
    void Stop();
    bool IsRunning() const { return _cor.IsRunning(); }

    // Fraction of the time left, 1 down to 0 (the icon's time mask).
    const std::shared_ptr<platform::rx::ReactiveProperty<float>> restTimePer;

private:
    static platform::Routine Run(std::weak_ptr<StatusBase> status, StatusTimer* timer,
                                 float duration);

    std::function<void()> _onEnd;
    platform::Coroutine _cor;
};

}  // namespace Orvex::Data
