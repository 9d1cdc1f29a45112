// The fixture of the pop-up tests: the menu framework's engine, root and managers, the pop-up
// templates, a few item, price and idle-gold rows, and the player's state and seams reset after.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "../menu/MenuFixture.h"
#include "data/core/ItemTable.h"
#include "data/shop/PriceTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "support/TableRows.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::UI::test {

// Sets up what the pop-up tests share: a small set of table rows, a player at level 1 and floor 1,
// and helpers that read labels and click objects by path. The row names and icon names are what
// the tests compare against, so changing one here changes their expected texts. SetUp builds on
// the menu fixture and then loads the rows; TearDown takes the menus down before it resets the
// seams, the back navigation and the player's data. Tests that need other rows load them on top
// through Tables.
inline constexpr const char* kItemRows = R"({"Contents": {
  "100001": {"Name": "金币", "Ani": "icon_gold", "Type": 1, "Rank": 1},
  "100002": {"Name": "硬币", "Ani": "icon_coin", "Type": 2, "Rank": 2},
  "100003": {"Name": "钻石", "Ani": "icon_diamond", "Type": 3, "Rank": 4},
  "100010": {"Name": "挂机金币", "Ani": "icon_gpm", "Type": 2, "Rank": 2},
  "102100": {"Name": "宝石", "Ani": "gem0", "Type": 12, "Rank": 1},
  "102101": {"Name": "宝石1", "Ani": "gem1", "Type": 12, "Rank": 1},
  "102102": {"Name": "宝石2", "Ani": "gem2", "Type": 12, "Rank": 2},
  "102103": {"Name": "宝石3", "Ani": "gem3", "Type": 12, "Rank": 3},
  "103001": {"Name": "强化石", "Ani": "stone", "Type": 7, "Rank": 2},
  "103002": {"Name": "[ff0000]灵石", "Ani": "spirit", "Type": 7, "Rank": 3},
  "200036": {"Name": "三十六", "Ani": "x36", "Type": 36, "Rank": 1},
  "200037": {"Name": "三十七", "Ani": "x37", "Type": 37, "Rank": 1}
}})";

// A stand-in for the building menu: the building its open was asked for.
class BuildingMenu : public TestMenu {
public:
    // Declaring the copy constructor removes the implicit default one, so both are written out.
    BuildingMenu() = default;
    BuildingMenu(const BuildingMenu&) = default;
    PLATFORM_CLONABLE(BuildingMenu)
    platform::Routine Init(Param param) override {
        // Without a parameter the building is 0. The first entry must hold exactly a
        // std::uint32_t, since any_cast throws for any other type, a plain int included.
        Building = param.empty() ? 0 : std::any_cast<std::uint32_t>(param[0]);
        co_await MenuBase::Init();
    }
    std::uint32_t Building = 0;
};

class PopupFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Reset here as well as in TearDown, so a test starts from known seams whatever ran before
        // it.
        PopupSeams::Reset();
        KZExtensions::ResetBackNavigation();
        PopupMenus::RegisterAll();
        Tables.Load<Config::ItemTable>(kItemRows);
        Tables.Load<Config::PriceTable>(R"({"Contents": {"100010": 0.5, "103001": 2.5}})");
        Tables.LoadSample<Config::ResPerFloorConfigTable>();  // read beside the early table
        SetGoldPerMinute(700);
        Data::UserData::Instance().Level()->SetValue(1);
        Data::UserData::Instance().Floor()->SetValue(1);
    }
    void TearDown() override {
        // The menus go first, while the player's data and the test's seams are still in place for
        // them.
        MenuFixture::TearDown();
        PopupSeams::Reset();
        KZExtensions::ResetBackNavigation();
        Data::UserData::Instance().Clear();
    }

    void SetGoldPerMinute(int gold) {
        // The amount is written as a JSON string, so 700 becomes "Gold": "700". A test may call
        // this again with its own rate.
        Tables.Load<Config::ResEarly30Table>(R"({"Contents": {"1": {"Exp": 1, "Gold": ")" +
                                             std::to_string(gold) + R"(", "BossGold": "1"}}})");
    }
    static void Hold(std::int64_t gold, std::int64_t diamonds) {
        Data::UserData::Instance().Gold()->SetValue(gold);
        Data::UserData::Instance().Diamond()->SetValue(diamonds);
    }
    // The open question dialog of the global group, if any.
    WhetherMenu* Dialog() const { return Global->getMenu<WhetherMenu>(); }
    static std::string TextOf(platform::GameObject* root, const std::string& path) {
        platform::GameObject* go = root ? root->Find(path) : nullptr;
        auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    std::string BarText() const {
        FloatingBarMenu* bar = UIPopMenuManager::Instance().FloatingBar();
        return bar ? TextOf(bar->GetGameObject(), "Content") : "<none>";
    }
    static std::string PathOf(platform::GameObject* go) {
        std::string path = go->Name();
        // Walks up the parents and puts each name in front, giving paths such as "UI Root/Cell".
        // Siblings of the same name get the same path.
        for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        return path;
    }
    static void Click(platform::GameObject* go) { platform::ui::UiDriver::Click(PathOf(go)); }

    TestSupport::TableRows Tables;
};

}  // namespace Orvex::UI::test
