// ActivityFirstChargeLogic ("FirstCharge"): the one-time reward of the first purchase, a supporter and
// the item rows of the ChargeReward table. Until a purchase its goto button leads to the shop; then
// its claim button claims once and turns grey with "已领取". A login pop-up as well as a page.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SingleAssignmentDisposable.h"
#include "ui/menu/IDailyLoginMenu.h"

namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::Supporters {
class SupporterBoxBase;
}

namespace Orvex::Activities {

class ActivityFirstChargeLogic : public UI::IDailyLoginMenu {
public:
    ActivityFirstChargeLogic() = default;
    ActivityFirstChargeLogic(const ActivityFirstChargeLogic& other) : UI::IDailyLoginMenu(other) {}
    PLATFORM_CLONABLE(ActivityFirstChargeLogic)

    // Found by name when the menu wakes ("rewards" children, "btnGoto", "btnGet", "supporter").
    std::vector<platform::WeakRef<platform::GameObject>> _rewards;
    platform::WeakRef<platform::GameObject> _btnGoto;
    platform::WeakRef<platform::GameObject> _btnGet;
    platform::WeakRef<Supporters::SupporterBoxBase> _supBox;

    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void HideInActivities() override;

    void Subscribe();
    void InitRewards();
    static void ShowSupporterDetail(std::shared_ptr<Data::SupporterData> value);

private:
    void FindWidgets();
    // The claim button shown, the goto button hidden, or the other way round.
    void ShowClaim(bool claim);

    std::shared_ptr<platform::rx::SingleAssignmentDisposable> _dis;
    platform::rx::CompositeDisposable _watches;
    bool _hubPage = false;  // a page of the activity hub, not a pop-up of its own
};

}  // namespace Orvex::Activities
