/*
 * Runs a skill's timers as coroutines that subtract elapsed game time from reactive values once a
 * frame. A use takes a charge and starts a countdown; its end gives a charge back and, while
 * charges are still short, starts the next countdown itself, so they refill one at a time. Each
 * started routine is kept beside its host, because stopping it needs both.
 */
#include "battle/skills/SkillCD.h"

#include <stdexcept>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

platform::RoutineHost& SkillCD::GameManagerHost() {
    auto* host = BattleServices::Roster().GameManager;
    if (host == nullptr)
        throw std::logic_error("BattleServices.Roster().GameManager is not installed");
    return *host;
}

SkillCD::~SkillCD() {
    StopAll();
}

void SkillCD::SkillUsed(float time) {
    if (!(time > 0)) {
        // A countdown still running finds this 0 on its next frame, ends and gives its charge back
        // early.
        CD.SetValue(0);
        return;
    }
    if (CurrentSaveCount.Value() > 0)
        CurrentSaveCount.SetValue(CurrentSaveCount.Value() - 1);
    // With MaxSaveCount 2, two quick uses take the count from 2 to 0 but start one countdown; its
    // end gives 1 and starts another, whose end gives 2.
    if (!_isRunningCount) {
        auto& host = GameManagerHost();
        _cdHost = &host;
        _cdCor = host.StartCoroutine(countDown(time));
    }
}

void SkillCD::CountDownCast(float time) {
    if (!(time > 0))
        return;
    auto& host = GameManagerHost();
    std::erase_if(_earlierCasts, [](const auto& cast) { return !cast.first.IsRunning(); });
    if (_castCor.IsRunning())
        _earlierCasts.emplace_back(_castCor, _castHost);
    _castHost = &host;
    _castCor = host.StartCoroutine(countDownCast(time));
}

void SkillCD::Stop(platform::Coroutine& routine, platform::RoutineHost*& host) {
    // A host that went away took its routines with it, so a running handle still has its host.
    if (routine.IsRunning() && host != nullptr)
        host->StopCoroutine(routine);
    routine = {};
    host = nullptr;
}

void SkillCD::StopAll() {
    // A stopped countDown never reaches its own clearing of this flag, and while it stayed true
    // SkillUsed would start no countdown.
    _isRunningCount = false;
    Stop(_cdCor, _cdHost);
    Stop(_castCor, _castHost);
    for (auto& [routine, host] : _earlierCasts)
        Stop(routine, host);
    _earlierCasts.clear();
}

void SkillCD::Reset() {
    StopAll();
    CD.SetValue(0);
    BoradCD.SetValue(0);
    CastCD.SetValue(0);
    CurrentSaveCount.SetValue(MaxSaveCount);
}

platform::Routine SkillCD::countDown(float time) {
    _isRunningCount = true;
    CD.SetValue(time);
    float t = platform::Time::time();
    while (CD.Value() > 0) {
        const float now = platform::Time::time();
        // With CoolDownRationAdd 0.5, a frame of 0.1 seconds takes 0.15 off.
        CD.SetValue(CD.Value() - (now - t) * (CoolDownRationAdd + 1));
        t = now;
        if (CD.Value() > 0)
            co_await platform::NextFrame{};
    }
    _isRunningCount = false;
    if (CurrentSaveCount.Value() < MaxSaveCount) {
        CurrentSaveCount.SetValue(CurrentSaveCount.Value() + 1);
        // The flag is tested again because a listener to the count just set could have used the
        // skill and started a countdown.
        if (CurrentSaveCount.Value() < MaxSaveCount && !_isRunningCount) {
            auto& host = GameManagerHost();
            _cdHost = &host;
            _cdCor = host.StartCoroutine(countDown(time));
        }
    }
}

platform::Routine SkillCD::countDownCast(float time) {
    CastCD.SetValue(time);
    float t = platform::Time::time();
    for (;;) {
        if (CastCD.Value() <= 0)
            co_return;
        const float now = platform::Time::time();
        CastCD.SetValue(CastCD.Value() - (now - t));
        t = now;
        if (CastCD.Value() <= 0)
            co_return;
        co_await platform::NextFrame{};
    }
}

}  // namespace Orvex::Data
