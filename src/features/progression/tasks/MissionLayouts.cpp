/*
 * Builds the widget trees of three mission screens in code: the mission board, the party
 * assignment and the reward screen. Small helpers make labels, buttons, tabs, item cells, bars and
 * scroll lists, and one builder per screen puts them together. Repeated content is prepared as an
 * inactive template: the board has a row template beside its grid, and the assignment screen
 * passes a card template to its list component. Widgets that depend on a mission's state are also
 * built hidden. Register ties each builder to its menu's name and logic class.
 */
#include "features/progression/tasks/MissionLayouts.h"

#include <string>

#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "features/progression/tasks/AssignMission.h"
#include "features/progression/tasks/MissionMenuLogic.h"
#include "features/progression/tasks/MissionRewardMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Tasks {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

constexpr int kWidth = 680;
constexpr int kRowHeight = 190;
// The coin's picture (item 100002): both the completion now and the doubled claim cost coin.
constexpr const char* kCoinIcon = "icon_coin";

// The height follows from the font size, so callers give only a width: the default size 22 makes a
// label 30 high.
UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 22) {
    return UI::LayoutParts::Label(parent, name, w, size + 8, x, y, size);
}

// The "Label" child is made even without a caption, so a button's text can be set later; only the
// text itself is optional.
GameObject* Button(GameObject* parent, const char* name, const char* sprite, int w, int h, float x,
                   float y, const char* caption = nullptr) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    UiLabel* label = Label(go, "Label", w - 10, 0, 0);
    if (caption)
        label->SetText(caption);
    return go;
}

// Both tabs join the same group, and the caller must mark just one as active. The board opens with
// TabFunction selected.
void Tab(GameObject* parent, const char* name, float x, const char* caption, bool active) {
    GameObject* go = Button(parent, name, "tab", 150, 64, x, 520, caption);
    auto* tab = go->AddComponent<UI::UITab>();
    tab->_groupId = MissionMenuLogic::TabGroup;
    tab->_active = active;
    tab->TabButton = go->GetComponent<platform::ui::UiButton>();
}

// The ItemBox goes on last, when the frame, icon and count it sits above already exist.
void ItemCell(GameObject* parent, const std::string& name, float x, float y) {
    GameObject* go = Sprite(parent, name.c_str(), "0_1", 80, 80, x, y)->GetGameObject();
    Sprite(go, "QualityFrame", "0_1", 80, 80, 0, 0);
    Sprite(go, "Icon", "", 70, 70, 0, 0);
    Label(go, "Count", 80, 20, -28, 18);
    go->AddComponent<UI::ItemBox>();
}

// Fill has the same size as Bg and is the bar's foreground, so a value of 1 covers the background
// fully. It starts empty.
platform::ui::UiProgressBar* Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* bar = Child(parent, name, x, y);
    Sprite(bar, "Bg", "bar_bg", w, 24, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", w, 24, 0, 0));
    progress->SetValue(0.0f);
    return progress;
}

// A scroll list under `root` whose grid is "<name>/Grid".
platform::ui::UiGrid* List(GameObject* root, const char* name, int height, float y, float cellW,
                           float cellH, int perLine) {
    GameObject* view = Child(root, name, 0, y);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The clip region is centred on the view, so the visible part reaches half the height up and
    // down; the grid offset below counts on this.
    panel->SetBaseClipRegion({0, 0, kWidth, static_cast<float>(height)});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The first row at the view's top, a full row centred.
    const float left = perLine > 1 ? -cellW * static_cast<float>(perLine - 1) / 2.0f : 0.0f;
    // Half a cell below the view's top edge: for a height of 860 and rows of 190 the first row is
    // centred at 335, so its upper edge meets the top at 430.
    auto* grid = Child(view, "Grid", left, height / 2.0f - cellH / 2.0f)
                     ->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(perLine);
    grid->SetCellSize(cellW, cellH);
    return grid;
}

// Fills one mission row, used as the board's row template. Positions are relative to the row's
// centre, and the caller adds the MissionBox afterwards.
void BuildRow(GameObject* row) {
    Sprite(row, "Bg", "cell_bg", kWidth - 20, kRowHeight - 10, 0, 0)->SetDepth(0);
    Label(row, "MissionName", 260, -180, 60, 26);
    Label(row, "MissionLevel", 120, -20, 60);
    // The recommended supporter level after its caption: the heading's other line is a number too.
    UiLabel* caption = Label(row, "RecommendCaption", 80, 78, 60, 18);
    caption->SetText("推荐等级");
    caption->SetAlignment(platform::ui::TextAlignment::Right);
    // Left-aligned against the right-aligned caption, so the two read as one phrase whether the
    // number is short or long.
    Label(row, "RecommendRank", 40, 142, 60)->SetAlignment(platform::ui::TextAlignment::Left);
    Label(row, "TimeLabel", 160, 240, 60, 18);
    for (int i = 0; i < 2; ++i)
        ItemCell(row, "Reward" + std::to_string(i), -260.0f + 90.0f * static_cast<float>(i), -20);
    // The three profession marks stand at x -60, 10 and 80, each with its own level label.
    // "Warrior" is only the picture they start with.
    for (int i = 0; i < 3; ++i) {
        GameObject* p = Sprite(row, ("Profession" + std::to_string(i)).c_str(), "Warrior", 40, 40,
                               -60.0f + 70.0f * static_cast<float>(i), -20)
                            ->GetGameObject();
        Label(p, "Level", 30, 22, -14, 16);
    }
    Child(row, "AcceptInfo");
    Child(row, "CompleteInfo");
    GameObject* accept = Button(row, "btnAccept", "btn_x68", 150, 64, 240, -30);
    // Accept and complete share one position, so at most one of them should be active. A fresh row
    // shows accept, with its red point off.
    Sprite(accept, "RedPoint", "red_point", 24, 24, 68, 26)->GetGameObject()->SetActive(false);
    // Completing now is paid in coin: its price reads beside the coin's icon, as on the refresh.
    GameObject* complete = Button(row, "btnComplete", "btn_x68_1", 150, 64, 240, -30);
    Sprite(complete, "Icon", kCoinIcon, 32, 32, -30, 0);
    Label(complete, "Cost", 80, 20, 0);
    complete->SetActive(false);
}

void BuildBoard(GameObject& root, MissionMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kWidth + 20, 1240, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 0, 590, 30)->SetText("委托任务");
    Button(&root, "btnReturn", "btn_close", 56, 56, kWidth / 2 - 10, 590);
    Tab(&root, "TabDescribe", -240, "建筑", false);
    Tab(&root, "TabFunction", -80, "委托", true);
    Label(&root, "NextTimeTitle", 160, -220, 450)->SetText("刷新倒计时");
    Label(&root, "NextTime", 160, -60, 450);
    GameObject* refresh = Button(&root, "btnRefresh", "btn_x68_2", 200, 64, 220, 450, "刷新");
    Sprite(refresh, "Icon", "", 32, 32, -60, 0);
    Label(refresh, "Cost", 80, 50, 0);
    platform::ui::UiGrid* grid = List(&root, "ListView", 860, -120, kWidth, kRowHeight, 1);
    // List sets up a row-wise grid with one cell per line; the board replaces both settings so
    // that its missions run down in a single column.
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetMaxPerLine(0);
    // The template hangs under the scroll view, beside the grid and not inside it, so the grid
    // does not lay it out as a row.
    GameObject* templ = Child(grid->GetTransform()->Parent()->GetGameObject(), "TaskPrefab");
    BuildRow(templ);
    templ->AddComponent<MissionBox>();
    // Copies of an inactive object start inactive too, so whoever clones this row must switch the
    // copy on.
    templ->SetActive(false);
}

void BuildAssign(GameObject& root, AssignMission&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    Sprite(&root, "Bg", "dialog_bg", kWidth + 20, 1240, 0, 0)->SetDepth(0);
    Label(&root, "MissionName", 300, -150, 560, 28);
    Label(&root, "MissionLevel", 120, 80, 560);
    auto* rankCaption = Label(&root, "MissionRankCaption", 80, 178, 560, 18);
    rankCaption->SetText("推荐等级");
    rankCaption->SetAlignment(platform::ui::TextAlignment::Right);
    Label(&root, "MissionRank", 40, 242, 560)->SetAlignment(platform::ui::TextAlignment::Left);
    Label(&root, "MissionDescription", 600, 0, 500, 20);
    Button(&root, "btnReturn", "btn_close", 56, 56, kWidth / 2 - 10, 590);
    ItemCell(&root, "BaseReward", -200, 400);
    ItemCell(&root, "ExtraReward1", -100, 400);
    ItemCell(&root, "ExtraReward2", 0, 400);
    // Each index gets a skill mark and a party slot: index 0 puts its slot at x -200 and its mark
    // at 150, index 1 at 0 and 210. The spacing suits three slots, so a larger kSlots needs new
    // positions.
    for (int i = 0; i < AssignMission::kSlots; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        GameObject* skill = Sprite(&root, ("Skill" + std::to_string(i)).c_str(), "Warrior", 40, 40,
                                   150.0f + 60.0f * i, 400)
                                ->GetGameObject();
        Label(skill, "Level", 30, 22, -14, 16);
        GameObject* slot = Child(&root, ("Slot" + std::to_string(i)).c_str(), x, 210);
        Sprite(slot, "Empty", "slot_empty", 150, 210, 0, 0);
        // The card lies in the same slot as the "Empty" picture and starts hidden, so an unfilled
        // slot shows only that picture.
        GameObject* view =
            Supporters::SupporterCardLayouts::AddTeamCard(slot, "View")->GetGameObject();
        view->SetActive(false);
    }
    // Below the party's cards with their artifact slots and god words.
    Label(&root, "Chance", 120, 200, 0, 26);
    Bar(&root, "ChanceBar", 360, -80, 0);
    Button(&root, "btnAutoAssign", "btn_x68_1", 180, 64, -150, -540, "自动选择");
    Button(&root, "btnSubmit", "btn_x68_2", 180, 64, 150, -540, "派遣");
    // Built hidden, with its tweens already attached, so showing a hint needs only a text and a
    // start.
    GameObject* hint = Child(&root, "FloatHint", 0, 0);
    Label(hint, "Text", 500, 0, 0, 24);
    UI::MenuBaseExtensions::AddFloatHintTweens(hint);
    hint->SetActive(false);
    // A cell holds a card with its artifact slots and god word below it.
    platform::ui::UiGrid* grid = List(&root, "CardList", 480, -280, 160, 290, 4);
    // "CardList" is the view that List has just made, so this lookup must come after it and use
    // the same name. The component receives its grid and template through fields.
    auto* cards = root.Find("CardList")->AddComponent<ArrangeSupporter>();
    cards->Grid = grid;
    // The card template is a child of the root, outside the list, so it neither scrolls nor takes
    // a place in the grid.
    GameObject* templ =
        Supporters::SupporterCardLayouts::AddTeamCard(&root, "CardTemplate")->GetGameObject();
    templ->SetActive(false);
    cards->SupporterBoxInMissionPrefab = templ;
}

void BuildReward(GameObject& root, MissionRewardMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    // The mask is itself a button larger than the dialog. Its depth 0 keeps it behind the dialog
    // picture at depth 1.
    Button(&root, "Trigger", "mask_full", 720, 1560, 0, 0)
        ->GetComponent<platform::ui::UiSprite>()
        ->SetDepth(0);
    Sprite(&root, "Bg", "dialog_bg", kWidth, 820, 0, 0)->SetDepth(1);
    Label(&root, "Title", 300, 0, 360, 30)->SetText("委托完成");
    GameObject* party = Child(&root, "Party", 0, 180);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Supporter" + std::to_string(i);
        // The card is created first and then moved by name, because AddTeamCard takes no position.
        // The three cards stand at x -180, 0 and 180.
        Supporters::SupporterCardLayouts::AddTeamCard(party, name);
        Place(party->Find(name), -180.0f + 180.0f * static_cast<float>(i), 0);
    }
    GameObject* rewards = Child(&root, "Rewards", 0, -40);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Reward" + std::to_string(i);
        ItemCell(rewards, name, -140.0f + 140.0f * static_cast<float>(i), 0);
        // The "Got" mark is added on top of a finished item cell and starts hidden, so a reward
        // appears as not yet received.
        Sprite(rewards->Find(name), "Got", "mark_finish", 60, 30, 24, 30)
            ->GetGameObject()
            ->SetActive(false);
    }
    platform::ui::UiProgressBar* bar = Bar(&root, "Progress", 520, 0, -160);
    Label(bar->GetGameObject(), "Label", 120, 0, 0, 22);
    GameObject* confirm = Button(&root, "btnConfirm", "btn_x68_1", 180, 64, -140, -300, "领取");
    GameObject* doubled = Button(&root, "btnDouble", "btn_x68_2", 200, 64, 140, -300, "双倍领取");
    Sprite(doubled, "Icon", kCoinIcon, 26, 26, 25, -46);
    Label(doubled, "Cost", 60, 60, -46, 18);
    // Both claim buttons start hidden, so the screen offers neither until code outside this
    // builder activates one.
    confirm->SetActive(false);
    doubled->SetActive(false);
}

}  // namespace

// Each builder takes the root and a reference to the logic class named beside it here. That
// reference stays unnamed in the builders, which read nothing from the object; a new screen needs
// the same signature and a line of its own.
void MissionLayouts::Register() {
    ORVEX_MENU(MissionMenuLogic::MenuName, MissionMenuLogic, BuildBoard);
    ORVEX_MENU(AssignMission::MenuName, AssignMission, BuildAssign);
    ORVEX_MENU(MissionRewardMenu::MenuName, MissionRewardMenu, BuildReward);
}

}  // namespace Orvex::Tasks
