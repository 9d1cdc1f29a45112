// OnlineGiftMenuLogic ("ActivityOnlineGift"): the next gift of the day's online series, its
// countdown from the last gift, and its claim once the wait has passed.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/RegisterReward.pb.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Activities {

class OnlineGiftMenuLogic : public UI::MenuBase {
public:
    static constexpr std::int32_t kClaimFailedTextId = 10234;  // "领取失败"

    OnlineGiftMenuLogic() = default;
    OnlineGiftMenuLogic(const OnlineGiftMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(OnlineGiftMenuLogic)

    platform::WeakRef<platform::GameObject> btnSure;
    platform::WeakRef<platform::GameObject> btnGet;
    std::vector<platform::WeakRef<UI::ItemBox>> OnlineRewardItem;
    platform::WeakRef<platform::GameObject> _countDown;
    platform::WeakRef<platform::GameObject> _canGet;

    // The series' day on the device clock, counted from 05:00 of the registration date.
    static std::int32_t GetOnlineRewardDay();
    // The rewards of entry `time` of day `day`; empty when either is missing.
    static std::vector<Config::ItemInfo> GetOnlineRewardItem(std::int32_t day, std::int32_t time);

    void OnAwake() override;
    platform::Routine Init() override;
    void InitItems();
    void ShowBtn();
    void ReceiveOnlineReward();
    void ShowCoolTime() {}
    void OnDestroy() override;

private:
    void FindWidgets();
    void Tick(std::int32_t waitMinutes);

    std::int32_t _day = 0;
    platform::rx::CompositeDisposable _watches;
    platform::rx::SerialDisposable _timer;
};

}  // namespace Orvex::Activities
