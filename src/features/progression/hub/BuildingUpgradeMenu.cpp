/*
 * Drives the building page. Init finds the building's record from the parameter, opens the
 * matching function menu, if there is one, and then follows the record's level and expansion
 * count. A change in either redraws through ShowBuildingDetail, which fills the rows and leaves
 * the upgrade block to RefreshUpgradeCondition. A timer of one minute moves the production display
 * and one of a second the upgrade countdown. Collecting, upgrading, finishing and expanding send
 * server requests, whose effects return through the followed record or a refresh callback. Code
 * that runs after a wait holds the page weakly and checks it first.
 */
#include "features/progression/hub/BuildingUpgradeMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "app/AppManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitManager.h"
#include "data/progression/BuildingTable.h"
#include "features/progression/hub/HeldBuilding.h"
#include "ui/widgets/FindPart.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "features/progression/hub/BuildingAttribute.h"
#include "features/progression/hub/HubUnlocks.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Timers.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "platform/base/StringFormat.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/TabFunctionMenu.h"
#include "ui/widgets/UITab.h"
#include "features/progression/hub/BuildingRequests.h"

namespace Orvex::Hub {
namespace {

using Config::BuildingTable;
using Config::ConfigsExtensions;
using Config::SystemUnlockType;
using Data::RedPointCondition;
using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

// The building's name and level: each language orders and marks them its own way.
constexpr std::string_view kTitleFormat = "{0} {1}级";
constexpr std::int32_t kCapacityText = 10695;
constexpr std::int32_t kMaxLevelButtonText = 10696;
constexpr std::int32_t kNoCostText = 10698;
constexpr std::int32_t kUpgradeTimeText = 10795;
constexpr std::int32_t kExpandQuestionText = 10690;
constexpr std::int32_t kNextPlayerCapText = 30017;

// Ties a building to its function menu and red points. `Reward` is empty for a building that has
// nothing to collect.
struct FunctionEntry {
    std::uint32_t Id;
    const char* Menu;
    RedPointCondition Upgrade;
    std::optional<RedPointCondition> Reward;
};

// Only ids 2 to 6 have a function menu; for the others Function returns null and the page opens
// alone.
const FunctionEntry kFunctions[] = {
    {2, "BlessMenu", RedPointCondition::Building_UpgradeSmithy, std::nullopt},
    {3, "CommittalTask", RedPointCondition::Building_UpgradeCastle,
     RedPointCondition::Building_AnyRewardCastle},
    {4, "TavernMenu", RedPointCondition::Building_UpgradeTavern,
     RedPointCondition::Building_AnyRewardTavern},
    {5, "LibraryMenu", RedPointCondition::Building_UpgradeLibrary,
     RedPointCondition::Building_AnyRewardLibrary},
    {6, "VaultMenu", RedPointCondition::Building_UpgradeVault,
     RedPointCondition::Building_AnyRewardVault},
};

// The result points into the static table, so it stays valid and must not be freed.
const FunctionEntry* Function(std::uint32_t id) {
    for (const FunctionEntry& e : kFunctions)
        if (e.Id == id)
            return &e;
    return nullptr;
}

// A default DateTime as start time means that no upgrade is under way; there is no separate flag.
bool Running(const Data::BuildingData& b) {
    return b.StartUpgradeTime() != platform::DateTime();
}

// Falls back to the id in digits when the item table is not loaded.
std::string ItemName(std::uint32_t item) {
    const auto items = Config::ItemTable::Instance();
    if (!items)
        return std::to_string(item);
    return items->GetName(items->GetItemById(item));
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty string would match at every step without
// end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Charges 30 for each started half hour. With 1 h 10 min left, 2 * 1.17 = 2.33 rounds up to 3 and
// costs 90; exactly 1 h costs 60. A negative rest, after the time has run out, is cut to 0.
std::int64_t BuildingPrices::FinishCost(platform::TimeSpan left) {
    const double halfHours = std::ceil(2.0 * left.TotalHours());
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(halfHours) * 30);
}

// Title and multiplied value are chosen together, because each title id belongs to one multiplier:
// 3 for the main castle, 2 for the tavern, and 1 for the rest. The vault is doubled only in
// Japanese.
BuildingPrices::ProductionLine BuildingPrices::Production(std::uint32_t buildingId, float output,
                                                          bool japanese) {
    // Halves go to the even neighbour, as the table's designers read the multiplied values.
    auto times = [output](double factor) {
        // With the default rounding mode, an output of 0.25 doubled is 0.5 and shows as 0, while
        // 0.75 doubled is 1.5 and shows as 2.
        return std::to_string(static_cast<std::int64_t>(std::nearbyint(output * factor)));
    };
    if (buildingId == BuildingTable::MAIN_CASTLE_ID)
        return {10692, times(3)};
    if (buildingId == BuildingTable::TAVERN_ID ||
        (buildingId == BuildingTable::VAULT_ID && japanese))
        return {10693, times(2)};
    std::string value = platform::Format("{0}", output);
    return {10694, value};
}

const char* BuildingUpgradeMenu::FunctionMenuName(std::uint32_t buildingId) {
    const FunctionEntry* e = Function(buildingId);
    return e ? e->Menu : "";
}

// Parts are found by name, so the strings must match those BuildPage gives its objects. Later code
// checks the references before use, because a part may not be found.
void BuildingUpgradeMenu::OnAwake() {
    MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    UI::FindNamedPart(root, Title, "Title");
    UI::FindNamedPart(root, MaxLevelDescription, "MaxLevelDescription");
    UI::FindNamedPart(root, btnUpgradeLabel, "btnUpgradeLabel");
    UI::FindNamedPart(root, NextLevel, "NextLevel");
    UI::FindNamedPart(root, MaxLevelGo, "MaxLevelGo");
    UI::FindNamedPart(root, btnReturn, "btnReturn");
    UI::FindNamedPart(root, btnUpgrade, "btnUpgrade");
    UI::FindNamedPart(root, btnGet, "btnGet");
    UI::FindNamedPart(root, _btnFinish, "_btnFinish");
    UI::FindNamedPart(root, _btnAdd, "_btnAdd");
    UI::FindNamedPart(root, FunctionRedPoint, "FunctionRedPoint");
    UI::FindNamedPart(root, Function2RedPoint, "Function2RedPoint");
    UI::FindNamedPart(root, Function3RedPoint, "Function3RedPoint");
    UI::FindNamedPart(root, DescribeRedPoint, "DescribeRedPoint");
    UI::FindNamedPart(root, UpgradeRedPoint, "UpgradeRedPoint");
    UI::FindNamedPart(root, RewardRedPoint, "RewardRedPoint");
    UI::FindNamedPart(root, TabDescribe, "TabDescribe");
    UI::FindNamedPart(root, TabFunction, "TabFunction");
    UI::FindNamedPart(root, TabFunction2, "TabFunction2");
    UI::FindNamedPart(root, TabFunction3, "TabFunction3");
    UI::FindNamedPart(root, _reward, "_reward");
    UI::FindNamedPart(root, _productCount, "_productCount");
    UI::FindNamedPart(root, _productProgress, "_productProgress");
    UI::FindNamedPart(root, _upgradeCondition, "_upgradeCondition");
    UI::FindNamedPart(root, _upgradeCost, "_upgradeCost");
    UI::FindNamedPart(root, _upgradeTime, "_upgradeTime");
    UI::FindNamedPart(root, _leftUpgradeTime, "_leftUpgradeTime");
    UI::FindNamedPart(root, _upgradeProgress, "_upgradeProgress");
    UI::FindNamedPart(root, _finishCost, "_finishCost");
    UI::FindNamedPart(root, _upgradeConditionGo, "_upgradeConditionGo");
    UI::FindNamedPart(root, _upgradeProgressGo, "_upgradeProgressGo");
    UI::FindNamedPart(root, _productionGo, "_productionGo");
    UI::FindNamedPart(root, _noProductionGo, "_noProductionGo");
    UI::FindNamedPart(root, _functionGo, "_functionGo");
    // The lists get their full size first, since the loop writes into existing slots.
    _currentFunc.assign(kRows, {});
    _nextFunc.assign(kRows, {});
    for (std::size_t i = 0; i < kRows; ++i) {
        UI::FindNamedPart(root, _currentFunc[i], "_currentFunc" + std::to_string(i));
        UI::FindNamedPart(root, _nextFunc[i], "_nextFunc" + std::to_string(i));
    }
}

// Replaces the click handler instead of adding one, so wiring a button again does not make it act
// twice. A missing button is ignored.
void BuildingUpgradeMenu::OnClick(GameObject* button, void (BuildingUpgradeMenu::*action)()) {
    if (!button)
        return;
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    platform::ui::UiEventListener::Get(button)->onClick.Replace([self, action](GameObject*) {
        if (self)
            ((*self.Get()).*action)();
    });
}

void BuildingUpgradeMenu::Run(platform::Routine (BuildingUpgradeMenu::*operation)()) {
    // The page hides while a dialog of its group has the focus, and a hidden object's routines
    // stop; the purchase runs on the process-wide runner and checks the page after each step.
    platform::RoutineRunner::Main().StartCoroutine((this->*operation)());
}

void BuildingUpgradeMenu::SetButtonEnabled(GameObject* button, bool enabled) {
    if (!button)
        return;
    if (auto* b = button->GetComponent<platform::ui::UiButton>())
        b->SetIsEnabled(enabled);
}

// The order matters: the record is needed for everything, the function menu must be linked before
// the first drawing, and the base class's Init comes last.
platform::Routine BuildingUpgradeMenu::Init(Param param) {
    // Read and cleared by OnMenuFocusChange, which treats the first focus change after this point
    // differently.
    _isInit = true;
    // The pointer form of any_cast gives null for a wrong type instead of throwing. Only an exact
    // std::uint32_t is accepted, not an int or the enum.
    const std::uint32_t* id =
        param.empty() ? nullptr : std::any_cast<std::uint32_t>(&param.front());
    if (id)
        _building = FindHeldBuilding(*id);
    // A wrong parameter and an unknown building both log an error and close the page before
    // anything is wired.
    if (!id || !_building) {
        Flint::FlintLog::LogError(
            id ? "BuildingUpgradeMenu: no record of building " + std::to_string(*id)
               : std::string("BuildingUpgradeMenu: the parameter is no building id"));
        unpopMe();
        co_return;
    }
    _buildingId = *id;
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    // The function menu is closed before the page itself. It is looked up at the time of the
    // click, because it is linked only later in Init.
    if (btnReturn)
        platform::ui::UiEventListener::Get(btnReturn.Get())->onClick.Replace([self](GameObject*) {
            if (!self)
                return;
            if (self->_functionMenu)
                self->_functionMenu->unpopMe();
            self->unpopMe();
        });
    // Collect is a plain function and can be called directly; finishing and expanding are
    // coroutines and have to go through Run.
    OnClick(btnGet.Get(), &BuildingUpgradeMenu::Collect);
    if (_btnFinish)
        platform::ui::UiEventListener::Get(_btnFinish.Get())->onClick.Replace([self](GameObject*) {
            if (self)
                self->Run(&BuildingUpgradeMenu::FinishUpgrade);
        });
    if (_btnAdd)
        platform::ui::UiEventListener::Get(_btnAdd.Get())->onClick.Replace([self](GameObject*) {
            if (self)
                self->Run(&BuildingUpgradeMenu::ExpandBag);
        });
    // A tab reports both selection and deselection; only the former leads to an action.
    auto wire = [self](const platform::WeakRef<UI::UITab>& tab,
                       void (BuildingUpgradeMenu::*action)()) {
        if (tab)
            tab->OnValueChange.Subscribe([self, action](bool on) {
                if (on && self)
                    ((*self.Get()).*action)();
            });
    };
    wire(TabFunction, &BuildingUpgradeMenu::TabToFunction);
    wire(TabFunction2, &BuildingUpgradeMenu::TabToFunction2);
    wire(TabFunction3, &BuildingUpgradeMenu::TabToFunction3);
    // Waiting here lets the first ShowBuildingDetail also write its title into the function menu.
    // The page can be closed in the meantime, hence the check that follows.
    co_await PrepareFunctionMenu(_buildingId);
    if (!self)
        co_return;
    // The level stream delivers its current value on subscribing, and that makes the first
    // drawing.
    _building->Level()
        ->Subscribe([self](std::uint32_t level) {
            if (self && self->_building)
                self->ShowBuildingDetail(self->_buildingId, level,
                                         self->_building->ExpandTimes()->Value());
        })
        .AddTo(this);
    // Skips the current value, which the level subscription has just drawn; only later purchases
    // redraw the page from here.
    _building->ExpandTimes()
        ->Skip(1)
        .Subscribe([self](std::int32_t times) {
            if (self && self->_building)
                self->ShowBuildingDetail(self->_buildingId, self->_building->Level()->Value(),
                                         times);
        })
        .AddTo(this);
    co_await MenuBase::Init();
}

// Opens the function menu of the building, links it with this page, and sets up red points and tab
// locks. Returning early leaves a usable page without a function menu.
platform::Routine BuildingUpgradeMenu::PrepareFunctionMenu(std::uint32_t id) {
    const FunctionEntry* entry = Function(id);
    if (!entry)
        co_return;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!global || !main) {
        Flint::FlintLog::LogError("BuildingUpgradeMenu: no menu groups for " +
                                  std::string(entry->Menu));
        co_return;
    }
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    platform::WeakRef<UI::TabFunctionMenu> loaded;
    // `loaded` is captured by reference, which holds because this coroutine waits for the opening
    // to end and so keeps its local variables alive.
    const auto onLoaded = [self, &loaded](UI::TabFunctionMenu* menu) {
        loaded = menu;
        if (self && menu)
            self->Link(*menu);
    };
    co_await global->popMenuAsync<UI::TabFunctionMenu>(entry->Menu, onLoaded);
    if (!self)
        co_return;
    if (!loaded) {
        Flint::FlintLog::LogError("BuildingUpgradeMenu: the function menu " +
                                  std::string(entry->Menu) +
                                  " did not open; the building page shows alone");
    } else {
        // The menu is opened in the global group and then handed to the main-menu group.
        UI::GlobalMenuUIGroupManager::MoveMenuTo(main, loaded.Get());
    }
    // The building's own condition goes in front of those already listed. It is added, not set, so
    // a repeated run would add it again.
    if (UpgradeRedPoint)
        UpgradeRedPoint->conditions.insert(UpgradeRedPoint->conditions.begin(), entry->Upgrade);
    // A building without a reward condition gets the enum's zero value in its place.
    if (RewardRedPoint)
        RewardRedPoint->conditions.insert(RewardRedPoint->conditions.begin(),
                                          entry->Reward.value_or(RedPointCondition{}));
    // One reading of the unlock mask, used only for the smithy; the other buildings below
    // subscribe and follow later unlocks.
    const std::int64_t flags = UserData::Instance().SystemUnlock()->Value();
    // Three ways to treat a tab that is not unlocked: the smithy's third is hidden at opening,
    // those of tavern and library stay visible but gated by LockTab, and the vault's second
    // appears or vanishes with the mask.
    switch (id) {
        case BuildingTable::SMITHY_ID:
            if (!Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, SystemUnlockType::Bless))
                UI::Show(TabFunction3, false);
            break;
        case BuildingTable::TAVERN_ID:
            LockTab(TabFunction2, static_cast<std::int64_t>(SystemUnlockType::FirstAssist));
            break;
        case BuildingTable::LIBRARY_ID:
            LockTab(TabFunction3, static_cast<std::int64_t>(SystemUnlockType::Rune));
            break;
        case BuildingTable::VAULT_ID:
            UserData::Instance()
                .SystemUnlock()
                ->Subscribe([self](std::int64_t mask) {
                    if (!self)
                        return;
                    const bool on =
                        (mask & static_cast<std::int64_t>(SystemUnlockType::SupporterArtifact)) !=
                        0;
                    // The tab exists twice, on this page and on the function menu, and both must
                    // change together.
                    UI::Show(self->TabFunction2, on);
                    if (self->_functionMenu)
                        UI::Show(self->_functionMenu->TabFunction2, on);
                })
                .AddTo(this);
            break;
        default:
            break;
    }
}

// Joins the two menus so that they look like one: the function menu learns of this page and its
// describe tab, and the page takes over captions, tab visibility and red points from the function
// menu.
void BuildingUpgradeMenu::Link(UI::TabFunctionMenu& menu) {
    menu.DescribeMenu = this;
    menu.DescribeMenuTab = TabDescribe;
    _functionMenu = &menu;
    auto caption = [](const platform::WeakRef<UI::UITab>& tab) -> std::string {
        if (!tab)
            return {};
        // The argument includes inactive children, because the tab may still be hidden when its
        // caption is read.
        auto* label = tab->GetGameObject()->GetComponentInChildren<platform::ui::UiLabel>(true);
        return label ? label->Text() : std::string();
    };
    auto setCaption = [](const platform::WeakRef<UI::UITab>& tab, const std::string& text) {
        if (!tab)
            return;
        // The function menu's tab may not have started yet, its caption still the template's.
        if (auto* label = tab->GetGameObject()->GetComponentInChildren<platform::ui::UiLabel>(true))
            label->SetCaption(text);
    };
    setCaption(TabFunction, caption(menu.TabFunction));
    // The second tab is offered exactly when the function menu has one.
    UI::Show(TabFunction2, static_cast<bool>(menu.TabFunction2));
    setCaption(TabFunction2, caption(menu.TabFunction2));
    // The third tab's row says whether it is offered. A tab laid straight on the function menu has
    // no row of its own: the menu itself may be hidden while this one opens over it, so the tab's
    // own flag says it.
    bool third = false;
    if (menu.TabFunction3) {
        // If the tab's parent is a row of its own, the row's flag decides. If the parent is the
        // function menu itself, its flag would only tell whether that menu is shown, so the tab's
        // flag is read.
        const platform::Transform* row = menu.TabFunction3->GetTransform()->Parent();
        if (row != nullptr && row->GetGameObject() == menu.GetGameObject())
            third = menu.TabFunction3->GetGameObject()->ActiveSelf();
        else
            third = row != nullptr && row->GetGameObject()->ActiveSelf();
    }
    UI::Show(TabFunction3, third);
    setCaption(TabFunction3, caption(menu.TabFunction3));
    // The object called is the source and the argument the target: the conditions go from the
    // function menu's helper to this page's.
    auto copy = [](const platform::WeakRef<UI::RedPointHelper>& from,
                   const platform::WeakRef<UI::RedPointHelper>& to) {
        if (from && to)
            from->Copy(*to.Get());
    };
    copy(menu.FunctionRedPoint, FunctionRedPoint);
    copy(menu.Function2RedPoint, Function2RedPoint);
    copy(menu.Function3RedPoint, Function3RedPoint);
    copy(menu.DescribeRedPoint, DescribeRedPoint);
}

// Keeps a tab visible while its system is locked. The subscription only changes the colour; the
// click handler decides separately whether the tab may open.
void BuildingUpgradeMenu::LockTab(const platform::WeakRef<UI::UITab>& tab, std::int64_t flag) {
    if (!tab)
        return;
    // The tab's own click would open the page; the gate decides first.
    tab->ReleaseButton();
    platform::WeakRef<UI::UITab> gated = tab;
    UserData::Instance()
        .SystemUnlock()
        ->Subscribe([gated, flag](std::int64_t mask) {
            if (!gated)
                return;
            const bool open = (mask & flag) != 0;
            if (auto* sprite = gated->GetGameObject()->GetComponent<platform::ui::UiSprite>())
                sprite->SetColor(open ? platform::Color{1, 1, 1, 1} : platform::Color{0, 1, 1, 1});
        })
        .AddTo(this);
    platform::ui::UiEventListener::Get(tab->GetGameObject())
        ->onClick.Replace([gated, flag](GameObject*) {
            if (!gated)
                return;
            // The mask is read at the moment of the click, so a system unlocked while the page is
            // open works at once.
            if ((UserData::Instance().SystemUnlock()->Value() & flag) == 0) {
                // The flag is cast back to the enum here, so callers must pass a single system's
                // bit and not a combination.
                UI::KZExtensions::PopFloatingBar(
                    Config::FirstUnlockDescription(static_cast<SystemUnlockType>(flag)));
                return;
            }
            // A tap on the tab that is already selected does nothing.
            if (!gated->Active())
                gated->SetTabState(true);
        });
}

// The first focus after Init is passed on to the function menu, so the page opens on its function
// tab. From then on the page is visible just while it has the focus.
void BuildingUpgradeMenu::OnMenuFocusChange(bool focused) {
    MenuBase::OnMenuFocusChange(focused);
    if (_isInit) {
        // Cleared even if there is no function menu or the focus was lost; the hand-over is tried
        // only once.
        _isInit = false;
        if (focused && _functionMenu && GroupController) {
            GroupController->setCurrentMenu(_functionMenu.Get());
            return;
        }
    }
    GetGameObject()->SetActive(focused);
}

// The tab methods only forward: the function menu does the switching, and without one they have no
// effect.
void BuildingUpgradeMenu::TabToFunction() {
    if (_functionMenu)
        _functionMenu->TabToFunction();
}
void BuildingUpgradeMenu::TabToFunction2() {
    if (_functionMenu)
        _functionMenu->TabToFunction2();
}
void BuildingUpgradeMenu::TabToFunction3() {
    if (_functionMenu)
        _functionMenu->TabToFunction3();
}
void BuildingUpgradeMenu::TabToDescribe() {
    if (_functionMenu)
        _functionMenu->TabToDescribe();
}

// Fills one set of rows from the table row of `level`. With `current` set it also drives the
// reward cell, the production timer and the block for buildings without production; the next
// level's rows are text only.
void BuildingUpgradeMenu::FillRows(std::vector<platform::WeakRef<BuildingAttribute>>& rows,
                                   std::uint32_t level, bool current) {
    const auto table = BuildingTable::Instance();
    const auto& building = table->GetBuildingConfigByID(_buildingId);
    const auto& row = table->GetOneBuildingConfigByItsLevel(building, level);
    const std::uint32_t item = row.production().item();
    if (current && item != 0) {
        if (_reward)
            _reward->SetDescription(item);
        StartRewardObserver();
    }
    // Counts the slots used, so lines close up: description, production and capacity take slots 0,
    // 1 and 2, and without a description the other two take 0 and 1.
    std::size_t at = 0;
    // The table marks a missing description either by an empty cell or by the word NULL.
    if (!row.des().empty() && row.des() != "NULL") {
        if (at < rows.size() && rows[at])
            rows[at]->ShowDescription(table->GetTranslation(row.des()));
        ++at;
    }
    if (item != 0) {
        const auto line = BuildingPrices::Production(_buildingId, row.production().output(),
                                                     App::AppManager::IsJapanese());
        if (at < rows.size() && rows[at])
            rows[at]->ShowProduction(
                TranslationManager::GetTransResultById(line.TitleId),
                TranslationManager::Format(TranslationManager::GetTermTranslation("{0}x{1}"),
                                           ItemName(item), line.Value));
        ++at;
        // The expansions already bought count for the next level as well, so the two capacities
        // shown can be compared directly.
        const std::int32_t capacity =
            BuildingTable::Capacity(row, _building ? _building->ExpandTimes()->Value() : 0);
        if (at < rows.size() && rows[at])
            rows[at]->ShowProduction(TranslationManager::GetTransResultById(kCapacityText),
                                     std::to_string(capacity));
    } else if (current) {
        // Nothing is produced: the function holder moves up into the production block's place, and
        // a notice is shown instead of the block.
        if (_functionGo && _productionGo)
            _functionGo->GetTransform()->SetLocalPosition(
                _productionGo->GetTransform()->LocalPosition());
        UI::Show(_noProductionGo, true);
        UI::Show(_productionGo, false);
    }
}

// Redraws the whole page for a level. It runs on each level or expansion change, so it must undo
// whatever an earlier run has shown.
void BuildingUpgradeMenu::ShowBuildingDetail(std::uint32_t id, std::uint32_t level,
                                             std::int32_t expandTimes) {
    // The add button stays for 9 expansions and goes with the 10th. The flag makes sure it is
    // hidden only once.
    if (expandTimes > 9 && !_addHidden) {
        _addHidden = true;
        UI::Show(_btnAdd, false);
    }
    const auto table = BuildingTable::Instance();
    const auto& building = table->GetBuildingConfigByID(id);
    const std::string title = TranslationManager::Format(
        TranslationManager::GetTermTranslation(kTitleFormat), table->GetName(building), level);
    UI::SetText(Title, title);
    if (_functionMenu)
        UI::SetText(_functionMenu->Title, title);
    // FillRows shows only the rows it needs, so lines of an earlier level would remain without
    // this reset.
    for (auto* rows : {&_currentFunc, &_nextFunc})
        for (auto& row : *rows)
            UI::Show(row, false);
    FillRows(_currentFunc, level, true);
    if (level < table->GetMaxLevel(building)) {
        FillRows(_nextFunc, level + 1, false);
        UI::Show(MaxLevelGo, false);
        UI::Show(NextLevel, true);
        RefreshUpgradeCondition();
        platform::WeakRef<BuildingUpgradeMenu> self = this;
        // Wired again on each redraw; Replace keeps a single handler.
        if (btnUpgrade)
            platform::ui::UiEventListener::Get(btnUpgrade.Get())
                ->onClick.Replace([self](GameObject*) {
                    if (self)
                        self->Run(&BuildingUpgradeMenu::UpgradeBuilding);
                });
        return;
    }
    // The highest level in the table can lie above what GetMaxLevel currently allows. With 30 in
    // the table and a limit of 25, level 25 gets the text naming the next player level cap, while
    // level 30 gets the building's own closing text.
    std::uint32_t last = 0;
    for (const auto& row : building.building())
        last = std::max(last, row.level());
    if (level < last)
        UI::SetText(
            MaxLevelDescription,
            TranslationManager::Format(TranslationManager::GetTransResultById(kNextPlayerCapText),
                                       Config::SystemLimitManager::GetMaxPlayerLevel() + 1));
    else
        UI::SetText(MaxLevelDescription,
                    Replace(table->GetMaxLevelDescription(building), "\\n", "\n"));
    // At the limit the upgrade button remains as a disabled label, and the blocks for condition,
    // countdown and early finish disappear.
    UI::Show(MaxLevelGo, true);
    UI::SetText(btnUpgradeLabel, TranslationManager::GetTransResultById(kMaxLevelButtonText));
    UI::Show(btnUpgrade, true);
    SetButtonEnabled(btnUpgrade.Get(), false);
    UI::Show(_btnFinish, false);
    UI::Show(NextLevel, false);
    UI::Show(_upgradeConditionGo, false);
    UI::Show(_upgradeProgressGo, false);
}

// Rebuilds the upgrade block from the record: condition, duration, price, and either the offer or
// the countdown. It is called on a redraw and after the replies to upgrade and finish.
void BuildingUpgradeMenu::RefreshUpgradeCondition() {
    // Ends the former price subscription and countdown before the early returns, so that neither
    // goes on writing into the labels.
    _costObservable.SetDisposable(platform::rx::Disposable::Empty());
    _upgradeTimer.SetDisposable(platform::rx::Disposable::Empty());
    if (!_building)
        return;
    const auto table = BuildingTable::Instance();
    const auto& building = table->GetBuildingConfigByID(_buildingId);
    const std::uint32_t level = _building->Level()->Value();
    if (level >= table->GetMaxLevel(building))
        return;
    const auto& next = table->GetOneBuildingConfigByItsLevel(building, level + 1);
    // A level without a condition counts as met.
    bool met = true;
    // Condition id 0 is the tables' "no condition": nothing to meet, nothing to describe.
    if (next.unlock_size() > 0 && next.unlock(0).id() != 0) {
        const auto& condition = next.unlock(0);
        const auto conditions = Config::UnlockConditionsTable::Instance();
        met = conditions->CanUnlock(UserData::Instance(), condition.id(),
                                    Data::UnlockParam(condition.param()));
        const std::string param =
            UI::KZExtensions::Color2String(met ? ColorSufficient : ColorInsufficient) +
            std::to_string(condition.param()) + "[-]";
        // The description takes the coloured parameter in place of the plain number.
        std::string description =
            conditions->GetUnlockDescription(condition.id(), condition.param());
        // For a parameter of 5, the 5 in the description is replaced by the same digit between a
        // colour code and "[-]", which ends the colour. The rest keeps the normal colour set in
        // front.
        description = Replace(description, std::to_string(condition.param()), param);
        UI::SetText(_upgradeCondition, UI::KZExtensions::Color2String(ColorNormal) + description);
    } else {
        UI::SetText(_upgradeCondition, std::string());
    }
    UI::SetText(_upgradeTime,
                TranslationManager::Format(TranslationManager::GetTransResultById(kUpgradeTimeText),
                                           platform::Format("{0}", next.time())));
    // Depends on the condition alone. Missing money does not disable the button; the purchase step
    // deals with it after the press.
    SetButtonEnabled(btnUpgrade.Get(), met);
    // Only the first cost entry counts, and item 0 stands for a free upgrade.
    const std::uint32_t item = next.cost_size() > 0 ? next.cost(0).itemid() : 0;
    if (item != 0) {
        const std::int64_t num = next.cost(0).num();
        platform::WeakRef<BuildingUpgradeMenu> self = this;
        // Follows the player's stock, so the colour changes while the page is open. A stock equal
        // to the price is enough: 300 of 300 is sufficient, 299 is not.
        _costObservable.SetDisposable(UserData::Instance().GetItemCountObservable(item).Subscribe(
            [self, item, num](std::int64_t count) {
                if (!self)
                    return;
                UI::SetText(self->_upgradeCost,
                            platform::Format(
                                "{4}{0} {1}{2}[-]/{3}", ItemName(item),
                                UI::KZExtensions::Color2String(count < num ? self->ColorInsufficient
                                                                           : self->ColorSufficient),
                                UI::MenuBaseExtensions::ToFormattedString(count),
                                UI::MenuBaseExtensions::ToFormattedString(num),
                                UI::KZExtensions::Color2String(self->ColorNormal)));
            }));
    } else {
        UI::SetText(_upgradeCost,
                    TranslationManager::Format(TranslationManager::GetTransResultById(kNoCostText),
                                               UI::KZExtensions::Color2String(ColorNormal)));
    }
    // Offer and countdown exclude each other, so the four parts are switched in opposite pairs.
    const bool running = Running(*_building);
    UI::Show(_upgradeConditionGo, !running);
    UI::Show(btnUpgrade, !running);
    UI::Show(_upgradeProgressGo, running);
    UI::Show(_btnFinish, running);
    if (!running)
        return;
    // Draws at once, because the interval below first fires after a full second.
    ShowLeftTime();
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    _upgradeTimer.SetDisposable(platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
        if (self)
            self->ShowLeftTime();
    }));
}

// The duration stands in the row of the level being built. For 2 hours begun 30 minutes ago,
// 1:30:00 is left, the bar stands at 0.25 and finishing costs ceil(3) * 30 = 90.
void BuildingUpgradeMenu::ShowLeftTime() {
    if (!_building)
        return;
    const auto table = BuildingTable::Instance();
    const auto& next = table->GetOneBuildingConfigByItsLevel(
        table->GetBuildingConfigByID(_buildingId), _building->Level()->Value() + 1);
    const platform::TimeSpan elapsed = Flint::ClientTime::Now() - _building->StartUpgradeTime();
    // Turns negative once the time is over but the record still shows the upgrade as running; the
    // display then stays at 0:00:00 and the price at 0.
    const platform::TimeSpan left = platform::TimeSpan::FromHours(next.time()) - elapsed;
    UI::SetText(_leftUpgradeTime, left.Ticks() < 0
                                      ? std::string("0:00:00")
                                      : UI::MenuBaseExtensions::ToShortTimeString(left));
    // A duration of 0 would divide by zero, and the clamp holds the bar at full after the end.
    if (_upgradeProgress && next.time() > 0)
        _upgradeProgress->SetValue(
            std::clamp(static_cast<float>(elapsed.TotalHours() / next.time()), 0.0f, 1.0f));
    UI::SetText(_finishCost, std::to_string(BuildingPrices::FinishCost(left)));
}

// Shows the current state and starts the minute anew. The new timer takes the old one's place, so
// repeated calls from FillRows and Collect leave only one running.
void BuildingUpgradeMenu::StartRewardObserver() {
    ShowRewardProgress();
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    _rewardTimer.SetDisposable(platform::rx::Interval(60.0).Subscribe([self](std::int64_t) {
        if (self)
            self->ShowRewardProgress();
    }));
}

void BuildingUpgradeMenu::ShowRewardProgress() {
    if (!_building)
        return;
    const auto table = BuildingTable::Instance();
    const auto& building = table->GetBuildingConfigByID(_buildingId);
    // Filled by GetRewardCount, which needs it as an argument; the value is not used here.
    platform::DateTime rewardTime;
    // A negative count is shown as 0 and also disables the collect button.
    const std::int32_t count =
        std::max(0, table->GetRewardCount(building, Flint::ClientTime::Now(),
                                          HeldBuilding(*_building), rewardTime));
    SetButtonEnabled(btnGet.Get(), count > 0);
    // Uses the present level and the expansions bought. A count of 3 with a capacity of 12 shows
    // "3/12" and a bar at 0.25; a capacity of 0 gives an empty bar instead of a division by zero.
    const std::int32_t capacity = BuildingTable::Capacity(
        table->GetOneBuildingConfigByItsLevel(building, _building->Level()->Value()),
        _building->ExpandTimes()->Value());
    UI::SetText(_productCount, platform::Format("{0}/{1}", count, capacity));
    if (_productProgress)
        _productProgress->SetValue(
            capacity > 0 ? std::clamp(static_cast<float>(count) / capacity, 0.0f, 1.0f) : 0.0f);
}

void BuildingUpgradeMenu::Collect() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    // The callback runs whether or not the server accepted, so it only redraws from the record and
    // assumes no success.
    Hub::GetReward(*rest, _buildingId, [self] {
        if (self)
            self->StartRewardObserver();
    });
}

// Reads the price of the next level at the time of the press, lets the purchase step clear it, and
// then sends the request.
platform::Routine BuildingUpgradeMenu::UpgradeBuilding() {
    if (!_building)
        co_return;
    const auto table = BuildingTable::Instance();
    const auto& next = table->GetOneBuildingConfigByItsLevel(
        table->GetBuildingConfigByID(_buildingId), _building->Level()->Value() + 1);
    // The price line names the first cost entry's item; the gate asks for the same item, which the
    // server charges, rather than gold under another item's name.
    const std::uint32_t item = next.cost_size() > 0 ? next.cost(0).itemid() : 0;
    const std::int64_t price = next.cost_size() > 0 ? next.cost(0).num() : 0;
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    // A free upgrade skips the purchase step and uses the client fetched above.
    if (item != 0) {
        platform::Task<Net::OXRestClient*> gate =
            UI::MenuBaseExtensions::Purchase(this, item, price);
        rest = co_await gate;
    }
    // The page may have closed during the purchase, and a null client means that the request must
    // not be sent.
    if (!self || !rest)
        co_return;
    // The page does not subscribe to the start time, so the callback has to switch the block from
    // offer to countdown.
    Hub::RequestUpgradeBuilding(*rest, self->_buildingId, [self] {
        if (self)
            self->RefreshUpgradeCondition();
    });
}

platform::Routine BuildingUpgradeMenu::FinishUpgrade() {
    // Without a running upgrade the start time is the default date, and the rest computed from it
    // would mean nothing.
    if (!_building || !Running(*_building))
        co_return;
    const auto table = BuildingTable::Instance();
    const auto& next = table->GetOneBuildingConfigByItsLevel(
        table->GetBuildingConfigByID(_buildingId), _building->Level()->Value() + 1);
    const platform::TimeSpan left = platform::TimeSpan::FromHours(next.time()) -
                                    (Flint::ClientTime::Now() - _building->StartUpgradeTime());
    // Computed anew with the formula of the countdown, since the label may be up to a second old.
    // Once the time is over the price is 0, and finishing needs no purchase.
    const std::int64_t price = BuildingPrices::FinishCost(left);
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (price > 0) {
        platform::Task<Net::OXRestClient*> gate =
            UI::MenuBaseExtensions::Purchase(this, ConfigsExtensions::COIN_ID, price);
        rest = co_await gate;
    }
    if (!self || !rest)
        co_return;
    Hub::FinishUpgrade(*rest, self->_buildingId, [self] {
        if (self)
            self->RefreshUpgradeCondition();
    });
}

// Asks the price of the next expansion, has the player confirm it, goes through the purchase step
// and sends the request. The page is checked after each wait, as it can close while the dialog is
// open.
platform::Routine BuildingUpgradeMenu::ExpandBag() {
    if (!_building)
        co_return;
    platform::WeakRef<BuildingUpgradeMenu> self = this;
    const std::int32_t times = _building->ExpandTimes()->Value();
    // A pair of item id and amount, filled by the lookup below.
    Config::TicketConfigTable::Cost price{0, 0};
    const auto tickets = Config::TicketConfigTable::Instance();
    // Prices are listed by purchase number, so with 2 expansions bought the third is looked up.
    // Without a table or an entry nothing is offered.
    if (!tickets ||
        !tickets->GetCostByIdAndTimes(UserData::Instance(), Config::TicketType::Building,
                                      static_cast<std::uint32_t>(times + 1), price)) {
        Flint::FlintLog::LogError("BuildingUpgradeMenu: no expansion price for purchase " +
                                  std::to_string(times + 1));
        TabToDescribe();
        co_return;
    }
    const auto table = BuildingTable::Instance();
    const std::string name = table->GetName(table->GetBuildingConfigByID(_buildingId));
    // The last figure is the capacity before this purchase: after 2 expansions (1 + 0.2 * 2) * 100
    // gives 140%. Rounding removes the small error of the floating-point product.
    const std::string question = TranslationManager::Format(
        TranslationManager::GetTransResultById(kExpandQuestionText), price.second,
        ItemName(price.first), name, "20%",
        std::to_string(static_cast<int>(std::lround((1 + 0.2 * times) * 100))) + "%");
    UI::WhetherMenu* dialog =
        GroupController ? GroupController->popMenuImmediate<UI::WhetherMenu>("WhetherMenu", true)
                        : nullptr;
    // Stays false if the dialog could not be opened, so nothing is bought without an answer.
    bool yes = false;
    if (dialog) {
        platform::Task<bool> answer = dialog->ShowSingleBuyAsync(question, price);
        yes = co_await answer;
    }
    if (!self)
        co_return;
    if (yes) {
        platform::Task<Net::OXRestClient*> gate =
            UI::MenuBaseExtensions::Purchase(self.Get(), price.first, price.second);
        Net::OXRestClient* rest = co_await gate;
        // The purchase step is a second wait, so the page is checked once more before its building
        // id is read.
        if (rest && self)
            Hub::ExpandBuilding(*rest, self->_buildingId);
    }
    // Goes back to the describe tab whether the player bought, declined or failed to pay.
    if (self)
        self->TabToDescribe();
}

}  // namespace Orvex::Hub
