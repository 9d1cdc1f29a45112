// DetailDataMenu ("DetailData"): the battle record opened from the settlement screen. Three tabs
// (damage dealt, healing done, damage taken), each with one row for the side's hero and rows for
// the three supporters that dealt the most damage, each value with its share of the side's total;
// in a duel or encounter the opponent's side follows. A row opens a strip with its skills and
// artifact. Each tab is built once per opening from the fight record, which it never changes. The
// return leaves towards the mode's screen. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "battle/results/SettlementType.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Data {

class UserData;
struct BattleInfo;

class DetailDataMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "DetailData";
    static constexpr int ToggleGroup = 35;
    static constexpr int Tabs = 3;
    static constexpr int StripHeight = 100;
    static constexpr std::int32_t TabTexts[Tabs] = {10376, 10377, 10378};

    DetailDataMenu() = default;
    DetailDataMenu(const DetailDataMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(DetailDataMenu)

    using UI::MenuBase::Init;
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    // Its own start in place of the framework's (no click wiring of every collider).
    void Start() override;
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;

    platform::Routine WaitUnpop();
    void BackToTargetMenu();
    void InitRecordLayer();

    // The tab's value of a record.
    static float TabValue(const BattleInfo& info, int tab);
    // The side record of model `side` on `tab` (the rows drawn from it); `opponent` for the second
    // side. Empty (no Id) when the fight record lacks the side.
    GuildFightRecordProto SideRecord(const UserData& side, int tab, bool opponent) const;

    SettlementType MenuType() const { return _menuType; }
    int CurrentTab() const { return _currentTabIndex; }
    bool IsUnpoped() const { return _unPoped; }
    // The rows of a tab, in the order they were made.
    std::vector<platform::GameObject*> Rows(int tab) const;
    // A row's click: its strip opens or closes and the rows below follow.
    void ToggleStrip(platform::GameObject* row);

    std::vector<platform::WeakRef<platform::ui::UiToggle>> tabs;
    platform::WeakRef<platform::GameObject> hero, self, enemy;
    std::vector<platform::WeakRef<platform::GameObject>> sv;
    std::vector<platform::WeakRef<platform::GameObject>> grid;
    platform::WeakRef<platform::ui::UiButton> btnReturn;
    std::shared_ptr<UserData> VsData;

private:
    void OnTabChange();
    void BuildSide(const UserData& side, bool opponent);
    platform::GameObject* NewRecordItem(
        int position, const std::vector<std::pair<std::uint32_t, std::int32_t>>& skills,
        platform::GameObject* templ);
    void FillRow(platform::GameObject* row, const std::string& name, const std::string& icon,
                 float value, float total);
    void LayoutRows(int tab);

    bool _unPoped = true;
    int _currentTabIndex = -1;
    std::map<int, std::vector<int>> _totalHight;
    std::map<int, std::vector<platform::WeakRef<platform::GameObject>>> _rows;
    SettlementType _menuType = static_cast<SettlementType>(0);
};

}  // namespace Orvex::Data
