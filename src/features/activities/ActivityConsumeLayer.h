// ActivityConsumeLayer: the diamond-spending event's page inside the activity hub. Each tier of
// the ActivityConsume row is claimed once the diamonds spent reach it; rows sort claimable first,
// then not yet reached, then claimed.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Activities {

class ActivityConsumeLayer final : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kTitleTextId = 10297;  // "消费{0}钻石可领取"

    ActivityConsumeLayer() = default;
    ActivityConsumeLayer(const ActivityConsumeLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityConsumeLayer)

    // Found by name when the page wakes: "currentPoint", "grid", "pref".
    platform::WeakRef<platform::GameObject> _currentPoint;
    platform::WeakRef<platform::GameObject> _rewardGrid;
    platform::WeakRef<platform::GameObject> _rewardPref;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Subscribe();
    void InitRewardLayer();

private:
    void ShowRow(std::int32_t index, platform::GameObject* row);

    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Activities
