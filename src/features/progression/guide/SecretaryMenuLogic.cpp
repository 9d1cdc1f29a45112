/*
 * Shows advice entries on two tabbed pages, each with its own category tabs and grid. Choosing a
 * page selects its category again, a category reports its order number, and that number picks the
 * rows that Show puts into the page's grid. The entry boxes form one pool shared by both pages:
 * Show refills the existing boxes at once and MakeBoxes adds missing ones, one per frame. Each new
 * Show cancels the token of the previous one, so an older fill cannot add boxes to the newer list.
 * Init has to connect the callbacks before it selects the first category, or that selection would
 * fill nothing.
 */
#include "features/progression/guide/SecretaryMenuLogic.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/progression/SecretaryTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Guide {
namespace {

using Config::SystemUnlockConfigTable;
using platform::GameObject;
using platform::ui::UiTools;

// Entries that jump to one of these two ids also need guild membership, which SetDescription tests
// after the entry's own unlock.
constexpr std::int32_t GuildJump = 151;
constexpr std::int32_t GuildBossJump = 210;
// Tab groups of the menu (global across menus): the page tabs and each page's category tabs.
constexpr std::int32_t PageTabs = 4210;
// A group of its own lets each page remember its selected category while the other page is shown;
// Reselect looks it up by this id.
constexpr std::int32_t BattlePointTabs = 4211;
constexpr std::int32_t ResourceTabs = 4212;

void LogDisplayError(const std::exception& e) {
    Flint::FlintLog::LogError(std::string("SecretaryMenu: ") + e.what(), Flint::FlintLogType::UI);
}

// Both a missing guild object and one whose ID is 0 mean that the player has no guild.
bool InGuild(const Data::UserData& user) {
    const auto& guild = user.GuildData()->Value();
    return guild && guild->ID()->Value() != 0;
}

// ---- The template ----

platform::ui::UiLabel* Label(GameObject* parent, const char* name, int w, int h, float x, float y,
                             int size = 24) {
    auto* label = UiTools::AddWidget<platform::ui::UiLabel>(parent, name);
    label->SetTrueTypeFont(UI::PopupMenus::Font());
    label->SetFontSize(size);
    label->SetDimensions(w, h);
    label->GetTransform()->SetLocalPosition({x, y, 0});
    return label;
}

platform::ui::UiButton* Button(GameObject* parent, const char* name, const char* sprite, int w,
                               int h, float x, float y) {
    auto* look = UiTools::AddWidget<platform::ui::UiSprite>(parent, name);
    look->SetSpriteName(sprite);
    look->SetDimensions(w, h);
    look->GetTransform()->SetLocalPosition({x, y, 0});
    UiTools::AddWidgetCollider(look->GetGameObject());
    return look->GetGameObject()->AddComponent<platform::ui::UiButton>();
}

UI::UITab* Tab(platform::ui::UiButton* button, std::int32_t group, bool active) {
    auto* tab = button->GetGameObject()->AddComponent<UI::UITab>();
    tab->SetGroupId(group);
    tab->TabButton = button;
    // Only the state the tab begins with. Within a group one tab should be given true, as the
    // callers here do.
    tab->_active = active;
    return tab;
}

// Carries a page's parts from BuildPage to BuildSecretaryMenu, which turns them into child
// references. The pointers own nothing and are used only while the template is built.
struct Page {
    platform::ui::UiGrid* Grid;
    std::vector<SecretaryCategoryBox*> Categories;
};

// Each category tab reads what its advice is about; the table holds no names of its own.
Page BuildPage(GameObject* page, std::int32_t group, std::initializer_list<const char*> captions) {
    Page built{nullptr, {}};
    const int categories = static_cast<int>(captions.size());
    for (int i = 0; i < categories; ++i) {
        const std::string name = "Category" + std::to_string(i + 1);
        // The buttons are 150 wide and 155 apart, which leaves a gap of 5. Three captions stand at
        // x = -230, -75 and 80, two at -230 and -75.
        platform::ui::UiButton* button =
            Button(page, name.c_str(), "tab_small", 150, 60, -230.0f + 155.0f * i, 450);
        Label(button->GetGameObject(), "Text", 140, 40, 0, 0)->SetText(captions.begin()[i]);
        // The first category is the page's selection until the player picks another.
        UI::UITab* tab = Tab(button, group, i == 0);
        auto* box = button->GetGameObject()->AddComponent<SecretaryCategoryBox>();
        // Orders count from 1 and go to the table lookup unchanged, so the captions have to be
        // listed in the order of the table's categories.
        box->_order = i + 1;
        box->_tab.Set(tab);
        built.Categories.push_back(box);
    }
    GameObject* view = GameObject::Create("ScrollView", page);
    view->GetTransform()->SetLocalPosition({0, -40, 0});
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 660, 900});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* grid = GameObject::Create("Grid", view);
    // The clip region is 900 high around the view's centre, so its upper edge is at 450. An entry
    // 140 high and centred on the grid's origin at 380 reaches from 310 to 450 and just touches
    // that edge.
    grid->GetTransform()->SetLocalPosition({0, 380, 0});
    built.Grid = grid->AddComponent<platform::ui::UiGrid>();
    built.Grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    // One cell per line turns the horizontal arrangement into a single column. Rows are 160 apart
    // and the entries 140 high, leaving 20 between them.
    built.Grid->SetMaxPerLine(1);
    built.Grid->SetCellSize(640, 160);
    built.Grid->SetPivot(platform::ui::Pivot::Top);
    // Hidden boxes take up no cell. Show relies on this when it switches off the boxes a shorter
    // category does not need.
    built.Grid->SetHideInactive(true);
    return built;
}

void BuildEntry(GameObject* entry) {
    auto* bg = UiTools::AddWidget<platform::ui::UiSprite>(entry, "Bg");
    bg->SetSpriteName("secretary_entry");
    bg->SetDimensions(620, 140);
    auto* box = entry->AddComponent<SecretaryEntryBox>();
    // The references set here are what SetDescription writes through, so a part left out would
    // simply be skipped there.
    box->_title.Set(Label(entry, "Title", 400, 40, -80, 40, 28));
    box->_description.Set(Label(entry, "Description", 420, 80, -70, -20));
    platform::ui::UiButton* go = Button(entry, "BtnGo", "btn2", 140, 64, 220, 0);
    Label(go->GetGameObject(), "Text", 120, 40, 0, 0)->SetText("前往");
    box->_btnGo.Set(go);
}

void BuildSecretaryMenu(GameObject& root, SecretaryMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(100);
    auto* bg = UiTools::AddWidget<platform::ui::UiSprite>(&root, "Bg");
    bg->SetSpriteName("secretary_bg");
    bg->SetDimensions(700, 1240);
    menu._btnReturn.Set(Button(&root, "BtnReturn", "btn_close", 64, 64, 300, 580)->GetGameObject());

    GameObject* battlePoint = GameObject::Create("PageBattlePoint", &root);
    GameObject* resource = GameObject::Create("PageResource", &root);
    platform::ui::UiButton* battlePointButton =
        Button(&root, "TabBattlePoint", "tab_big", 200, 70, -110, 530);
    Label(battlePointButton->GetGameObject(), "Text", 180, 40, 0, 0)->SetText("提升战力");
    platform::ui::UiButton* resourceButton =
        Button(&root, "TabResource", "tab_big", 200, 70, 110, 530);
    Label(resourceButton->GetGameObject(), "Text", 180, 40, 0, 0)->SetText("获取资源");
    UI::UITab* tabBattlePoint = Tab(battlePointButton, PageTabs, true);
    UI::UITab* tabResource = Tab(resourceButton, PageTabs, false);
    for (auto [tab, page] : {std::pair{tabBattlePoint, battlePoint}, {tabResource, resource}}) {
        // With this set, the tab switches its attached page on and off, so the menu itself has no
        // code that shows or hides a page.
        tab->ModifyObject = true;
        tab->SetAttachedObject(page);
    }
    // Matches the resource tab, which starts inactive; otherwise both pages would lie over each
    // other until the first switch.
    resource->SetActive(false);
    menu._tabBattlePoint.Set(tabBattlePoint);
    menu._tabResource.Set(tabResource);

    Page bp = BuildPage(battlePoint, BattlePointTabs, {"成长", "装备", "伙伴"});
    menu._battlePointGrid.Set(bp.Grid);
    menu._battlePointCategories = Flint::ChildRefList<SecretaryCategoryBox>::Of(bp.Categories);
    Page res = BuildPage(resource, ResourceTabs, {"资源", "试炼"});
    menu._resourceGrid.Set(res.Grid);
    menu._resourceCategories = Flint::ChildRefList<SecretaryCategoryBox>::Of(res.Categories);

    GameObject* entry = GameObject::Create("EntryPrefab", &root);
    BuildEntry(entry);
    // The template entry stays hidden and serves only as the source for MakeBoxes, which activates
    // each copy.
    entry->SetActive(false);
    menu._entryPrefab.Set(entry);
}

}  // namespace

// ---- SecretaryCategoryBox ----

SecretaryCategoryBox::SecretaryCategoryBox(const SecretaryCategoryBox& other)
    : Flint::FlintBehaviour(other), _order(other._order) {
    _tab.CopyFrom(other._tab, other.GetGameObject());
}

UI::UITab* SecretaryCategoryBox::Tab() const {
    return _tab.Get(GetGameObject());
}

void SecretaryCategoryBox::Init(std::function<void(std::int32_t)> onSelected) {
    UI::UITab* tab = Tab();
    if (tab == nullptr)
        return;
    platform::WeakRef<SecretaryCategoryBox> self(this);
    tab->OnValueChange.Subscribe([self, onSelected = std::move(onSelected)](bool active) {
        // The event also reports a tab that is switched off, and only the newly active one may
        // pass on its order. The weak reference covers a box destroyed before its tab's event
        // fires.
        if (active && onSelected)
            if (auto* me = self.Get())
                onSelected(me->_order);
    });
}

// Forced, so the tab reports its selection even when it is already active, as the first category
// is from the start.
void SecretaryCategoryBox::Select() {
    if (UI::UITab* tab = Tab())
        tab->SetState(true, true);
}

// ---- SecretaryEntryBox ----

SecretaryEntryBox::SecretaryEntryBox(const SecretaryEntryBox& other)
    : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _title.CopyFrom(other._title, source);
    _description.CopyFrom(other._description, source);
    _btnGo.CopyFrom(other._btnGo, source);
}

platform::ui::UiLabel* SecretaryEntryBox::Title() const {
    return _title.Get(GetGameObject());
}
platform::ui::UiLabel* SecretaryEntryBox::Description() const {
    return _description.Get(GetGameObject());
}
platform::ui::UiButton* SecretaryEntryBox::BtnGo() const {
    return _btnGo.Get(GetGameObject());
}

// Finds out whether the entry is open and which hint explains it if not. A system id takes
// precedence over an unlock id, and an entry with neither is open. Boxes are reused for other
// entries, so title, text and button state are set anew on each call. It throws when a needed
// table or condition is missing; Show and MakeBoxes catch and log that.
void SecretaryEntryBox::SetDescription(const Config::SecretaryEntry& entry) {
    if (auto* title = Title())
        title->SetText(entry.title());
    const Data::UserData& user = Data::UserData::Instance();
    const std::string unlockText = UI::TranslationManager::GetTransResultById(UnlockConditionText);
    bool open = true;
    std::string hint;
    if (entry.system() != 0) {
        const auto systems = SystemUnlockConfigTable::Instance();
        const auto conditions = Config::UnlockConditionsTable::Instance();
        if (!systems || !conditions)
            throw std::logic_error("the unlock tables are not loaded");
        const auto type = SystemUnlockConfigTable::IdToUnlockType(entry.system());
        // Whether a system is open comes from the player's unlocked set, not from testing its
        // conditions here; these serve only for the hint.
        open = SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(), type);
        const auto& pairs = systems->GetUnlockConditions(type);
        // front() on an empty list would be undefined, so this is an error even when the system is
        // already open. The hint names just the first condition when there are several.
        if (pairs.empty())
            throw std::logic_error("system " + std::to_string(entry.system()) +
                                   " has no unlock condition");
        hint = unlockText +
               conditions->GetUnlockDescription(pairs.front().first, pairs.front().second);
    } else if (entry.unlockid() != 0) {
        const auto conditions = Config::UnlockConditionsTable::Instance();
        if (!conditions)
            throw std::logic_error("the unlock condition table UnlockConditions is not loaded");
        // Here the condition itself is tested against the player's current state, as no system
        // flag stands behind the entry.
        open = conditions->CanUnlock(user, entry.unlockid(), entry.param());
        hint = unlockText + conditions->GetUnlockDescription(entry.unlockid(), entry.param());
    }
    // Tested only for an entry that is otherwise open, so a locked one keeps its unlock hint. For
    // jump 151, a player whose system is locked reads the unlock condition; once it is open, the
    // player without a guild reads the text about joining one.
    if (open && (entry.jump() == GuildJump || entry.jump() == GuildBossJump)) {
        open = InGuild(user);
        hint = UI::TranslationManager::GetTransResultById(JoinGuildText);
    }
    if (auto* description = Description())
        description->SetText(open ? entry.des() : hint);
    platform::ui::UiButton* button = BtnGo();
    if (button == nullptr)
        return;
    if (entry.jump() == 0) {
        // No jump means there is nowhere to go, so the button disappears instead of being greyed
        // out.
        button->GetGameObject()->SetActive(false);
        return;
    }
    // Needed for reused boxes: an earlier entry without a jump may have switched this button off.
    button->GetGameObject()->SetActive(true);
    button->SetIsEnabled(open);
    // The number is copied because the click comes later, when the table row behind `entry` need
    // not exist any more.
    const std::int32_t jump = entry.jump();
    button->SetOnClick([jump] { UI::MenuBaseExtensions::ToMenu(jump); });
}

// ---- SecretaryMenuLogic ----

SecretaryMenuLogic::SecretaryMenuLogic(const SecretaryMenuLogic& other) : UI::MenuBase(other) {
    // The box pool and the fill token are not carried over, so a copy starts without boxes and
    // creates its own.
    const GameObject* source = other.GetGameObject();
    _btnReturn.CopyFrom(other._btnReturn, source);
    _entryPrefab.CopyFrom(other._entryPrefab, source);
    _battlePointCategories =
        Flint::ChildRefList<SecretaryCategoryBox>::Copy(other._battlePointCategories, source);
    _resourceCategories =
        Flint::ChildRefList<SecretaryCategoryBox>::Copy(other._resourceCategories, source);
    _battlePointGrid.CopyFrom(other._battlePointGrid, source);
    _resourceGrid.CopyFrom(other._resourceGrid, source);
    _tabBattlePoint.CopyFrom(other._tabBattlePoint, source);
    _tabResource.CopyFrom(other._tabResource, source);
}

std::vector<SecretaryCategoryBox*> SecretaryMenuLogic::BattlePointCategories() const {
    return Flint::ChildRefList<SecretaryCategoryBox>::Live(_battlePointCategories, GetGameObject());
}

std::vector<SecretaryCategoryBox*> SecretaryMenuLogic::ResourceCategories() const {
    return Flint::ChildRefList<SecretaryCategoryBox>::Live(_resourceCategories, GetGameObject());
}

UI::UITab* SecretaryMenuLogic::TabBattlePoint() const {
    return _tabBattlePoint.Get(GetGameObject());
}
UI::UITab* SecretaryMenuLogic::TabResource() const {
    return _tabResource.Get(GetGameObject());
}

void SecretaryMenuLogic::Register() {
    ORVEX_MENU(MenuName, SecretaryMenuLogic, &BuildSecretaryMenu);
}

platform::Routine SecretaryMenuLogic::Init() {
    platform::WeakRef<SecretaryMenuLogic> self(this);
    if (GameObject* back = _btnReturn.Get(GetGameObject())) {
        if (auto* button = back->GetComponent<platform::ui::UiButton>())
            button->SetOnClick([self] {
                if (auto* me = self.Get())
                    me->unpopMe();
            });
    }
    // A tab copied from the template has lost the page it shows: give it this copy's page.
    for (auto [tab, page] : {std::pair{TabBattlePoint(), "PageBattlePoint"},
                             std::pair{TabResource(), "PageResource"}}) {
        // The page is found by name, so these names have to match the ones given in
        // BuildSecretaryMenu.
        if (tab != nullptr)
            tab->SetAttachedObject(GetGameObject()->Find(page));
    }
    if (UI::UITab* tab = TabBattlePoint()) {
        // Switching pages leaves the category tabs as they were, so none of them would report
        // anything. Selecting the category again moves the shared boxes over to this page and
        // fills them.
        tab->OnValueChange.Subscribe([self](bool active) {
            if (auto* me = self.Get(); me && active)
                me->Reselect(me->BattlePointCategories());
        });
    }
    if (UI::UITab* tab = TabResource()) {
        tab->OnValueChange.Subscribe([self](bool active) {
            if (auto* me = self.Get(); me && active)
                me->Reselect(me->ResourceCategories());
        });
    }
    for (SecretaryCategoryBox* box : BattlePointCategories()) {
        box->Init([self](std::int32_t order) {
            if (auto* me = self.Get())
                me->OnBattlePointSelected(order);
        });
    }
    for (SecretaryCategoryBox* box : ResourceCategories()) {
        box->Init([self](std::int32_t order) {
            if (auto* me = self.Get())
                me->OnResourceSelected(order);
        });
    }
    // Comes after the subscriptions above, because this forced selection goes through them to fill
    // the first list. It also precedes the base Init, so the filling is under way before that is
    // awaited.
    if (const auto categories = BattlePointCategories(); !categories.empty())
        categories.front()->Select();
    co_await UI::MenuBase::Init();
}

void SecretaryMenuLogic::Reselect(const std::vector<SecretaryCategoryBox*>& categories) {
    // The first category stands for the whole page, since its tab gives the group id. Without a
    // category or a tab there is nothing to select.
    if (categories.empty() || categories.front()->Tab() == nullptr)
        return;
    // The page's selected tab again, forced; a page whose tabs have not started yet has none
    // registered, and shows its first category.
    if (UI::UITab* current = UI::UITab::GetCurrentTab(categories.front()->Tab()->GroupId()))
        current->SetState(true, true);
    else
        categories.front()->Select();
}

void SecretaryMenuLogic::OnBattlePointSelected(std::int32_t order) {
    const auto table = Config::SecretaryTable::Instance();
    // Without the table the error is logged and the boxes keep what they showed before.
    if (!table) {
        LogDisplayError(std::logic_error("the Secretary table is not loaded"));
        return;
    }
    // A null category or grid is passed on as it is; Show answers it by hiding the boxes.
    Show(table->GetSecretaryCategoryConfig(table->BattlePointSecretary(), order),
         _battlePointGrid.Get(GetGameObject()));
}

void SecretaryMenuLogic::OnResourceSelected(std::int32_t order) {
    const auto table = Config::SecretaryTable::Instance();
    if (!table) {
        LogDisplayError(std::logic_error("the Secretary table is not loaded"));
        return;
    }
    Show(table->GetSecretaryCategoryConfig(table->ResourceSecretary(), order),
         _resourceGrid.Get(GetGameObject()));
}

// Puts the rows of one category into a grid, reusing the boxes that exist. With 6 boxes and 4
// rows, boxes 0 to 3 are filled and 4 and 5 hidden. With 4 boxes and 7 rows, all 4 are filled now
// and MakeBoxes adds rows 4, 5 and 6 over the next frames.
void SecretaryMenuLogic::Show(const Config::SecretaryCategory* cfg, platform::ui::UiGrid* grid) {
    if (_token) {
        // The routine of the previous call holds the same token and stops at its next frame.
        // Without this it would go on adding boxes with rows of the old category.
        _token->Cancelled = true;
        _token.reset();
    }
    // Boxes that have been destroyed are dropped first: the loops below use every remaining one
    // without a test, and a box's index is also its row number.
    std::erase_if(_boxes, [](const auto& box) { return !box; });
    if (cfg == nullptr || grid == nullptr) {
        for (const auto& box : _boxes)
            box->GetGameObject()->SetActive(false);
        return;
    }
    try {
        // The pool may still hang under the other page's grid. All boxes move, the surplus ones
        // too, so that the pool stays together.
        for (const auto& box : _boxes)
            box->GetTransform()->SetParent(grid->GetTransform(), false);
        const std::size_t n = static_cast<std::size_t>(cfg->detail_size());
        for (std::size_t i = n; i < _boxes.size(); ++i)
            _boxes[i]->GetGameObject()->SetActive(false);
        for (std::size_t i = 0; i < n && i < _boxes.size(); ++i) {
            _boxes[i]->GetGameObject()->SetActive(true);
            _boxes[i]->SetDescription(cfg->detail(static_cast<int>(i)));
        }
        // Laid out only after the boxes are switched on or off, because hidden ones are left out
        // of the layout.
        grid->Reposition();
        // Goes back to the top, since the offset from the list shown before could lie beyond the
        // end of a shorter one.
        if (auto* scroll =
                grid->GetGameObject()->GetComponentInParent<platform::ui::UiScrollView>())
            scroll->ResetPosition();
    } catch (const std::exception& e) {
        // After a failed fill no token is made and no routine starts, so the list stays as far as
        // it got until the next selection.
        LogDisplayError(e);
        return;
    }
    // A new token for each call, so cancelling one routine cannot affect the one after it. The
    // routine is started even when the boxes suffice; it then ends at its first test.
    _token = std::make_shared<Token>();
    platform::RoutineRunner::Main().StartCoroutine(
        MakeBoxes(this, Config::SecretaryTable::Instance(), cfg, grid, _token));
}

// Adds one box per frame until the pool has as many as the category has rows, which spreads the
// cost of a long list. `cfg` must not be null, which Show has checked.
platform::Routine SecretaryMenuLogic::MakeBoxes(platform::WeakRef<SecretaryMenuLogic> self,
                                                std::shared_ptr<const Config::SecretaryTable> table,
                                                const Config::SecretaryCategory* cfg,
                                                platform::WeakRef<platform::ui::UiGrid> grid,
                                                std::shared_ptr<Token> token) {
    (void)table;  // keeps the rows `cfg` points into alive
    const std::size_t n = static_cast<std::size_t>(cfg->detail_size());
    for (;;) {
        co_await platform::NextFrame{};
        SecretaryMenuLogic* me = self.Get();
        // Tested again after each frame, as in between the player may have chosen another category
        // or the menu may have been closed. The pool's size decides when the list is complete, so
        // the routine needs no counter of its own.
        if (token->Cancelled || me == nullptr || !grid || me->_boxes.size() >= n)
            co_return;
        GameObject* prefab = me->_entryPrefab.Get(me->GetGameObject());
        if (prefab == nullptr)
            co_return;
        try {
            GameObject* copy = GameObject::Instantiate(prefab, grid->GetGameObject());
            // The template entry is inactive and so is its copy; without this line the grid would
            // leave it out.
            copy->SetActive(true);
            auto* box = copy->GetComponent<SecretaryEntryBox>();
            if (box == nullptr)
                throw std::logic_error("the entry template has no SecretaryEntryBox");
            // Added to the pool before it is filled, so its row is size() - 1: the fifth box gets
            // detail(4). If SetDescription throws, the box is already in the pool and the next
            // Show can reuse it.
            me->_boxes.emplace_back(box);
            box->SetDescription(cfg->detail(static_cast<int>(me->_boxes.size() - 1)));
            // Only the grid is laid out again. The scroll position is left alone, so a list the
            // player is already moving does not jump back with each new entry.
            grid->Reposition();
        } catch (const std::exception& e) {
            LogDisplayError(e);
            // One failing row ends the whole fill, and the rows after it stay out until a category
            // is selected again.
            co_return;
        }
    }
}

}  // namespace Orvex::Guide
