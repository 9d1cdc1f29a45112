// ActivityRaidMenuBase: the page class of a festival menu ("BigActivityMenu" + its ActivityType, the
// name the town's event button of that activity opens). While the festival's window holds it starts
// the raid panel of the raid open now (its tab hidden when none is), the festival shop while one of
// its turns is open, shows the hint of the current information window, plays the festival's story on
// the first visit, and checks all of it every second; once the window ends it shows the closing
// notice once and closes after it. The panels are known only through IActivityRaid and IActivityShop.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/activities/ActivityType.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {
class ActivityShopData;
}
namespace platform::ui {
class UiGrid;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Activities {

class IActivityRaid {
public:
    virtual ~IActivityRaid() = default;
    virtual Config::RaidType RaidType() const = 0;
    // The raid's position in the festival's raid list.
    virtual std::int32_t Index() const = 0;
    virtual void Clear() = 0;
    // Shows and starts the panel for the festival; a started panel ignores it.
    virtual void Init(Config::ActivityType type) = 0;
};

class IActivityShop {
public:
    virtual ~IActivityShop() = default;
    // Shows and starts the panel over the shop record; a started panel ignores it.
    virtual void Init(std::shared_ptr<Data::ActivityShopData> record) = 0;
    virtual void Clear() = 0;
};

class ActivityRaidMenuBase : public UI::MenuBase {
public:
    static constexpr const char* MenuPrefix = "BigActivityMenu";
    // The town's event button of a festival: this prefix + its ActivityType, under "PrefabsForUI/".
    static constexpr const char* ButtonPrefix = "ActivityButton";
    static constexpr std::int32_t kOverText = 10926;  // "活动已结束"

    ActivityRaidMenuBase() = default;
    ActivityRaidMenuBase(const ActivityRaidMenuBase& other)
        : UI::MenuBase(other), _activityType(other._activityType) {}
    PLATFORM_CLONABLE(ActivityRaidMenuBase)

    void OnAwake() override;
    using UI::MenuBase::Init;
    platform::Routine Init() override;
    using UI::MenuBase::unpopMe;
    void unpopMe(bool cached) override;
    void OnDestroy() override;

    virtual void ShowShop();
    virtual void ShowRaid();

    // Adds the raid pages (IActivityRaid components) to a festival menu's template; installed by
    // the raid pages' folder, nothing without it.
    using RaidPagesLayout = std::function<void(platform::GameObject& menuRoot)>;
    static RaidPagesLayout& RaidPages();

    // Template parts, found by name when the menu is created.
    platform::ui::UiGrid* _tabGrid = nullptr;
    UI::UITab* _tabStory = nullptr;
    UI::UITab* _tabRaid = nullptr;
    UI::UITab* _tabShop = nullptr;
    Config::ActivityType _activityType = Config::ActivityType::Peachblossom;
    platform::GameObject* _btnReturn = nullptr;
    std::vector<platform::GameObject*> _hints;
    std::vector<IActivityRaid*> _raidBehaviours;
    IActivityShop* _shop = nullptr;
    bool HintPoped() const { return _hintPoped; }

private:
    void PopOutOfDateHint();
    bool WindowHolds() const;

    bool _hintPoped = false;
    platform::rx::Disposable _timer;
};

}  // namespace Orvex::Activities
