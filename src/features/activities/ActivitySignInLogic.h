// ActivitySignInLogic: the daily sign-in page of the hub ("dailySign"): one slot per day of the
// DailyLogin table, today's slot lit, earlier days marked, one claim button. Which day is today is
// the server's: the page only reads the state bits it keeps in the player's record.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Activities {

class ActivitySignInLogic : public Flint::FlintBehaviour {
public:
    ActivitySignInLogic() = default;
    ActivitySignInLogic(const ActivitySignInLogic& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivitySignInLogic)

    // The slots in table order (the children of "items"), each with an ItemBox and "Mask",
    // "Finish", "Light"; the claim button "btnGet" with its label "txt".
    std::vector<platform::WeakRef<platform::GameObject>> _items;
    platform::WeakRef<platform::GameObject> _btnGet;

    void Awake() override;
    void OnDestroy() override;

    void InitRewards();
    void OnBtnGetClicked(platform::GameObject* btn);

    // Today's slot of `days`: with today signed, the last of the first run of signed days; else
    // the first day not signed; never past the last slot.
    static std::int32_t GetTodayIndex(std::int32_t bits, bool today, std::int32_t days);

private:
    void Draw(std::int32_t bits);

    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Activities
