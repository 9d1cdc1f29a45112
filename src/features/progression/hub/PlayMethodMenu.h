// The side-mode lists: "PlayMethod", opened from the town's portal, and "PlayMethod2", the guild's
// list. Each entry (its object named by its key) shows its progress and remaining attempts, turns
// grey and names its first unmet unlock condition while its system is locked, and opens the mode's
// menu when clicked, clearing the mode's red point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/progression/SystemUnlockType.h"
#include "platform/engine/Routine.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Hub {

class PlayMethodList : public UI::MenuBase {
public:
    static constexpr const char* PROCESS_COLOR = "[19E0D9]";
    // The entries lie below this path, in display order; their object names are their keys.
    static constexpr const char* Grid = "Sv/Grid";
    static constexpr const char* BtnArrow = "BtnArrow";

    PlayMethodList() = default;
    PlayMethodList(const PlayMethodList& other) = default;

    // System-unlock id of each entry (layout data), parallel to the entries.
    std::vector<std::int64_t> _unlockTypeList;
    std::string GrayShader = "UIGray";
    std::string NormalShader;

    // The flag of entry `index`; MonsterFestival when the list has no id for it.
    Config::SystemUnlockType IndexToType(int index) const;
    void BeNormalIf(bool isunlock, int i);
    void OnBtnClick(platform::GameObject* btn) override;
    // Opens a mode menu in the main-menu group and hides this list (it stays open in its group).
    void OpenMenu(const std::string& menuName);

    const std::vector<platform::GameObject*>& MethodItems() const { return _methodItems; }
    const std::vector<bool>& CanClick() const { return _canClick; }
    platform::ui::UiLabel* EntryLabel(int i, const char* name) const;
    platform::GameObject* EntryChild(int i, const char* name) const;
    int IndexOf(const std::string& key) const;

protected:
    // Entries, names and click flags from the layout's grid; the arrow follows the last entry.
    void CollectEntries();
    virtual void OnReturn();
    virtual void ShowBadge(int i) { (void)i; }
    // How the locked entry asks for its condition's text.
    virtual bool DescribeWithPlaceholder() const = 0;
    // The boss-fight progress and chances of entry i.
    void FillBossFight(int i);
    // Whether the player's guild runs a boss fight; fills entry i when it does.
    bool FillGuildBoss(int i);

    std::vector<platform::GameObject*> _methodItems;
    std::vector<std::string> _methodNameList;
    std::vector<bool> _canClick;

private:
    void UpdateArrow();
};

class PlayMethodMenuLogic final : public PlayMethodList {
public:
    static constexpr const char* MenuName = "PlayMethod";

    PlayMethodMenuLogic() = default;
    PlayMethodMenuLogic(const PlayMethodMenuLogic& other) = default;
    PLATFORM_CLONABLE(PlayMethodMenuLogic)

    platform::Routine Init() override;
    void InitLabels();
    // Scrolls the list to its end, now or at the next activation.
    void MoveToLast();
    void OnEnable() override;

    bool _isMoveToLast = false;

protected:
    void ShowBadge(int i) override;
    bool DescribeWithPlaceholder() const override { return true; }

private:
    platform::Routine MoveToLastRoutine();
    // The labels of entry i by its key; throws what the tables throw.
    void FillEntry(int i);
    void ApplyUnlocks(std::int64_t flags);
    int _testTower = -1;
};

class PlayMethod2Menu final : public PlayMethodList {
public:
    static constexpr const char* MenuName = "PlayMethod2";
    static constexpr int GUILDBOSSFIGHTINDEX = 0;

    PlayMethod2Menu() = default;
    PlayMethod2Menu(const PlayMethod2Menu& other) = default;
    PLATFORM_CLONABLE(PlayMethod2Menu)

    platform::Routine Init() override;
    void InitLabels(const std::vector<bool>& isUnlocked);

protected:
    void OnReturn() override;
    bool DescribeWithPlaceholder() const override { return false; }
};

}  // namespace Orvex::Hub
