// ActivityMonthCardLogic: the month-card page of the activity hub: the two cards' cut-off dates,
// the buy buttons (month card beside the free one until it is taken, then centred; season card)
// and the free month card. Its buttons act by the names their objects carry. The card results
// refresh the page that is alive and play its card-get animation. The page serves the hub's month
// and season tabs: its layer "0" shows while the month tab is selected, layer "1" otherwise.
#pragma once

#include <string>

#include <array>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {
class UITab;
}

namespace Orvex::Charge {

class PlayMonthCardAnim;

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
    platform::ui::ChildRef<PlayMonthCardAnim> _buyAnimPlayer;
    // Found when the page starts: the hub's month-card tab and the page's children "0" and "1".
    platform::WeakRef<UI::UITab> _monthCardTab;
    std::array<platform::WeakRef<platform::GameObject>, 2> _layers;

    void Start() override;
    void Update() override;
    void OnBtnClick(platform::GameObject* btn);
    void SetCutOffDate();
    void OnMonthCardSuccess();
    void OnPermanentCardSuccess();

    // The page alive in the scene, if any.
    static ActivityMonthCardLogic* Current();

private:
    void RefreshAvatars();
};

}  // namespace Orvex::Charge
