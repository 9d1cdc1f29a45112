// The battle's slow motion: slow-down requests from the message bus, counted per scale value; the
// slowest active one sets the engine's time scale.
#pragma once

#include <map>

#include "framework/FlintBehaviour.h"
#include "framework/IManager.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Data {

struct MessageParamTimeScale;

class TimeManager final : public Flint::FlintBehaviour, public Flint::IManager {
public:
    ~TimeManager() override;

    void OnTimeScale(const MessageParamTimeScale& e);
    void SetTimeScale(float scale);
    void SlowDown(float scale);
    void RestoreTime(float scale);
    void SpeedUp(float scale);
    // Time scale 1 and no request left, so a stale one cannot keep a later battle slow.
    void ClearAndReset() override;

    std::size_t RequestCount(float scale) const;

protected:
    void Start() override;

private:
    void ApplySlowest();

    std::map<float, int> _scale2CountSpeedDown;
    platform::rx::Disposable _sub;
};

}  // namespace Orvex::Data
