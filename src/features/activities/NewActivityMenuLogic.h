// NewActivityMenuLogic: the activity hub ("NewActivityMenu", "NewActivityMenu1", "NewActivityMenu2",
// entry index 1 to 3). Each opening builds the tab column afresh from the player's activity records
// and the template's fixed tabs; each showing selects the default tab or the first shown one a frame
// later. Configured-activity tabs light their dot from their steps; the server's hide list (sent at
// login) hides tabs in every hub. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Event.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "state/records/ActivityData.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Message {
class LoginMsg;
}
namespace platform::ui {
class UiGrid;
class UiSprite;
class UiWidget;
}  // namespace platform::ui
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Activities {

class NewActivityMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* ACTIVITYTOHIDEKEY = "ActivityToHide";
    static constexpr std::int32_t kTabGroup = 35102;  // the hub's tabs, one hub open at a time

    NewActivityMenuLogic() = default;
    NewActivityMenuLogic(const NewActivityMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(NewActivityMenuLogic)

    // The hide list, shared by every hub: rebuilt from every login reply, a failed one too.
    static void SetActivityToHide(const Message::LoginMsg& msg);
    static void SetActivityToHide(std::string_view value, bool present);
    static const std::vector<std::string>& ActivityToHide() { return _activityToHide; }
    // Whether the lower-cased name is listed.
    static bool IsHidden(std::string_view name);

    // Wires a configured-activity tab's dot (shown by activating `redPoint`) to the steps of
    // inner activity `activityIndex` of record `activityData` and config row `id`. The returned
    // subscription ends the wiring.
    static platform::rx::Disposable SubscribeActivityTemplateRedPoint(
        std::uint32_t id, std::int32_t activityIndex, const Data::ActivityData::OneActivity& data,
        platform::GameObject* redPoint);

    // Whether a fixed tab whose first child is `name` is over.
    static bool IsActivityExpired(std::string_view name);
    // The current row of the hub's looping summer rows (by EnterOrder): 0 when none matches, none
    // before the first row's start.
    static std::optional<std::uint32_t> SummerLoopKey(std::int32_t entryIndex,
                                                      platform::DateTime now,
                                                      platform::DateTime serverOpen);
    // The hub's entry index from a menu object's name ("NewActivityMenu2" gives 3).
    static std::int32_t EntryIndexOf(std::string name);

    platform::Routine Init() override;
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowMonthCardMenu();
    void ShowSeasonCardMenu();
    void OnBtnReturnClicked(platform::GameObject* go);

    // The tabs in the grid's order (sorted as the hub sorts them).
    std::vector<platform::GameObject*> SortedTabs() const;
    // The tab the hub selected last, or null.
    UI::UITab* SelectedTab() const;

    // Template widgets, found by name when Init runs.
    UI::UITab* monthCardTab = nullptr;
    UI::UITab* seasonCardTab = nullptr;
    platform::ui::UiGrid* _activityGrid = nullptr;
    platform::GameObject* btnReturn = nullptr;
    // The "more tabs below" arrow: shown while the column's last tab lies outside its view.
    platform::GameObject* _btnArrowDown = nullptr;
    std::vector<platform::ui::UiSprite*> _btnIcons;
    UI::UITab* defaultTab = nullptr;
    std::int32_t EntryIndex = 1;

private:
    void FindWidgets();
    void BuildConfiguredTabs();
    void BuildChargeTabs();
    void BuildFixedTabs();
    // The summer tabs of this hub's running rows (the template's tab, then copies) and the loop tab.
    void BuildSummerTabs();
    // One tab per lucky-draw row of this hub that is open now, copied from the "draw" template.
    void BuildDrawTabs();
    // The tab's page object made active, its page (made on the first selection) given the key.
    static void InitKeyedPage(std::uint32_t key, platform::GameObject* page);
    platform::GameObject* AddActivityTab(
        std::uint32_t key, std::uint32_t type, std::uint32_t templ, std::int32_t index,
        const std::shared_ptr<Data::ActivityData::OneActivity>& data, const std::string& icon,
        const std::string& caption);
    bool TabLess(const platform::Transform* x, const platform::Transform* y) const;
    void SelectOnShow();
    // A frame after a sort: the last tab of the sorted column is the one the arrow watches.
    void RememberLastTab();
    void CheckArrow();

    static inline std::vector<std::string> _activityToHide;

    platform::GameObject* _center = nullptr;
    // Raised by the tab ordering; the frame after, the last tab is looked up again.
    mutable bool _isCustomSort = false;
    platform::WeakRef<platform::ui::UiWidget> _lastTab;
    std::map<platform::GameObject*, platform::SubscriptionToken> _tabHandlers;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Activities
