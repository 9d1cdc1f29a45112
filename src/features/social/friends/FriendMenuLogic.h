// FriendMenuLogic: the friends menu ("FriendMenu"): five tab pages (friends, follows, fans,
// interactions, add), the follow count out of 50, and the player card that a cell's portrait opens.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Friends {

class FriendInfoMenuLogic;
class FriendMenuItem;
class FriendMenuLayer;

class FriendMenuLogic : public UI::MenuBase {
public:
    static constexpr std::int32_t FollowerLimitTotal = 50;  // players one may follow (bit 2 or 4)
    static constexpr std::int32_t GreetingTotal = 8;        // greetings a day
    static constexpr int kTabGroup = 13;

    FriendMenuLogic() = default;
    FriendMenuLogic(const FriendMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(FriendMenuLogic)

    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;
    void OnDestroy() override;

    void ShowTab(platform::ui::UiToggle* toggle);
    // Opens the card for the cell's player, fetching the summary first when it is not cached.
    void OpenCard(FriendMenuItem* cell);

    std::vector<platform::ui::UiToggle*> BtnTabs;  // object names "0" to "4"
    std::vector<FriendMenuLayer*> Layers;          // one per tab, same order
    platform::GameObject* BtnRefresh = nullptr;
    platform::ui::UiLabel* FollowerLimit = nullptr;
    platform::WeakRef<FriendInfoMenuLogic> _friendInfoMenu;  // the menu's own card
    std::int32_t _currentTabIndex = -1;

private:
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Friends
