// MissionRewardMenu ("MissionRewardMenu"): settles a finished mission: the party that went, the base
// and the two extra rewards, then the reveal: a bar fills to the party's chance and, when the run
// did better, on to the result after a pause; every full 100 % marks one more reward. Skip shows the
// end at once; collect normally or doubled for coin. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/menu/MenuBase.h"

namespace platform {
template <class T>
class Task;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiProgressBar;
}  // namespace platform::ui
namespace Orvex::Supporters {
class SupporterBoxBase;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Tasks {

class MissionRewardMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "MissionRewardMenu";

    MissionRewardMenu() = default;
    MissionRewardMenu(const MissionRewardMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(MissionRewardMenu)

    using UI::MenuBase::Init;
    platform::Routine Init(Param param) override;
    void OnAwake() override;

    void ShowReward();
    platform::Routine ShowRewardCoroutine();
    std::int32_t GetActualChance() const;
    platform::Routine Lerp(float start, float end, float time);
    void Show(float now);
    void Skip();
    void GetNormalReward(platform::GameObject* btn);
    platform::Routine TryGetDoubleReward(platform::GameObject* go);
    void DoubleReward();
    // Not one of the menu's coroutines, which a skip stops: the collection hears its reply.
    platform::Task<void> Collect(std::int32_t costType);

    // Parts, found by name.
    std::vector<UI::ItemBox*> ExtraRewardsBox;
    std::vector<Supporters::SupporterBoxBase*> Supporter;
    platform::ui::UiButton* btnConfirm = nullptr;
    platform::ui::UiButton* btnDouble = nullptr;
    platform::ui::UiButton* Trigger = nullptr;
    platform::ui::UiLabel* _doubleCost = nullptr;
    platform::ui::UiLabel* _progressLabel = nullptr;
    platform::ui::UiProgressBar* _progressBar = nullptr;
    float _firstLerpTime = 1.0f;
    float _secondLerpTime = 0.5f;
    float _pauseTime = 0.5f;
    std::vector<platform::GameObject*> _rewardGet;
    std::uint32_t _missionId = 0;
    std::int32_t _chance = 0;

protected:
    void OnEnable() override;

private:
    void ShowButtons(bool shown);
    std::int32_t _cost = 0;
};

}  // namespace Orvex::Tasks
