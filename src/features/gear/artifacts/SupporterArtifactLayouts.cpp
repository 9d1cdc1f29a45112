/*
 * Builds the supporter-artifact screens as trees of game objects and stores references to the
 * parts in the fields of the components that drive them; no artifact data is filled in here. Small
 * helpers make the shared pieces: CardParts, Stars and Attributes for the boxes, ArtifactList for
 * the scrolling lists, Frame and Sorter for the menus. ArtifactList calls BuildCell for its hidden
 * template, so the equip, sell and vault lists share one row layout. Install ties the three menu
 * builders to their menu names and fills two hooks of the line-up card, while the vault page and
 * the handbook are built by direct calls.
 */
#include "features/gear/artifacts/SupporterArtifactLayouts.h"

#include <any>
#include <string>
#include <vector>

#include "data/gear/SupporterCareer.h"
#include "features/gear/artifacts/AllSupporterArtifactMenu.h"
#include "features/gear/artifacts/ArtifactHandBook.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/EquipSupporterArtifactMenu.h"
#include "features/gear/artifacts/FilterableSupporterArtifactView.h"
#include "features/gear/artifacts/SellSupporterArtifactMenu.h"
#include "features/gear/artifacts/SupporterArtifactBoxTavern.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/FilterMenuLayout.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/FilterMenu.h"
#include "ui/widgets/SorterAndFilter.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Artifacts::SupporterArtifactLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// Shared by the row background in BuildCell and by the clip window and cell size in ArtifactList,
// so changing it here keeps rows and lists in step. The list adds 10 to the height, giving rows
// 160 apart.
constexpr int kCellWidth = 620;
constexpr int kCellHeight = 150;
// Star and attribute counts fix the length of the reference vectors in the boxes and the detail,
// and their index order follows the order on screen.
constexpr int kStars = 5;
constexpr int kAttributes = 3;
constexpr int kHandBookColumns = 4;
constexpr int kHandBookCell = 150;

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, x, y, size);
}

platform::ui::UiButton* Button(GameObject* parent, const char* name, const char* caption, int w,
                               int h, float x, float y) {
    return UI::LayoutParts::Button(parent, name, caption, "Label", w, h, x, y);
}

// `x` is the position of the first star, not of the row's middle. With the -44 the callers pass,
// the five stars land at -44, -22, 0, 22 and 44, which centres the row on its parent.
std::vector<platform::ui::ChildRef<UiSprite>> Stars(GameObject* parent, float x, float y) {
    std::vector<UiSprite*> stars;
    for (int i = 0; i < kStars; ++i)
        stars.push_back(Sprite(parent, ("Star" + std::to_string(i)).c_str(), "imgStar_2", 20, 20,
                               x + 22.0f * i, y));
    return Flint::ChildRefList<UiSprite>::Of(stars);
}

// Name and value label pairs, one row each; the value close enough to its name to be read as its.
void Attributes(GameObject* parent, float x, float y,
                std::vector<platform::ui::ChildRef<UiLabel>>& des,
                std::vector<platform::ui::ChildRef<UiLabel>>& num) {
    std::vector<UiLabel*> names;
    std::vector<UiLabel*> values;
    for (int i = 0; i < kAttributes; ++i) {
        // Rows go downwards: a start of 120, as in the detail, gives 120, 94 and 68.
        const float row = y - 26.0f * i;
        names.push_back(Label(parent, ("AttrDes" + std::to_string(i)).c_str(), 120, x, row, 16));
        values.push_back(
            Label(parent, ("AttrNum" + std::to_string(i)).c_str(), 80, x + 60, row, 16));
    }
    // Both lists replace what the caller's vectors held. Entry i of one belongs to entry i of the
    // other, so they have to be filled in the same loop order.
    des = Flint::ChildRefList<UiLabel>::Of(names);
    num = Flint::ChildRefList<UiLabel>::Of(values);
}

// The card parts every supporter-artifact box reads, on `root`.
void CardParts(SupporterArtifactBox& box, GameObject* root, int size) {
    box._qualityFrame = Ref(Sprite(root, "QualityFrame", "0_1", size, size, 0, 0));
    box._icon = Ref(Sprite(root, "Icon", "", size - 10, size - 10, 0, 0));
    // Corner parts are placed from half the card's size, so they follow it: for 160 the profession
    // sits at (-68, 68), for 100 at (-38, 38).
    box._profession =
        Ref(Sprite(root, "Profession", "", 24, 24, -size / 2.0f + 12, size / 2.0f - 12));
    // The name hangs 14 below the frame's lower edge, at -94 for a 160 card and -64 for a 100
    // card. Callers that add stars must place them lower than that.
    box._name = Ref(Label(root, "Name", 200, 0, -size / 2.0f - 14, 18));
    box._level = Ref(Label(root, "Level", 60, size / 2.0f - 20, -size / 2.0f + 12, 16));
    box._lostTag =
        Ref(Hidden(Sprite(root, "Lost", "lost_tag", 30, 16, size / 2.0f - 15, size / 2.0f - 8)
                       ->GetGameObject()));
    // Like the lost tag, this starts hidden, so a freshly built card shows neither until its box
    // turns them on.
    box._upgradeSkillEffect = Ref(Hidden(Child(root, "UpgradeEffect")));
}

// Makes one large card, used for both the shown piece and the duplicate to be consumed. CardParts
// is laid out for 160, which puts the name at -94, and the stars go under it at -110.
SupporterArtifactDetailBox* DetailCard(GameObject* parent, const char* name, float x, float y) {
    GameObject* root = Child(parent, name, x, y);
    auto* box = root->AddComponent<SupporterArtifactDetailBox>();
    auto* background = platform::ui::UiTools::AddWidget<platform::ui::Ui2DSprite>(root, "DetailBg");
    background->SetDimensions(220, 220);
    box->_detailBG = Ref(background);
    box->_drawGo = Ref(Child(root, "Draw"));
    CardParts(*box, root, 160);
    box->_stars = Stars(root, -44, -110);
    box->_playSkillUpgradeSound = true;
    return box;
}

void BuildDetailMenu(GameObject& root, SupporterArtifactDetailMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0)->GetGameObject());
    menu._btnClose = Ref(Button(&root, "btnClose", "关闭", 90, 90, 300, 580));
    GameObject* body = Child(&root, "Detail", 0, 0);
    // The detail component sits on the "Detail" child while the menu component sits on the root,
    // and the menu reaches it through `_detail`. The detail's own parts are all built below
    // `body`.
    auto* detail = body->AddComponent<SupporterArtifactDetail>();
    menu._detail = Ref(detail);
    detail->_box = Ref(DetailCard(body, "Box", -150, 380));
    detail->_selectedArtifact = Ref(DetailCard(body, "SelectedArtifact", 150, 380));
    detail->_story = Ref(Label(body, "Story", 600, 0, 200, 18));
    detail->_user = Ref(Sprite(body, "User", "", 60, 60, -260, 260));
    detail->_locked =
        Ref(Hidden(Sprite(body, "Locked", "lock", 40, 40, 260, 260)->GetGameObject()));
    // The locked and unlocked icons share one position, so exactly one should be visible at a
    // time. The template starts in the unlocked state, with the other icon hidden.
    detail->_unlocked = Ref(Sprite(body, "Unlocked", "unlock", 40, 40, 260, 260)->GetGameObject());
    detail->_skill = Ref(Hidden(Child(body, "Skill", -200, 120)));
    Attributes(body, -100, 120, detail->_attrDes, detail->_attrNum);
    // The target stars, the count and the upgrade button are all children of this node, so
    // switching it off removes the whole upgrade panel at once.
    GameObject* upgrade = Child(body, "SkillUpgrade", 0, -150);
    detail->_skillUpgrade = Ref(upgrade);
    detail->_targetStars = Stars(upgrade, -44, 60);
    detail->_artifactCount = Ref(Label(upgrade, "ArtifactCount", 80, 0, 20, 18));
    detail->_btnUpgrade = Ref(Button(upgrade, "btnUpgrade", "升级", 180, 64, 0, -40));
    GameObject* controls = Child(body, "Controls", 0, -400);
    detail->_btnLock = Ref(Button(controls, "btnLock", "锁定", 160, 64, -120, 0));
    detail->_btnUnequip = Ref(Button(controls, "btnUnequip", "卸下", 160, 64, 120, 0));
    // Whole parents are listed rather than single buttons: hiding `controls` takes the lock and
    // take-off buttons with it. `upgrade` is also held as `_skillUpgrade`, so two fields can
    // switch the same node and code touching one has to reckon with the other.
    detail->_hideWhenFirstGain = {Ref(controls), Ref(upgrade)};
    GameObject* built = Hidden(Label(body, "BuildSuccess", 300, 0, 540, 26)->GetGameObject());
    built->GetComponent<UiLabel>()->SetText("打造成功");
    detail->_showWhenBuildSuccess = {Ref(built)};
    auto* grid = Child(body, "Grid", 0, 0)->AddComponent<platform::ui::UiGrid>();
    detail->_grid = Ref(grid);
}

// A recycled list of supporter-artifact cells named "List" under `parent`, its top edge at `top`
// and `height` high, with its cell template and no-item hint.
template <class View>
View* ArtifactList(GameObject* parent, float top, float height, int depth, const char* none) {
    // The list gets a panel of its own, so that its clipping cuts the rows and not the rest of the
    // menu. Callers pass a depth above their frame's: 42 over 40 in the equip menu, 52 over 50 in
    // the sell menu.
    auto* panel = platform::ui::UiTools::AddPanel(parent, "List");
    panel->SetDepth(depth);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The top edge at the panel's origin: lines run down from it.
    panel->SetBaseClipRegion({kCellWidth / 2.0f, -height / 2.0f, kCellWidth, height});
    // Moving the panel left by half the width cancels the clip region's shift to the right, so the
    // window ends up centred. With top 500 and height 1000 the panel is at (-310, 500) and the
    // window reaches from 500 down to -500.
    UI::LayoutParts::Place(panel->GetGameObject(), -kCellWidth / 2.0f, top);
    panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    auto* view = panel->GetGameObject()->AddComponent<View>();
    view->_cellWidth = kCellWidth;
    view->_cellHeight = kCellHeight + 10;
    // The division is cut to whole rows and one is added: a height of 1000 gives 6.25, so 6 + 1 =
    // 7 cells, and 860 gives 5 + 1 = 6. That is enough to fill the window while the list rests at
    // its top.
    view->_initCount = static_cast<int>(height / (kCellHeight + 10)) + 1;
    // Neither the template nor the hint below is assigned to a field of the view, so their names
    // and their place directly under the panel matter. Keep both when rearranging this.
    GameObject* cell = Hidden(Child(panel->GetGameObject(), "CellTemplate"));
    BuildCell(*cell);
    GameObject* hint = Hidden(
        Label(panel->GetGameObject(), "NoItem", 300, kCellWidth / 2.0f, -200, 22)->GetGameObject());
    hint->GetComponent<UiLabel>()->SetText(none);
    return view;
}

// A full-screen menu's panel and background; its return button.
platform::ui::UiButton* Frame(GameObject& root, int depth) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(depth);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0)->GetGameObject());
    return Button(&root, "btnReturn", "返回", 90, 90, -300, 580);
}

void BuildEquipMenu(GameObject& root, EquipSupporterArtifactMenu& menu) {
    menu._btnReturn = Ref(Frame(root, 40));
    // The list spans 500 to -500, so this button at -560, 64 high, stays clear of it, as does the
    // return button at 580.
    menu._btnBuild = Ref(Button(&root, "btnBuild", "打造", 160, 64, 0, -560));
    menu._view =
        Ref(ArtifactList<EquipSupporterArtifactView>(&root, 500, 1000, 42, "暂无可装备的神器"));
}

// The sorter of a list page with its filter pop-up: a piece passes by quality, by the career it
// suits and by its slot.
UI::SorterAndFilter* Sorter(GameObject* parent, float x, float y) {
    GameObject* go = Child(parent, "Sorter", x, y);
    auto* sorter = go->AddComponent<UI::SorterAndFilter>();
    sorter->_btnFilter = Ref(Button(go, "btnFilter", "筛选", 120, 56, 0, 0));
    using Config::SupporterCareer;
    // The first value of each pair is the filter key and the second its caption. Careers take
    // their keys from the enum, while qualities and slots are plain numbers that have to match the
    // artifact data.
    UI::FilterMenuValues values;
    values.Qualities = {{1, "白"}, {2, "绿"}, {3, "蓝"}, {4, "紫"}, {5, "橙"}};
    values.Careers = {{SupporterCareer::Warrior, "战士"}, {SupporterCareer::Assassin, "刺客"},
                      {SupporterCareer::Mage, "法师"},    {SupporterCareer::Archer, "射手"},
                      {SupporterCareer::Oracle, "神官"},  {SupporterCareer::General, "将军"}};
    values.Slots = {{1, "1号位"}, {2, "2号位"}, {3, "3号位"}, {4, "4号位"}};
    // Depth 60 puts the pop-up over the lists, whose panels go up to 52. The placement below
    // undoes the sorter's own offset: a sorter at (240, 580) puts its pop-up at (-240, -580),
    // which is the parent's origin.
    UI::FilterMenu* filter = UI::BuildFilterMenu(go, values, 60);
    // The pop-up lies below the sorter, so a copy of the page keeps its own; centred on the screen.
    UI::LayoutParts::Place(filter->GetGameObject(), -x, -y);
    sorter->_filterMenu = Ref(filter);
    return sorter;
}

void BuildSellMenu(GameObject& root, SellSupporterArtifactMenu& menu) {
    menu._btnReturn = Ref(Frame(root, 50));
    menu._btnSubmit = Ref(Button(&root, "btnSubmit", "出售", 160, 64, 240, -560));
    menu._filter = Ref(Sorter(&root, 240, 580));
    // Pointers to the menu's four separate fields let one loop fill them; they are used only
    // within this function.
    std::vector<platform::ui::ChildRef<UiLabel>*> labels{
        &menu._material1Label, &menu._material2Label, &menu._material3Label, &menu._material4Label};
    // Columns are 120 apart, with icons at -300, -180, -60 and 60 and each count 50 to the right.
    // The last count ends near 150, just short of the sell button, whose left edge is at 160.
    // Object names count from 1, like the fields.
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const float x = -300.0f + 120.0f * static_cast<float>(k);
        Sprite(&root, ("Material" + std::to_string(k + 1)).c_str(), "", 40, 40, x, -560);
        *labels[k] = Ref(
            Label(&root, ("MaterialCount" + std::to_string(k + 1)).c_str(), 80, x + 50, -560, 18));
    }
    menu._view =
        Ref(ArtifactList<SellSupporterArtifactView>(&root, 500, 1000, 52, "暂无可出售的神器"));
}

}  // namespace

AllSupporterArtifactMenu* BuildAllSupporterArtifactPage(GameObject& page) {
    auto* menu = page.AddComponent<AllSupporterArtifactMenu>();
    menu->_filter = Ref(Sorter(&page, 240, 420));
    menu->_bagContent = Ref(Label(&page, "BagContent", 160, -240, 420, 22));
    menu->_btnSell = Ref(Button(&page, "btnSell", "出售", 140, 60, 60, 420));
    // Depth 22 keeps this list below the handbook, whose panels use 25 and 30, so the handbook
    // covers it when opened over the page.
    menu->_view =
        Ref(ArtifactList<FilterableSupporterArtifactView>(&page, 370, 860, 22, "暂无支援者神器"));
    return menu;
}

ArtifactHandBookView* BuildHandBook(GameObject& root) {
    // Four columns of 150 make 600, which sets both the clip window and the panel's shift to the
    // left.
    constexpr float width = kHandBookColumns * kHandBookCell;
    GameObject* go = Child(&root, "HandBook", 0, 0);
    // Over the page it opens from: its own panel and a back from below the menu's tabs down.
    go->AddComponent<platform::ui::UiPanel>()->SetDepth(25);
    Sprite(go, "Bg", "panel_bg", 720, 1000, 0, -40);
    auto* view = go->AddComponent<ArtifactHandBookView>();
    view->_coloumLimit = kHandBookColumns;
    view->_cellWidth = kHandBookCell;
    view->_cellHeight = kHandBookCell + 30;
    view->_initCount = 16;
    view->_filter = Ref(Sorter(go, 240, 420));
    view->_btnHide = Ref(Button(go, "btnHide", "返回", 90, 60, -300, 420));
    auto* panel = platform::ui::UiTools::AddPanel(go, "List");
    panel->SetDepth(30);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Same arrangement as in ArtifactList, but with the height written out: -430 is half of 860,
    // so the two must change together.
    panel->SetBaseClipRegion({width / 2.0f, -430, width, 860});
    UI::LayoutParts::Place(panel->GetGameObject(), -width / 2.0f, 370);
    panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    GameObject* cell = Hidden(Child(panel->GetGameObject(), "CellTemplate"));
    auto* bg = cell->AddComponent<UiSprite>();
    // The cell is 140 by 170 in a grid step of 150 by 180, which leaves 10 between neighbours both
    // ways.
    bg->SetDimensions(kHandBookCell - 10, kHandBookCell + 20);
    auto* box = cell->AddComponent<ArtifactHandBookBox>();
    CardParts(*box, cell, kHandBookCell - 40);
    // The button covers the same 110 square as the card, so a tap anywhere on the picture reaches
    // it.
    box->_btnArrange =
        Ref(Button(cell, "btnArrange", "", kHandBookCell - 40, kHandBookCell - 40, 0, 0));
    GameObject* hint = Hidden(
        Label(panel->GetGameObject(), "NoItem", 300, width / 2.0f, -200, 22)->GetGameObject());
    hint->GetComponent<UiLabel>()->SetText("暂无神器");
    // Switched off once everything is in place; the caller has to activate the view's object to
    // show it.
    go->SetActive(false);
    return view;
}

SupporterArtifactBoxTavern* BuildCell(GameObject& root) {
    // The list places a cell by its root widget.
    auto* bg = root.AddComponent<UiSprite>();
    bg->SetSpriteName("row_bg");
    bg->SetDimensions(kCellWidth, kCellHeight);
    auto* box = root.AddComponent<SupporterArtifactBoxTavern>();
    box->_widget = Ref<platform::ui::UiWidget>(bg);
    // All parts that describe a piece go under this node, so a row changes between filled and
    // empty by switching it against "NoArtifact". The template starts as filled.
    GameObject* have = Child(&root, "HaveArtifact");
    box->_haveArtifactGo = Ref(have);
    box->_noArtifactGo = Ref(Hidden(Label(&root, "NoArtifact", 200, 0, 0, 20)->GetGameObject()));
    // The card high in the row, its name under it and the stars under the name.
    GameObject* card = Child(have, "Card", -240, 25);
    // A 100 card at height 25 touches the row's top edge at 75. Its name lands at 25 - 64 = -39
    // and the stars at 25 - 88 = -63, whose lower edge at -73 just stays inside the row's -75. A
    // larger card would not fit.
    CardParts(*box, card, 100);
    box->_stars = Stars(card, -44, -88);
    // The skill node and the no-skill label share one place and both start hidden, so the box has
    // to show one of them.
    box->_skill = Ref(Hidden(Child(have, "Skill", -100, 30)));
    box->_noSkill = Ref(Hidden(Label(have, "NoSkill", 100, -100, 30, 16)->GetGameObject()));
    box->_noSkill.Get(&root)->GetComponent<UiLabel>()->SetText("无技能");
    Attributes(have, -60, 40, box->_attrDes, box->_attrNum);
    box->_inBattleGo = Ref(Hidden(Label(have, "InBattle", 80, 140, 50, 16)->GetGameObject()));
    box->_inBattleGo.Get(&root)->GetComponent<UiLabel>()->SetText("已装备");
    box->_user = Ref(Sprite(have, "User", "", 40, 40, 200, 50));
    box->_currentGo = Ref(
        Hidden(Sprite(have, "Current", "select", kCellWidth, kCellHeight, 0, 0)->GetGameObject()));
    box->_selectedGo = Ref(Hidden(Child(have, "Selected")));
    box->_maxGo = Ref(Hidden(Child(have, "Max")));
    // Above the equip button, clear of its top; named as the condition it shows, so that a
    // reader of the screen takes it for why the greyed button takes no tap.
    box->_equipLevel = Ref(Hidden(Label(have, "EquipNeed", 140, 200, 2, 16)->GetGameObject())
                               ->GetComponent<UiLabel>());
    // The button's top edge is at -40 + 28 = -12, below the requirement label centred at 2.
    box->_btnArrange = Ref(Button(have, "btnArrange", "装备", 120, 56, 220, -40));
    return box;
}

void Install() {
    ORVEX_MENU(SupporterArtifactDetailMenu::MenuName, SupporterArtifactDetailMenu, BuildDetailMenu);
    ORVEX_MENU(EquipSupporterArtifactMenu::MenuName, EquipSupporterArtifactMenu, BuildEquipMenu);
    ORVEX_MENU(SellSupporterArtifactMenu::MenuName, SellSupporterArtifactMenu, BuildSellMenu);
    // Plain assignments, so a repeated call just sets the same functions again. The request client
    // is looked up when a request is made, not here, so Install may run before one exists; without
    // a client the request is logged and dropped.
    auto& seams = Supporters::SupporterCardSeams::Current();
    seams.RequestEquipSupporterArtifact = [](std::uint32_t supporter, std::uint32_t artifact,
                                             std::uint32_t slot) {
        if (auto* rest = Net::OXRestClient::Instance())
            Artifacts::RequestEquipSupporterArtifact(*rest, supporter, artifact, slot);
        else
            Flint::FlintLog::LogError("EquipSupporterArtifact: no request client",
                                      Flint::FlintLogType::UI);
    };
    seams.EquipSupporterArtifactMenuInit =
        [](UI::MenuBase* menu, std::shared_ptr<Data::SupporterData> supporter, std::uint32_t slot) {
            // A menu of another type, or a null one, fails the cast and is left alone without a
            // log entry.
            if (auto* equip = dynamic_cast<EquipSupporterArtifactMenu*>(menu))
                equip->Init(std::move(supporter), slot);
        };
}

}  // namespace Orvex::Artifacts::SupporterArtifactLayouts
