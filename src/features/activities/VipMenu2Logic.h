// VipMenu2Logic ("VipMenu2"): one gift a day over ten days. It shows today's amounts and the next
// day's, and claims today's gift once; the server keeps the days claimed and today's claim bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Activities {

class VipMenu2Logic : public UI::MenuBase {
public:
    static constexpr std::uint32_t kClaimedToday = 0x10;
    static constexpr std::uint32_t kDaysMask = 0x0F;

    VipMenu2Logic() = default;
    VipMenu2Logic(const VipMenu2Logic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(VipMenu2Logic)

    platform::WeakRef<platform::GameObject> _grid;
    platform::WeakRef<platform::GameObject> _grid2;
    platform::WeakRef<platform::GameObject> _itemPref;
    platform::WeakRef<platform::GameObject> _vipPref;
    platform::WeakRef<platform::GameObject> _supporterPref;
    platform::WeakRef<platform::GameObject> _monthCardPref;
    platform::WeakRef<platform::GameObject> _tip_None;
    platform::WeakRef<platform::GameObject> _btnGet;

    // The amount texts of each of the ten days.
    std::vector<std::vector<std::string>> _rewards = DefaultRewards();
    std::int32_t _dayIndex = 0;
    std::int32_t _state = 0;
    bool _isUnpoped = false;

    static std::vector<std::vector<std::string>> DefaultRewards();
    // The day shown as today: the days claimed so far, or the one just claimed once today's bit is
    // set.
    static std::int32_t DayShown(std::uint32_t tenDay);

    void OnAwake() override;
    platform::Routine Init() override;
    void onStart() override;
    void InitReward();
    void UpdateBtn(std::int32_t);
    void OnBtnClick(platform::GameObject* btn) override;
    using UI::MenuBase::unpopMe;
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;
    platform::Routine WaitUnpop();

private:
    void FindWidgets();
    void FillDay(std::int32_t day, platform::GameObject* grid);
};

}  // namespace Orvex::Activities
