// "SearchMenu", the treasure-map menu of the battle menu group: two layers behind two tab toggles
// (layer 0 the board, layer 1 the weekly task list), the close button, the mask behind the board
// that cancels a prop selection, the double-reward marker of the activity window, and the card of
// a supporter artifact a tile battle brought (shown once). SearchMenuDailyTask is the task list:
// one row per task table row, sorted by name, so the rows whose reward can be taken come first
// (1000), then those in progress (3000), then the taken ones (5000).
#pragma once

#include <array>
#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
namespace ui {
class UiGrid;
class UiToggle;
}  // namespace ui
}  // namespace platform

namespace Orvex::Data {

class TreasureMapLayer;

class SearchMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SearchMenu";
    static constexpr std::uint32_t Guide = 2110;
    static constexpr std::int32_t TabGroup = 80;

    SearchMenuLogic() = default;
    SearchMenuLogic(const SearchMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(SearchMenuLogic)
    ~SearchMenuLogic() override;

    std::int32_t _tabGroup = TabGroup;

    void onStart() override;

    TreasureMapLayer* Board() const { return _board; }
    platform::ui::UiToggle* TabToggle(int index) const;
    platform::GameObject* Layer(int index) const;
    platform::GameObject* DoubleReward() const;

    // Opens the menu in the battle menu group as the HUD's button does; a build without the
    // group or the menu logs it.
    static void Open();

private:
    void SwitchTab();

    TreasureMapLayer* _board = nullptr;
    platform::rx::CompositeDisposable _subscriptions;
};

class SearchMenuDailyTask final : public Flint::FlintBehaviour {
public:
    static constexpr const char* Ready = "1000";
    static constexpr const char* Running = "3000";
    static constexpr const char* Taken = "5000";

    SearchMenuDailyTask() = default;
    SearchMenuDailyTask(const SearchMenuDailyTask& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SearchMenuDailyTask)

    void InitItems();
    platform::ui::UiGrid* Grid() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool _started = false;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Data
