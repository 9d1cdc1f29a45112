// ActivityMonthCardLogic: the month-card page of the activity hub: the two cards' cut-off dates,
// the buy buttons (month card beside the free one until it is taken, then centred; season card)
// and the free month card. Its buttons act by the names their objects carry. The card results
// refresh the page that is alive.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Charge {

class ActivityMonthCardLogic : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t CutOffText = 10921;  // "【持续至{0}】"

    ActivityMonthCardLogic() = default;
    ActivityMonthCardLogic(const ActivityMonthCardLogic& other);
    PLATFORM_CLONABLE(ActivityMonthCardLogic)
    ~ActivityMonthCardLogic() override;

    std::string _timeFormat = "yyyy-MM-dd";
    platform::ui::ChildRef<platform::ui::UiLabel> _monthCardCutOff;
    platform::ui::ChildRef<platform::ui::UiLabel> _seasonCardCutOff;
    platform::ui::ChildRef<platform::GameObject> _btnBuyMonth;
    platform::ui::ChildRef<platform::GameObject> _btnBuyMonthCenter;
    platform::ui::ChildRef<platform::GameObject> _btnOneDay;
    platform::ui::ChildRef<platform::GameObject> _btnBuyPermanent;

    void Start() override;
    void OnBtnClick(platform::GameObject* btn);
    void SetCutOffDate();
    void OnMonthCardSuccess();
    void OnPermanentCardSuccess();

    // The page alive in the scene, if any.
    static ActivityMonthCardLogic* Current();
};

}  // namespace Orvex::Charge
