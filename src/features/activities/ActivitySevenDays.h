// ActivitySevenDays: the seven-day login page of the hub ("main_activity1"): seven day slots, one
// reward per login day claimed one day at a time. Day 2 gives a supporter, day 7 an artifact; the
// preview shows the supporter until it is claimed. The server owns which day is due: the page reads
// the claimed count and today's bit of the player's record.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Activities {

class ActivitySevenDays : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t REWARDGETFLAG = 4;  // today's claim bit
    static constexpr std::int32_t kDays = 7;

    ActivitySevenDays() = default;
    ActivitySevenDays(const ActivitySevenDays& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivitySevenDays)

    // Found by name when the page starts: "rewards" children (day 1 first, each with "Icon",
    // "Name", "txt", "day", "Finish", "mask2", "di2", "effect"), "btnGet" (label "txt"),
    // "supporter", "artifact", "supOrAtf".
    std::vector<platform::WeakRef<platform::GameObject>> _rewards;
    platform::WeakRef<platform::GameObject> _btnGet;
    platform::WeakRef<platform::GameObject> _supporter;
    platform::WeakRef<platform::GameObject> _artifact;
    platform::WeakRef<platform::GameObject> _supOrAtf;
    // Days claimed before today.
    std::int32_t _todayIndex = 0;

    void Start() override;
    void OnDestroy() override;

    void InitRewards();
    void Subscribe();
    void OnBtnClick(platform::GameObject* btn);
    void GetReward();
    bool isTodayGet() const;

private:
    void FindWidgets();
    // _todayIndex and the preview from the record's value.
    void UpdateToday(std::int32_t value);
    void ShowClaimed(bool claimed);

    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Activities
