// The tavern's menus built in code: "TavernMenu" with its tab bar and the line-up, all-supporter
// and assist panels, and "SelectTeamMemberMenu" with its card list; laid out for a 720-wide screen.
#include <string>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"
#include "features/gear/supporters/LayoutParts.h"
#include "features/gear/supporters/PlayerBoxInTeam.h"
#include "features/gear/supporters/SelectTeamMemberMenu.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDragDrop.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/FilterMenuLayout.h"
#include "ui/widgets/FilterMenu.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/SorterAndFilter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters {
namespace {

using namespace LayoutParts;
using platform::GameObject;

constexpr std::int32_t kTavernTabs = 2804;

// A list: the sorter and sort button above a scrolling grid of cards made from a hidden template.
// The view runs from under the buttons down `height` points; a cell holds a card with its artifact
// slots and god word below it.
constexpr int kListDepth = 20;
constexpr float kCellHeight = 300;

SortableSupporterMenu* AddList(GameObject* parent, const char* name, int perLine, float height) {
    GameObject* list = Child(parent, name, 0, 0);
    constexpr float top = 95;
    GameObject* view = Child(list, "View", 0, top - height / 2);
    auto* clip = view->AddComponent<platform::ui::UiPanel>();
    clip->SetDepth(kListDepth);
    clip->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    clip->SetBaseClipRegion({0, 0, 160.0f * static_cast<float>(perLine), height});
    auto* scroll = view->AddComponent<platform::ui::UiScrollView>();
    scroll->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
    // The first row's card top at the view's top.
    auto* gridGo = Child(view, "Grid", -(perLine - 1) * 80.0f,
                         height / 2 - SupporterCardLayouts::CardHeight / 2.0f - 10);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(160, kCellHeight);
    grid->SetMaxPerLine(perLine);
    auto* sorter = list->AddComponent<UI::SorterAndFilter>();
    sorter->_targetGrid.Set(grid);
    sorter->_targetScrollView.Set(scroll);
    GameObject* sortGo = list;
    auto* menu = sortGo->AddComponent<SortableSupporterMenu>();
    menu->_sorter.Set(sorter);
    menu->_btnSort.Set(Button(list, "btnSort", "btn_sort", 120, 40, 280, 120));
    menu->_sortLabel.Set(Label(list, "SortLabel", 120, 280, 120));
    // The filter pop-up below the list, so each copy of the list keeps its own.
    sorter->_btnFilter.Set(Button(list, "btnFilter", "btn_filter", 120, 40, 140, 120));
    Label(sorter->_btnFilter.Get(list)->GetGameObject(), "Label", 110, 0, 0)->SetText("筛选");
    using Config::ElementType;
    using Config::SupporterCareer;
    UI::FilterMenuValues values;
    values.Elements = {{ElementType::Fire, "火系"},
                       {ElementType::Water, "水系"},
                       {ElementType::Wood, "木系"},
                       {ElementType::Light, "光系"},
                       {ElementType::Dark, "暗系"}};
    values.Careers = {{SupporterCareer::Warrior, "战士"}, {SupporterCareer::Assassin, "刺客"},
                      {SupporterCareer::Mage, "法师"},    {SupporterCareer::Archer, "射手"},
                      {SupporterCareer::Oracle, "神官"},  {SupporterCareer::General, "将军"}};
    sorter->_filterMenu.Set(UI::BuildFilterMenu(list, values, 60));
    SupporterBoxTavern* card = SupporterCardLayouts::AddTavernCard(list, "CardTemplate");
    card->_canBeEmpty = true;
    card->GetGameObject()->SetActive(false);
    return menu;
}

UI::UITab* AddTab(GameObject* root, const char* name, const char* text, float x, bool active,
                  GameObject* page) {
    // Below the return button, clear of it.
    UI::UITab* tab = Child(root, name, x, 544)->AddComponent<UI::UITab>();
    tab->_groupId = kTavernTabs;
    tab->_active = active;
    tab->TabButton = Button(tab->GetGameObject(), "Button", "tab_bg", 150, 56, 0, 0);
    // The current tab trades its button for the selected look, under the caption and not tappable,
    // so the tab in front is the page shown (the locked tab's tint reads as locked, not current).
    GameObject* selected =
        Sprite(tab->GetGameObject(), "Selected", "tab_selected", 150, 56, 0, 0)->GetGameObject();
    tab->TargetButton = selected->AddComponent<platform::ui::UiButton>();
    tab->ModifyButton = true;
    tab->TabButton->GetGameObject()->SetActive(!active);
    selected->SetActive(active);
    Label(tab->GetGameObject(), "Label", 140, 0, 0, 20)->SetText(text);
    tab->ModifyObject = page != nullptr;
    if (page)
        tab->SetAttachedObject(page);
    return tab;
}

void AddTeamPanel(GameObject* panelGo) {
    auto* panel = panelGo->AddComponent<SupporterTeamMenu>();
    GameObject* hero = Child(panelGo, "PlayerBox", 0, 330);
    auto* box = hero->AddComponent<PlayerBoxInTeam>();
    Sprite(hero, "Back", "player_bg", 600, 200, 0, 0);
    box->Avatar = RefTo(Sprite(hero, "Avatar", "", 120, 120, -220, 0));
    box->Name = RefTo(Label(hero, "Name", 200, -60, 60, 22));
    // Each number after its caption: the promotion rank, the level and the combat power.
    Label(hero, "LevelCaption", 50, -125, 20)->SetText("晋升");
    box->Level = RefTo(Label(hero, "Level", 60, -65, 20));
    Label(hero, "RankCaption", 50, 0, 20)->SetText("等级");
    box->Rank = RefTo(Label(hero, "Rank", 40, 50, 20));
    auto* powerCaption = Label(hero, "CombatPointCaption", 50, -125, -20);
    powerCaption->SetText("战力");
    powerCaption->SetAlignment(platform::ui::TextAlignment::Right);
    box->CombatPoint = RefTo(Label(hero, "CombatPoint", 100, -45, -20));
    box->CombatPoint.Get(hero)->SetAlignment(platform::ui::TextAlignment::Left);
    box->GuildName = RefTo(Label(hero, "GuildName", 200, -60, -60));
    box->_element = RefTo(Sprite(hero, "Element", "None", 40, 40, 80, 60));
    platform::ui::UiTools::AddWidgetCollider(box->_element.Get(hero)->GetGameObject());
    box->_elementName = RefTo(Label(hero, "ElementName", 120, 170, 60));
    box->_elementMax =
        RefTo(Sprite(hero, "ElementMax", "element_max", 30, 30, 120, 60)->GetGameObject());
    box->_elementDescription = RefTo(Label(hero, "ElementDescription", 400, 0, -120, 16));
    box->_btnBox = RefTo(Button(hero, "btnBox", "player_btn", 120, 120, -220, 0));
    for (int i = 0; i < 3; ++i) {
        const std::string name = "CaptainSkill" + std::to_string(i + 1);
        box->_captainSkills.push_back(RefTo(
            Sprite(hero, name.c_str(), "skill_bg", 56, 56, 90 + i * 64.0f, -30)->GetGameObject()));
    }
    panel->_playerBox.Set(box);
    TeamSupporterBox* cards[3];
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "Team" + std::to_string(n);
        TeamSupporterBox* card = SupporterCardLayouts::AddTeamCard(panelGo, name);
        Place(card->GetGameObject(), (n - 2) * 220.0f, 20);
        card->GetGameObject()->AddComponent<DragDropContainer>();
        // The drag item is the card's own button, which takes the finger anywhere on the card (the
        // camera hands a drag to the object it hit, never to its parents): a tap changes the slot's
        // supporter, a drag onto another card swaps the two.
        card->btnArrange.Get(card->GetGameObject())
            ->GetGameObject()
            ->AddComponent<SupporterDragDrop>();
        cards[n - 1] = card;
    }
    panel->_supporter1.Set(cards[0]);
    panel->_supporter2.Set(cards[1]);
    panel->_supporter3.Set(cards[2]);
    GameObject* summary = Child(panelGo, "TeamAttributes", 0, -330);
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 2) * 300.0f - 150.0f;
        const float y = -(i / 2) * 34.0f;
        const std::string des = "Des" + std::to_string(i);
        const std::string num = "Num" + std::to_string(i);
        panel->_teamAttrDes.push_back(RefTo(Label(summary, des.c_str(), 140, x - 50, y)));
        panel->_teamAttrNum.push_back(RefTo(Label(summary, num.c_str(), 100, x + 80, y)));
    }
}

void AddAllPanel(GameObject* panelGo) {
    auto* panel = panelGo->AddComponent<AllSupporterMenu>();
    // The list ends above the sell button.
    SortableSupporterMenu* list = AddList(panelGo, "List", 4, 960);
    Place(list->GetGameObject(), 0, 350);
    panel->_sorter.Set(list);
    panel->_grid.Set(list->GetGameObject()->Find("View/Grid"));
    panel->_allSupporterBoxPrafab.Set(list->GetGameObject()->Find("CardTemplate"));
    panel->_btnSell.Set(Button(panelGo, "btnSell", "btn_sell", 120, 48, 280, -560));
    GameObject* sell = panel->_btnSell.Get(panelGo)->GetGameObject();
    // Over the list's panel: a long list's lower cards reach down to the button.
    sell->AddComponent<platform::ui::UiPanel>()->SetDepth(kListDepth + 1);
    Label(sell, "Label", 110, 0, 0)->SetText("出售");
}

std::vector<PanelRef<UI::AttributeEntry>> AddBlock(
    GameObject* parent, const char* name, float x, float y,
    std::vector<PanelRef<platform::Transform>>& nums) {
    std::vector<PanelRef<UI::AttributeEntry>> rows;
    GameObject* block = Child(parent, name, x, y);
    for (int i = 0; i < 3; ++i) {
        const std::string row = "Row" + std::to_string(i);
        GameObject* go = Child(block, row.c_str(), 0, -i * 28.0f);
        auto* entry = go->AddComponent<UI::AttributeEntry>();
        entry->_des.Set(Label(go, "Des", 100, -40, 0, 16));
        platform::ui::UiLabel* num = Label(go, "Num", 90, 0, 0, 16);
        entry->_num.Set(num);
        nums.push_back(RefTo(num->GetTransform()));
        rows.push_back(RefTo(entry));
    }
    return rows;
}

void AddAssistPanel(GameObject* panelGo) {
    auto* panel = panelGo->AddComponent<AssistTeamMenu>();
    panel->_avatar.Set(Sprite(panelGo, "Avatar", "", 120, 120, -240, 380));
    // Each block of counts stands right of its card, clear of the card's name and painter.
    panel->_attr0 = AddBlock(panelGo, "HeroBlock", -40, 420, panel->_nums);
    SupporterBox* members[3];
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "Member" + std::to_string(n);
        members[n - 1] = SupporterCardLayouts::AddSupporterBox(panelGo, name);
        Place(members[n - 1]->GetGameObject(), -240, 180 - (n - 1) * 270.0f);
    }
    panel->_supporter1.Set(members[0]);
    panel->_supporter2.Set(members[1]);
    panel->_supporter3.Set(members[2]);
    panel->_attr1 = AddBlock(panelGo, "Block1", -40, 220, panel->_nums);
    panel->_attr2 = AddBlock(panelGo, "Block2", -40, -50, panel->_nums);
    panel->_attr3 = AddBlock(panelGo, "Block3", -40, -320, panel->_nums);
    TeamSupporterBox* assists[4];
    for (int k = 0; k < 4; ++k) {
        const std::string name = "Assist" + std::to_string(k);
        assists[k] = SupporterCardLayouts::AddTeamCard(panelGo, name);
        // A card's god word under it stays clear of the next card.
        Place(assists[k]->GetGameObject(), 200, 445 - k * 285.0f);
    }
    panel->_assistSupporter0.Set(assists[0]);
    panel->_assistSupporter1.Set(assists[1]);
    panel->_assistSupporter2.Set(assists[2]);
    panel->_assistSupporter3.Set(assists[3]);
}

void BuildTavern(GameObject& root, TavernMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Back", "tavern_bg", 720, 1280, 0, 0)->GetGameObject());
    Label(&root, "Title", 300, 0, 610, 28)->SetText("酒馆");
    Button(&root, "btnReturn", "btn_return", kReturnSize, kReturnSize, kReturnX, kReturnY);
    GameObject* team = Child(&root, "TeamPanel", 0, -40);
    AddTeamPanel(team);
    GameObject* all = Child(&root, "AllSupporterPanel", 0, -40);
    AddAllPanel(all);
    all->SetActive(false);
    GameObject* assist = Child(&root, "AssistPanel", 0, -40);
    AddAssistPanel(assist);
    assist->SetActive(false);
    AddTab(&root, "TabDescribe", "建筑", -270, false, nullptr);
    AddTab(&root, "TabFunction", "阵容", -90, true, team);
    AddTab(&root, "TabFunction2", "援助", 90, false, assist);
    AddTab(&root, "TabFunction3", "英雄", 270, false, all);
    // Kept for the layout's names; nothing of the menu shows or taps them.
    UI::LayoutParts::Hidden(Button(&root, "TabSupportHero", "", 1, 1, 0, -640)->GetGameObject());
    UI::LayoutParts::Hidden(Button(&root, "TabHero", "", 1, 1, 0, -640)->GetGameObject());
}

void BuildSelection(GameObject& root, SelectTeamMemberMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Back", "select_bg", 720, 1280, 0, 0)->GetGameObject());
    Label(&root, "Title", 300, 0, 610, 28)->SetText("选择英雄");
    Button(&root, "btnReturn", "btn_return", kReturnSize, kReturnSize, kReturnX, kReturnY);
    SortableSupporterMenu* list = AddList(&root, "Sorter", 4, 1120);
    Place(list->GetGameObject(), 0, 420);
}

}  // namespace

void RegisterTavernMenus() {
    ORVEX_MENU("TavernMenu", TavernMenuLogic, BuildTavern);
    ORVEX_MENU("SelectTeamMemberMenu", SelectTeamMemberMenu, BuildSelection);
}

}  // namespace Orvex::Supporters
