// TavernMenuLogic ("TavernMenu"): building 4's function menu, home of the line-up, all-supporter and
// assist panels. The assist tab opens once its unlock flag is set (the third hero with a season
// card, else the first assist); a click on the closed tab shows the first unlock condition. Closing
// the tavern sends the line-up without waiting for the reply.
#pragma once

#include <cstdint>

#include "platform/rx/Disposable.h"
#include "ui/widgets/TabFunctionMenu.h"

namespace platform::ui {
class UiButton;
}

namespace Orvex::Supporters {

class AllSupporterMenu;
class AssistTeamMenu;
class SupporterTeamMenu;

class TavernMenuLogic : public UI::TabFunctionMenu {
public:
    static constexpr std::int32_t kAssistGuide = 2180;

    TavernMenuLogic() = default;
    TavernMenuLogic(const TavernMenuLogic& other) : UI::TabFunctionMenu(other) {}
    PLATFORM_CLONABLE(TavernMenuLogic)

    // Found by name under the menu ("TabSupportHero", "TabHero", "TeamPanel", "AllSupporterPanel",
    // "AssistPanel"); the two guide targets are set by the panels.
    platform::WeakRef<platform::ui::UiButton> TabSupportHero;
    platform::WeakRef<platform::ui::UiButton> TabHero;
    platform::WeakRef<SupporterTeamMenu> _teamMenu;
    platform::WeakRef<AllSupporterMenu> _supporter;
    platform::WeakRef<AssistTeamMenu> _assist;
    platform::WeakRef<platform::ui::UiButton> btnTeamMember1;
    platform::WeakRef<platform::ui::UiButton> Hero1;

    AllSupporterMenu* SupporterMenu() const { return _supporter.Get(); }
    // The list of the open tavern, if one is open.
    static AllSupporterMenu* SupporterList();
    bool CanEvolve(std::uint32_t) const { return false; }
    // The assist tab's flag, chosen at the opening.
    std::int64_t AssistGate() const { return _gate; }
    bool AssistOpen() const;

    using UI::TabFunctionMenu::Init;
    platform::Routine Init() override;
    void onStart() override {}
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;
    using UI::TabFunctionMenu::unpopMe;
    void OnMenuFocusChange(bool isCurrentFocus) override;
    void OnAwake() override;
    void OnDestroy() override;
    void DestroyObject() override;

private:
    void OnAssistTabClick();

    std::int64_t _gate = 0;
    platform::rx::Disposable _unlockObserver;
};

}  // namespace Orvex::Supporters
