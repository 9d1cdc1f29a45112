// The "LibraryMenu" resource laid out in code for a 720-wide screen: the slot page with its three
// slot cells (each a drop container named after its slot), rune row, artifact cell and choice
// window; the learning page's grid of cells; the rune page's paged skill cells, research cells,
// countdown and buttons.
#include "features/hero/HeroFeature.h"

#include <string>

#include "features/hero/AllotSkillBox.h"
#include "features/hero/HeroLayouts.h"
#include "features/hero/HeroRequests.h"
#include "features/hero/LibraryMenuLogic.h"
#include "features/hero/RoleMenuLogic.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillBox.h"
#include "features/hero/SkillLearnBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragDropItem.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/CardSeams.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/MultiPageView.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Hero {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

constexpr int kSlotWidth = 640;
constexpr int kSlotHeight = 170;
// Tall enough for a rune cell's whole column: the related skill over it down to its figures.
constexpr int kRuneRowHeight = 230;
// Lifts the cell to centre its column in the row. FillRuneBox spans about 77 (the related skill at
// 70) down to -137 (the time left at -130); moved up by 25 that is 102 to -112, inside the row's
// 115 either way.
constexpr float kRuneCellY = 25;
// Counts cells, not pages: it is both the line length of the grid and the item count of one page
// of the view, and the two have to agree.
constexpr int kPagesPerView = 4;
// A rune cell's research figures and, before each, its caption.
constexpr float kFigureX = 18;
constexpr float kCaptionX = -36;

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, x, y, size);
}

// A tappable sprite with a button.
platform::ui::UiButton* Tappable(GameObject* parent, const char* name, const char* sprite, int w,
                                 int h, float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go->AddComponent<platform::ui::UiButton>();
}

// The row shared by plain and selectable skill boxes, the choice window's template and, through
// FillLearnBox, the learning and slot cells. The child names matter too: AddSlot finds the level
// and the description again by name.
void FillSkillBox(GameObject* go, SkillBox& box) {
    box.SkillIcon = Ref(Sprite(go, "SkillIcon", "", 90, 90, -250, 0));
    box.SkillName = Ref(Label(go, "SkillName", 300, -40, 40, 22));
    // Wrapped short of the button (or the full-level note in its place) on the right.
    UiLabel* description = Label(go, "SkillDescription", 320, -40, -10, 16);
    // 320 wide and centred on -40, the text runs from -200 to 120; the button, 130 wide at 230,
    // starts at 165.
    description->SetMultiLine(true);
    description->SetMaxLineCount(3);
    box.SkillDescription = Ref(description);
    box.SkillLevel = Ref(Label(go, "SkillLevel", 90, -250, -60, 16));
    box.Button = Ref(Tappable(go, "Button", "btn2", 130, 56, 230, -20));
    // Hidden returns the game object, so the label has to be fetched from it again before it can
    // be referenced.
    box._unlockHint = Ref(Hidden(Label(go, "UnlockHint", 200, 200, 40, 16)->GetGameObject())
                              ->GetComponent<UiLabel>());
    // Shown small, the row keeps its skill's name and level and drops its sentences.
    UI::ReadablePrint::On(go)->Keep({"SkillName", "SkillLevel"});
}

void FillLearnBox(GameObject* go, SkillLearnBox& box) {
    FillSkillBox(go, box);
    // Needs FillSkillBox to have run, since that is what creates the button. The reference is
    // resolved below the cell's own object, which is why Get takes it.
    GameObject* button = box.Button.Get(go)->GetGameObject();
    box.btnLabels = {Ref(Label(button, "Label", 120, 0, 0, 18))};
    // The cost in skill book pages under the upgrade button it pays for (the choose button of a
    // slot sits above it), right after the page's picture as the page count reads.
    box.HideWhenLock = Ref(Child(go, "CanLearn", 230, -64));
    Sprite(box.HideWhenLock.Get(go), "CostIcon", "item_100005", 28, 28, -40, 0);
    box.LearnCost = Ref(Label(box.HideWhenLock.Get(go), "LearnCost", 90, 15, 0, 18));
    box.LearnCost.Get(go)->SetAlignment(platform::ui::TextAlignment::Left);
    box.HideWhenUnlock = Ref(Child(go, "Locked", 230, 30));
    box.UnlockHint = Ref(Label(box.HideWhenUnlock.Get(go), "Hint", 200, 0, 0, 16));
    box.HideWhenFullLevel = Ref(Child(go, "Raisable", 0, 0));
    // Sits at the height of the button and overlaps it, so it starts hidden; a cell should show
    // one or the other.
    box.FullLevelLabel = Ref(Hidden(Label(go, "FullLevel", 190, 215, -20, 16)->GetGameObject())
                                 ->GetComponent<UiLabel>());
    box.RedPoint =
        Ref(Hidden(Sprite(go, "RedPoint", "red_point", 24, 24, 300, 40)->GetGameObject()));
}

// One builder serves the slot page's rune row, the paged template, the research cells and
// AddRuneBox, so a position changed here moves in all of them. The row constants at the top are
// fitted to this column and have to follow it.
void FillRuneBox(GameObject* go, RuneBox& box) {
    // The cell first, so its icon and name draw on it; the name in its foot, under the icon.
    box.Button = Ref(Tappable(go, "Button", "cell_bg", 120, 120, 0, 10));
    // Four units larger than the cell and on the same centre, so a rim of 2 shows on each side.
    box.SelectedFrame =
        Ref(Hidden(Sprite(go, "SelectedFrame", "frame_select", 124, 124, 0, 10)->GetGameObject()));
    box.SkillIcon = Ref(Sprite(go, "SkillIcon", "", 80, 80, 0, 12));
    box.SkillName = Ref(Label(go, "SkillName", 116, 0, -40, 16));
    // Made after the icon and the name so that it covers them when shown.
    box.Mask = Ref(Hidden(Sprite(go, "Mask", "mask", 120, 120, 0, 10)->GetGameObject()));
    GameObject* stars = Child(go, "Stars", 0, -70);
    box.ProgressContainer = Ref(stars);
    // Stars go left to right at -24, 0 and 24; at 20 wide they leave gaps of 4. Index 0 in
    // RuneProgress is the leftmost.
    for (int i = 0; i < 3; ++i)
        box.RuneProgress.push_back(Ref(Sprite(stars, ("Star" + std::to_string(i)).c_str(),
                                              "imgStar_2", 20, 20, -24.0f + 24.0f * i, 0)));
    box.relatedSkillName = Ref(Label(go, "RelatedSkill", 140, 0, 70, 14));
    // Each figure after a caption that says what it counts; the cell shows a caption only while
    // its figure has a text (a skill's cell has no research).
    const auto figure = [go](const char* name, const char* caption, float y) {
        UiLabel* value = Label(go, name, 90, kFigureX, y, 14);
        // The caption is a child of its figure, so its offset is relative to it: -36 - 18 = -54
        // from the figure puts it at -36 in the cell. It also moves and disappears with the
        // figure.
        UiLabel* label = Label(value->GetGameObject(), "Caption", 44, kCaptionX - kFigureX, 0, 14);
        label->SetText(caption);
        Hidden(label->GetGameObject());
        return Ref(value);
    };
    box.cost = figure("Cost", "书页", -90);
    box.researchTime = figure("ResearchTime", "耗时", -110);
    box.leftTime = figure("LeftTime", "剩余", -130);
    // A rune's research state in words over its icon: a researched rune's tap has nothing to do.
    const auto marker = [go](const char* name, const char* text) {
        // The three markers share this one spot and start hidden; two shown together would
        // overprint each other.
        UiLabel* label = Label(go, name, 100, 0, 44, 14);
        label->SetText(text);
        return Ref(Hidden(label->GetGameObject()));
    };
    box.researchingGo = marker("Researching", "研究中");
    box.toResearchGo = marker("NeedResearch", "未研究");
    box.haveGo = marker("Have", "已研究");
    box.UnlockHint = Ref(
        Hidden(Label(go, "UnlockHint", 140, 0, 10, 14)->GetGameObject())->GetComponent<UiLabel>());
    box.RedPoint =
        Ref(Hidden(Sprite(go, "RedPoint", "red_point", 20, 20, 50, 50)->GetGameObject()));
    UI::ReadablePrint::On(go)->Keep({"SkillName"});
}

UI::UITab* Tab(GameObject* root, const char* name, const char* caption, float x, bool active) {
    platform::ui::UiButton* button = Tappable(root, name, "tab", 150, 64, x, 500);
    Label(button->GetGameObject(), "Label", 140, 0, 0, 20)->SetText(caption);
    auto* tab = button->GetGameObject()->AddComponent<UI::UITab>();
    tab->_groupId = LibraryMenuLogic::TabGroup;
    tab->_active = active;
    return tab;
}

AllotSkillBox* AddSlot(GameObject* parent, const char* name) {
    auto* back = Sprite(parent, name, "slot_bg", kSlotWidth, kSlotHeight, 0, 0);
    GameObject* go = back->GetGameObject();
    // The cell itself receives drops, while the part that is dragged is the separate handle below,
    // which carries SkillDragDrop.
    go->AddComponent<platform::ui::UiDragDropContainer>();
    auto* cell = go->AddComponent<AllotSkillBox>();
    FillLearnBox(go, *cell);
    // Centred on the skill icon and 110 wide against its 90, so a drag begun on the icon lands on
    // the handle.
    GameObject* handle = Sprite(go, "DragDrop", "drag_handle", 110, 110, -250, 0)->GetGameObject();
    UiTools::AddWidgetCollider(handle);
    handle->AddComponent<SkillDragDrop>();
    cell->DragDrop = Ref(handle);
    // The level under the handle's foot, not half under it.
    if (GameObject* level = go->Find("SkillLevel"))
        UI::LayoutParts::Place(level, -250, -66);
    // The sentences start right of the handle's edge: a full first line reached under it.
    if (GameObject* description = go->Find("SkillDescription")) {
        // Moves the left edge and keeps the right one: 310 wide at -35 runs from -190 to 120,
        // where 320 at -40 began at -200. The handle ends at -195. Width and position have to
        // change together.
        description->GetComponent<UiLabel>()->SetWidth(310);
        UI::LayoutParts::Place(description, -35, -10);
    }
    cell->HaveSkillGo = Ref(Child(go, "HaveSkill"));
    // The hint is a child of this mask, so showing or hiding the mask takes the hint along.
    cell->NoSkillMask = Ref(Hidden(Child(go, "NoSkill")));
    cell->NoSkillHint = Ref(Label(cell->NoSkillMask.Get(go), "Hint", 300, 0, 0, 20));
    // The rune's mark on the icon's corner, clear of the name a rune lengthens.
    cell->runeMark =
        Ref(Hidden(Sprite(go, "RuneMark", "rune_mark", 30, 30, -212, 50)->GetGameObject()));
    // Shares the area of the plain description and therefore starts hidden; both at once would be
    // unreadable.
    cell->runeDescription =
        Ref(Hidden(Label(go, "RuneDescription", 320, -40, -10, 16)->GetGameObject())
                ->GetComponent<UiLabel>());
    cell->arrow = Ref(Sprite(go, "Arrow", "arrow_down", 30, 20, 0, -70));
    // Fits above the upgrade button: 50 high at 45 it reaches down to 20, while that button, 56
    // high at -20, ends at 8.
    cell->btnSelect = Ref(Tappable(go, "BtnSelect", "btn_change", 90, 50, 230, 45));
    return cell;
}

void BuildAllotPage(GameObject* page, LibraryMenuLogic& menu) {
    // The slots spread over this area, centred on the page, above the artifact's row.
    auto* area = UiTools::AddWidget<platform::ui::UiWidget>(page, "AllotSkill");
    // The three slots take 3 x 170 = 510 of these 680 units, which leaves 170 to spread between
    // them.
    area->SetDimensions(kSlotWidth, 680);
    menu.AllotSkill = Ref(area);
    GameObject* container = Child(page, "AllotSkillContainer", 0, 100);
    // The slots and the rune row are created at 0, 0 and would lie on top of each other; their
    // vertical places are left to this component.
    container->AddComponent<UI::UIJointCenter>()->SetAlign(UI::UIJointCenter::AlignType::Vertical);
    menu.allotSkillContainer = Ref(container);
    menu.Skill1 = Ref(AddSlot(container, "Skill1"));
    menu.Skill2 = Ref(AddSlot(container, "Skill2"));
    menu.Skill3 = Ref(AddSlot(container, "Skill3"));
    auto* rowBack = Sprite(container, "AllotRune", "rune_row_bg", kSlotWidth, kRuneRowHeight, 0, 0);
    auto* row = rowBack->GetGameObject()->AddComponent<RuneDetailRow>();
    // Cells are centred at -240, -80, 80 and 240. With buttons 120 wide the outer edges fall at
    // -300 and 300, inside the row's 320 either way.
    for (int i = 0; i < 4; ++i) {
        GameObject* cellGo = Child(rowBack->GetGameObject(), ("Rune" + std::to_string(i)).c_str(),
                                   -240.0f + 160.0f * i, kRuneCellY);
        auto* cell = cellGo->AddComponent<RuneBox>();
        FillRuneBox(cellGo, *cell);
        row->Runes.push_back(Ref(cell));
    }
    row->RuneDescription = Ref(Label(rowBack->GetGameObject(), "Description", 600, 0, -60, 16));
    // The row shares the slots' container but starts switched off, so the page opens with the
    // three slots alone.
    rowBack->GetGameObject()->SetActive(false);
    menu.AllotRune = Ref(row);
    // A 1 by 1 button on the lower edge of the 1280 high layout: it gives the menu's reference a
    // real button but takes practically no room or taps. The change buttons a player sees are the
    // BtnSelect of the slots.
    menu.btnSelect = Ref(Tappable(page, "btnSelect", "btn2", 1, 1, 0, -640));
    GameObject* artifactGo =
        Sprite(page, "ArtifactSkill", "slot_bg", kSlotWidth, 140, 0, -420)->GetGameObject();
    // The same type as a slot cell, but built without handle, rune mark, rune description, arrow
    // and change button. Those references stay unset here, so code shared with the slots must not
    // count on them.
    auto* artifact = artifactGo->AddComponent<AllotSkillBox>();
    FillLearnBox(artifactGo, *artifact);
    // The artifact's skill is raised with the artifact, not here: its cell has no upgrade button.
    Hidden(artifact->Button.Get(artifactGo)->GetGameObject());
    artifact->HaveSkillGo = Ref(Child(artifactGo, "HaveSkill"));
    artifact->NoSkillMask = Ref(Hidden(Child(artifactGo, "NoSkill")));
    artifact->NoSkillHint =
        Ref(Label(artifact->NoSkillMask.Get(artifactGo), "Hint", 300, 0, 0, 20));
    menu.ArtifactSkill = Ref(artifact);
    // Small boxes with just an icon and a name; the other SkillBox references stay unset. The
    // icons, 70 high at -555, reach up to -520, clear of the artifact cell, which ends at -490.
    for (int i = 0; i < 2; ++i) {
        GameObject* boxGo =
            Child(page, ("ArtifactSkill" + std::to_string(i)).c_str(), -160.0f + 320.0f * i, -555);
        auto* box = boxGo->AddComponent<SkillBox>();
        box->SkillIcon = Ref(Sprite(boxGo, "SkillIcon", "", 70, 70, -100, 0));
        box->SkillName = Ref(Label(boxGo, "SkillName", 180, 30, 0, 18));
        menu.artifactSkillBoxs.push_back(Ref(box));
    }
    // The window replaces the page while it is open, so it lies beside it.
    GameObject* window = Hidden(Sprite(page->GetTransform()->Parent()->GetGameObject(),
                                       "ChooseSkillWindow", "window_bg", 680, 900, 0, 0)
                                    ->GetGameObject());
    // The window is a sibling of the page: as a child it would vanish when the page is switched
    // off. The page must therefore already have a parent when this builder runs.
    auto* choose = window->AddComponent<AllotSkillMenu>();
    choose->btnReturn =
        Ref(Tappable(window, "btnReturn", "btn_back", 80, 80, -300, 420)->GetGameObject());
    choose->RowContainer = Ref(Child(window, "Rows", 0, 350));
    GameObject* templ =
        Hidden(Sprite(window, "RowTemplate", "row_bg", 640, 150, 0, 0)->GetGameObject());
    // The template is a complete row kept hidden in the window, so it does not itself appear among
    // the choices.
    auto* rowBox = templ->AddComponent<SkillBox>();
    FillSkillBox(templ, *rowBox);
    choose->SkillToAllotPrefab = Ref(rowBox);
    menu.ChooseSkillWindow = Ref(choose);
}

void BuildStudyPage(GameObject* page, LibraryMenuLogic& menu) {
    menu.Study = Ref(page);
    auto* view = UiTools::AddPanel(page, "ScrollView");
    view->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    view->SetBaseClipRegion({0, 0, 680, 860});
    view->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    // The height of the first cell's centre. The template is 160 high, so its top is at 350 + 80 =
    // 430, exactly the upper edge of the 860 high clip region. The grid's step of 170 then leaves
    // 10 between cells.
    GameObject* gridGo = Child(view->GetGameObject(), "SkillContainer", 0, 350);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    grid->SetMaxPerLine(1);
    grid->SetCellSize(kSlotWidth, kSlotHeight);
    menu.SkillContainer = Ref(gridGo);
    GameObject* templ =
        Hidden(Sprite(page, "SkillBoxTemplate", "slot_bg", kSlotWidth, kSlotHeight - 10, 0, 0)
                   ->GetGameObject());
    auto* cell = templ->AddComponent<SkillLearnBox>();
    FillLearnBox(templ, *cell);
    menu.SkillBoxPrefab = Ref(cell);
    menu.noSkillItem = Ref(Hidden(Label(page, "NoSkill", 400, 0, 0, 24)->GetGameObject()));
    menu.noSkillItem.Get(page)->GetComponent<UiLabel>()->SetText("已学会全部技能");
    menu.itemHave =
        Ref(Sprite(page, "ItemHave", "item_100005", 50, 50, 180, -470)->GetGameObject());
    // Left aligned, 130 wide and centred on 275, so the number begins at 210, just after the
    // picture, which ends at 205.
    menu.CurrentSkillBookPage = Ref(Label(page, "CurrentSkillBookPage", 130, 275, -470, 22));
    menu.CurrentSkillBookPage.Get(page)->SetAlignment(platform::ui::TextAlignment::Left);
}

void BuildResearchPage(GameObject* page, LibraryMenuLogic& menu) {
    menu.Research = Ref(page);
    auto* viewPanel = UiTools::AddPanel(page, "RunePageView");
    viewPanel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Exactly one page wide: 4 cells of 160 make 640, so no part of a neighbouring page shows at
    // rest. Height and depth of the cells do not enter into it.
    viewPanel->SetBaseClipRegion({0, 0, 640, 200});
    viewPanel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    platform::ui::UiTools::AddWidgetCollider(viewPanel->GetGameObject());
    UI::LayoutParts::Place(viewPanel->GetGameObject(), 0, 330);
    // The centre of the first cell, half a cell in from the clip edge: -320 + 80 = -240.
    GameObject* gridGo = Child(viewPanel->GetGameObject(), "Grid", -240, 0);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    grid->SetMaxPerLine(kPagesPerView);
    grid->SetCellSize(160, 200);
    auto* pages = viewPanel->GetGameObject()->AddComponent<UI::MultiPageView>();
    pages->SetItemCountPerPage(kPagesPerView);
    // Must match the grid's cell width, or paging would drift away from the cells; a full page is
    // 4 x 160 = 640.
    pages->SetSpacePerItem(160);
    menu.RunePageView = Ref(pages);
    GameObject* templ = Hidden(Child(page, "RuneBoxTemplate"));
    auto* pageCell = templ->AddComponent<RuneBox>();
    FillRuneBox(templ, *pageCell);
    UiTools::AddWidgetCollider(templ);
    menu.RuneBoxPrefab = Ref(pageCell);
    // The same column centres as a page of the view above, so the research cells line up under the
    // paged ones.
    for (int i = 0; i < 4; ++i) {
        GameObject* cellGo =
            Child(page, ("ResearchRune" + std::to_string(i)).c_str(), -240.0f + 160.0f * i, 30);
        auto* cell = cellGo->AddComponent<RuneBox>();
        FillRuneBox(cellGo, *cell);
        menu.researchRuneBoxes.push_back(Ref(cell));
    }
    menu.btnArrowLeft = Ref(Tappable(page, "btnArrowLeft", "arrow_left", 50, 80, -320, 330));
    menu.btnArrowRight = Ref(Tappable(page, "btnArrowRight", "arrow_right", 50, 80, 320, 330));
    menu.btnResearch =
        Ref(UI::LayoutParts::Button(page, "btnResearch", "研究", "Label", 200, 70, 0, -300));
    // Occupies the same place and size as the research button and is switched off below, so the
    // page starts with research alone; whatever shows one has to hide the other.
    menu.btnFinish =
        Ref(UI::LayoutParts::Button(page, "btnFinish", "立即完成", "Label", 200, 70, 0, -300));
    menu.btnFinish.Get(page)->GetGameObject()->SetActive(false);
    menu.researchCostLabel = Ref(Label(page, "ResearchCost", 160, 0, -360, 20));
    menu.BtnRuneDetail =
        Ref(Tappable(page, "BtnRuneDetail", "btn_info", 60, 60, 300, -300)->GetGameObject());
    // A pop-up over the cells, on a panel above the page's: its veil dims the page and takes the
    // taps beside the window as well as on it, so the cells under it stay as they were; only its
    // close button hides it.
    GameObject* detail = Hidden(UiTools::AddPanel(page, "CommonMenu")->GetGameObject());
    // Twice the 720 wide layout and well over its 1280 height, so it still covers a screen that
    // shows more than the layout. It is made before the window so that the window lies over it.
    UiTools::AddWidgetCollider(Sprite(detail, "Veil", "mask", 1440, 3120, 0, 0)->GetGameObject());
    Sprite(detail, "Window", "window_bg", 600, 500, 0, 0);
    Label(detail, "Text", 560, 0, 100, 18)->SetText("符文说明");
    menu.CommonMenu = Ref(detail);
    menu.CommonMenuCloseBtn =
        Ref(Tappable(detail, "Close", "btn_close", 60, 60, 260, 210)->GetGameObject());
}

void BuildLibraryMenu(GameObject& root, LibraryMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    UiTools::AddWidgetCollider(Sprite(&root, "Bg", "library_bg", 720, 1280, 0, 0)->GetGameObject());
    Label(&root, "Title", 400, 0, 580, 32)->SetText("图书馆");
    // Neither this button nor the tabs are handed to the menu here, so their object names are what
    // identifies them; renaming one can break a lookup by name.
    Tappable(&root, "btnReturn", "btn_back", 90, 90, -300, 580);
    Tab(&root, "TabDescribe", "图书馆", -240, false);
    // The one tab built active, matching AllotPage, the one page left visible below. Changing the
    // starting tab means changing both.
    Tab(&root, "TabFunction", "技能", -80, true);
    Tab(&root, "TabFunction2", "学习", 80, false);
    Tab(&root, "TabFunction3", "符文", 240, false);
    BuildAllotPage(Child(&root, "AllotPage"), menu);
    GameObject* study = Hidden(Child(&root, "StudyPage"));
    BuildStudyPage(study, menu);
    GameObject* research = Hidden(Child(&root, "ResearchPage"));
    BuildResearchPage(research, menu);
}

}  // namespace

// Unlike a slot cell, the box brings no background sprite; it is a bare holder with the shared row
// in it.
SkillBox* HeroFeature::AddSkillBox(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* box = go->AddComponent<SkillBox>();
    FillSkillBox(go, *box);
    return box;
}

SelectableSkillBox* HeroFeature::AddSelectableSkillBox(GameObject* parent, const char* name,
                                                       float x, float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* box = go->AddComponent<SelectableSkillBox>();
    FillSkillBox(go, *box);
    // As large as a whole slot cell, so it frames the full row instead of just the icon.
    box->_selectedFrame =
        Ref(Hidden(Sprite(go, "SelectedFrame", "frame_select", kSlotWidth, kSlotHeight, 0, 0)
                       ->GetGameObject()));
    box->_level = Ref(Label(go, "Lv", 90, -250, -80, 16));
    return box;
}

OpponentSkillBox* HeroFeature::AddOpponentSkillBox(GameObject* parent, const char* name, float x,
                                                   float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* box = go->AddComponent<OpponentSkillBox>();
    box->SkillIcon = Ref(Sprite(go, "SkillIcon", "", 48, 48, 0, 10));
    box->SkillName = Ref(Label(go, "SkillName", 90, 0, -26, 14));
    box->SkillLevel = Ref(Label(go, "SkillLevel", 40, 20, -4, 12));
    // The rune icon starts hidden because it has no sprite yet; the rune name needs no hiding
    // while its text is empty.
    box->RuneIcon = Ref(Hidden(Sprite(go, "RuneIcon", "", 22, 22, -20, -4)->GetGameObject())
                            ->GetComponent<platform::ui::UiSprite>());
    box->RuneName = Ref(Label(go, "RuneName", 90, 0, -44, 12));
    UI::ReadablePrint::On(go)->Keep({"SkillName", "SkillLevel"});
    return box;
}

RuneBox* HeroFeature::AddRuneBox(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* box = go->AddComponent<RuneBox>();
    FillRuneBox(go, *box);
    return box;
}

SelectReplacableLineLogic* HeroFeature::AddReplaceLines(GameObject* root,
                                                        const std::vector<GameObject*>& boxes,
                                                        const std::vector<GameObject*>& targets) {
    auto* lines = root->AddComponent<SelectReplacableLineLogic>();
    GameObject* holder = Child(root, "Lines");
    // The four bars meet at 0, 40: top covers 40 to 80 and bottom 0 to 40 in height, left runs
    // from -200 to 0 and right from 0 to 200. Moving one alone breaks the joint.
    lines->_selectLineTop = Ref(Sprite(holder, "Top", "line", 6, 40, 0, 60)->GetGameObject());
    lines->_selectLineLeft = Ref(Sprite(holder, "Left", "line", 200, 6, -100, 40)->GetGameObject());
    lines->_selectLineRight =
        Ref(Sprite(holder, "Right", "line", 200, 6, 100, 40)->GetGameObject());
    lines->_selectLineBottom = Ref(Sprite(holder, "Bottom", "line", 6, 40, 0, 20)->GetGameObject());
    for (GameObject* box : boxes)
        lines->_box.push_back(Ref(box));
    for (GameObject* target : targets)
        lines->_boxToReplace.push_back(Ref(target));
    return lines;
}

// A null widget or one without a SkillBox is ignored, so callers need not check. The empty action
// means the box gets nothing to run for its button.
void HeroFeature::ShowSkill(GameObject* widget, std::uint32_t skillId, std::int32_t level) {
    if (auto* box = widget ? widget->GetComponent<SkillBox>() : nullptr)
        box->SetDescription(skillId, SkillBox::Action{}, static_cast<std::uint32_t>(level));
}

// Declared outside the unnamed namespace, which would give it internal linkage and make it a
// different function from the one defined for the role menu.
void BuildRoleMenu(GameObject& root, RoleMenuLogic& menu);

// Registers the layouts and both menus, then fills the shared seams through which card widgets
// draw skills without knowing the hero types. It has to run before a card uses one of those seams.
void HeroFeature::Install() {
    HeroLayouts::RegisterAll();
    InstallRuneResearchFinish();
    ORVEX_MENU(LibraryMenuLogic::MenuName, LibraryMenuLogic, BuildLibraryMenu);
    ORVEX_MENU(RoleMenuLogic::MenuName, RoleMenuLogic, BuildRoleMenu);
    UI::CardSeams::Current().ShowSkill = ShowSkill;
    auto& seams = Supporters::SupporterCardSeams::Current();
    seams.SkillBoxSetDescription = [](GameObject* widget, std::uint32_t id, std::uint32_t level) {
        ShowSkill(widget, id, static_cast<std::int32_t>(level));
    };
    seams.SkillBoxSetLevelUpDescription = [](GameObject* widget, std::uint32_t id,
                                             std::uint32_t from, std::uint32_t to) {
        auto* box = widget ? widget->GetComponent<SkillBox>() : nullptr;
        if (!box)
            return;
        // The plain description at the starting level comes first and the level-up text is then
        // applied over it; the other order would let the plain text overwrite the comparison.
        box->SetDescription(id, SkillBox::Action{}, from);
        box->SetLevelUpDescription(ShownSkillRow(id), from, to);
    };
    seams.SkillBoxAttach = [](GameObject* widget) {
        // Attaching again is harmless: a widget that already has a SkillBox keeps it unchanged,
        // with no second component.
        if (!widget || widget->GetComponent<SkillBox>())
            return;
        auto* box = widget->AddComponent<SkillBox>();
        box->ShowSkillInfo = true;
        // Parts are matched by name and each is optional; one that is absent leaves its reference
        // unset.
        if (GameObject* icon = widget->Find("SkillIcon"))
            box->SkillIcon = Ref(icon->GetComponent<platform::ui::UiSprite>());
        if (GameObject* name = widget->Find("SkillName"))
            box->SkillName = Ref(name->GetComponent<UiLabel>());
        if (GameObject* hint = widget->Find("UnlockHint"))
            box->_unlockHint = Ref(hint->GetComponent<UiLabel>());
    };
    seams.SkillBoxSetEnabled = [](GameObject* widget, bool enabled, const std::string& hint) {
        auto* box = widget ? widget->GetComponent<SkillBox>() : nullptr;
        if (!box)
            return;
        // The hint matters just for disabling; when enabling it is ignored.
        if (enabled)
            box->Enable();
        else
            box->Disable(hint);
    };
}

}  // namespace Orvex::Hero
