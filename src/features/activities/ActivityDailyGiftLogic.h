// ActivityDailyGiftLogic ("DailyGiftMenu"): the day's gifts drawn by the server, one a box, bought
// with money through an order; a countdown to the next refresh and the purchases left today.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {
class DailyGiftData;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Activities {

class ActivityDailyGiftLogic : public UI::MenuBase {
public:
    static constexpr std::int32_t STARTTIME = 10;
    static constexpr std::int32_t ENDTIME = 22;
    static constexpr std::int32_t TOTALBUYCOUNT = 6;
    static constexpr std::int32_t kSoldOutTextId = 10298;  // "今日购买次数已用尽"
    static constexpr std::int32_t kPriceTextId = 10936;    // "￥ {0}"

    ActivityDailyGiftLogic() = default;
    ActivityDailyGiftLogic(const ActivityDailyGiftLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ActivityDailyGiftLogic)

    platform::WeakRef<platform::GameObject> _remainningTime;
    platform::WeakRef<platform::GameObject> _remainningBuyCount;
    std::vector<platform::WeakRef<UI::ItemBox>> _rewards;
    std::vector<platform::WeakRef<platform::GameObject>> _btnBuy;
    platform::WeakRef<platform::GameObject> _mask;
    platform::WeakRef<platform::GameObject> _btnReturn;
    std::vector<platform::WeakRef<platform::GameObject>> _costs;

    // The next refresh after `now`: 10:00 before it, every even hour to 22:00, then 10:00 the day
    // after.
    static platform::DateTime NextRefreshTime(platform::DateTime now);
    platform::DateTime GetNextRefreshTime() const;
    // "{h}h:{m}m" (the Japanese edition "{h}時間{m}分") of what is left.
    static std::string LeftText(platform::TimeSpan left);

    void OnAwake() override;
    void onStart() override;
    void InitUI();
    void OnDestroy() override;

private:
    void FindWidgets();
    void Tick();
    void Refresh();
    void WatchRecord();

    platform::DateTime _next;
    const Data::DailyGiftData* _watched = nullptr;
    platform::rx::CompositeDisposable _watches;
    platform::rx::SerialDisposable _timer;
};

}  // namespace Orvex::Activities
