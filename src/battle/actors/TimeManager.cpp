/*
 * Turns time-scale messages into counted slow-down requests and applies the lowest scale still
 * held. Each SlowDown needs a RestoreTime with the same float value, since that value is the key.
 */
#include "battle/actors/TimeManager.h"

#include "battle/actors/BattleMessages.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

TimeManager::~TimeManager() {
    _sub.Dispose();
}

void TimeManager::Start() {
    // Drops an earlier subscription first, so one message is never counted twice.
    _sub.Dispose();
    _sub = platform::rx::MessageBroker::Default().Receive<MessageParamTimeScale>().Subscribe(
        [this](const MessageParamTimeScale& e) { OnTimeScale(e); });
}

void TimeManager::OnTimeScale(const MessageParamTimeScale& e) {
    if (e.isRestore)
        RestoreTime(e.scale);
    else if (e.scale < 1)
        SlowDown(e.scale);
}

void TimeManager::SetTimeScale(float scale) {
    if (scale < 1)
        SlowDown(scale);
}

void TimeManager::SlowDown(float scale) {
    if (auto it = _scale2CountSpeedDown.find(scale); it != _scale2CountSpeedDown.end()) {
        // A scale already held cannot change the minimum, so only its count rises.
        ++it->second;
        return;
    }
    _scale2CountSpeedDown.emplace(scale, 1);
    ApplySlowest();
}

void TimeManager::RestoreTime(float scale) {
    const auto it = _scale2CountSpeedDown.find(scale);
    if (it == _scale2CountSpeedDown.end())
        return;
    if (it->second > 1) {
        --it->second;
        return;
    }
    _scale2CountSpeedDown.erase(it);
    ApplySlowest();
}

void TimeManager::SpeedUp(float /*scale*/) {}

void TimeManager::ClearAndReset() {
    _scale2CountSpeedDown.clear();
    platform::Time::SetTimeScale(1);
}

std::size_t TimeManager::RequestCount(float scale) const {
    const auto it = _scale2CountSpeedDown.find(scale);
    return it == _scale2CountSpeedDown.end() ? 0 : static_cast<std::size_t>(it->second);
}

// The map is sorted by scale, so its first key is the slowest. With 0.5 and 0.2 held the result is
// 0.2; restoring 0.2 gives 0.5, and restoring that gives 1.
void TimeManager::ApplySlowest() {
    platform::Time::SetTimeScale(
        _scale2CountSpeedDown.empty() ? 1.0f : _scale2CountSpeedDown.begin()->first);
}

}  // namespace Orvex::Data
