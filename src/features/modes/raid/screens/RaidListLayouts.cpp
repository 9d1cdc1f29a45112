/*
 * Builds the object trees of the raid lists, the invite panel, the team detail menu and the chat's
 * invitation line in code. Object names act as a contract: the screen classes find their parts by
 * path, so a renamed child is simply not found. For that reason the controlling component is
 * usually added after its children. Lists carry a hidden cell template and a hidden notice for the
 * empty state. Positions are mostly relative to the parent's centre, except inside a ListPanel,
 * whose origin is its top-left corner.
 */
#include "features/modes/raid/screens/RaidListLayouts.h"

#include <string>

#include "features/modes/raid/screens/GroupRaidInvite.h"
#include "features/modes/raid/screens/RaidApplyList.h"
#include "features/modes/raid/screens/RaidInviteLabel.h"
#include "features/modes/raid/screens/RaidRoomList.h"
#include "features/modes/raid/screens/RaidScreens.h"
#include "features/modes/raid/screens/TeamDetailMenuLogic.h"
#include "ui/menu/AutoDepth.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

using platform::GameObject;

namespace {

// Cells are 320 high, so a step of 330 leaves a gap of 10 between rows.
constexpr float kListRowHeight = 330.0f;

// A check box button: the button with a check mark child "Check".
GameObject* CheckButton(GameObject* parent, const char* name, const char* caption, float x,
                        float y) {
    using namespace UI::LayoutParts;
    GameObject* button = Button(parent, name, caption, "Label", 200, 56, x, y)->GetGameObject();
    // Sits inside the button's left edge: a 200 wide button reaches from -100 to 100 and the mark
    // from -98 to -62. RaidApplyList looks for it as "BtnSetAutoAdd/Check".
    Sprite(button, "Check", "check_mark", 36, 36, -80, 0);
    return button;
}

// A clipped list "List" with lines running down from its top edge at `top`.
platform::ui::UiPanel* ListPanel(GameObject* page, float top, float width, float height,
                                 int depth) {
    auto* panel = platform::ui::UiTools::AddPanel(page, "List");
    panel->SetDepth(depth);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The region's centre is moved by half its size, which puts the panel's origin at the top-left
    // corner. For 680 by 860 at top 380, the list covers x from -340 to 340 and y from 380 down to
    // -480, and rows start at local y 0 and run downwards.
    panel->SetBaseClipRegion({width / 2.0f, -height / 2.0f, width, height});
    UI::LayoutParts::Place(panel->GetGameObject(), -width / 2.0f, top);
    panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    return panel;
}

template <class View>
void ListParts(View& view, float height, float rowHeight) {
    view._cellHeight = rowHeight;
    // Whole rows that fit, plus one for the part row at the edge: 860 / 330 is 2.6, cut to 2,
    // which gives 3 cells. The row height must not be zero.
    view._initCount = static_cast<int>(height / rowHeight) + 1;
}

}  // namespace

void RaidListLayouts::BuildRoomListPage(GameObject* page) {
    using namespace UI::LayoutParts;
    Label(page, "AssistTitle", 200, -220, 420, 22)->SetText("助战次数");
    Label(page, "LeftAssistantChance", 100, -80, 420, 22);
    Button(page, "BtnRefresh", "刷新", "Label", 120, 56, 260, 420);
    CheckButton(page, "BtnOnlyAvaliable", "仅可加入", 80, 420);
    platform::ui::UiPanel* panel = ListPanel(page, 380, 680, 860, 33);
    // Hidden because it is the pattern for the rows and not a row itself.
    GameObject* cell = Hidden(Child(panel->GetGameObject(), "CellTemplate"));
    cell->AddComponent<platform::ui::UiSprite>()->SetDimensions(660, 320);
    // The title over the captain's card, whose top edge lies at 130.
    Label(cell, "Title", 600, 0, 145, 22);
    // The card hangs on a child here, leaving the cell room for its own title and button; in the
    // applications list the card is the cell.
    RaidScreens::BuildMemberCard(Child(cell, "Captain", -150, -20), true, false);
    Button(cell, "BtnInvite", "查看", "Label", 140, 60, 220, -20);
    cell->AddComponent<GroupRaidRoomBox>();
    // x is counted from the list's left edge, so 340 is the middle of its 680 width.
    Hidden(Label(panel->GetGameObject(), "NoItem", 300, 340, -200, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无队伍");
    // Added when the page's buttons, labels and list exist, since the list component depends on
    // these parts.
    auto* list = page->AddComponent<RaidRoomList>();
    ListParts(*list, 860, kListRowHeight);
}

void RaidListLayouts::BuildApplyListPage(GameObject* page) {
    using namespace UI::LayoutParts;
    Button(page, "BtnSort", "排序", "Label", 120, 56, -260, 420);
    Label(page, "SortLabel", 160, -120, 420, 22)->SetText("默认");
    Button(page, "BtnRefresh", "刷新", "Label", 120, 56, 260, 420);
    CheckButton(page, "BtnSetAutoAdd", "自动加入", 60, 420);
    platform::ui::UiPanel* panel = ListPanel(page, 380, 680, 860, 33);
    GameObject* cell = Hidden(Child(panel->GetGameObject(), "CellTemplate"));
    // Built on the cell itself, because RaidApplyList::InitItem expects the row's item to be the
    // teammate box and hooks its invitation callback there.
    RaidScreens::BuildMemberCard(cell, true, false);
    cell->AddComponent<platform::ui::UiSprite>()->SetDimensions(660, 320);
    Hidden(Label(panel->GetGameObject(), "NoItem", 300, 340, -200, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无申请");
    // Starts closed: BtnSort opens it and its own BtnConfirm closes it, both wired in
    // RaidApplyList::Bind.
    GameObject* sorter = Hidden(Child(page, "Sorter", 0, 200));
    Sprite(sorter, "Bg", "dialog_bg", 420, 360, 0, 0)->SetDepth(40);
    // These names must match the "Sorter/..." paths in RaidApplyList::Bind, and the captions go
    // with them by index. The tabs stand 60 apart, at y 120, 60, 0 and -60.
    const char* names[] = {"Default", "Level", "Combat", "Artifact"};
    const char* captions[] = {"默认", "等级", "战力", "神器"};
    for (int i = 0; i < 4; ++i) {
        UI::UITab* tab = RaidScreens::Tab(sorter, names[i], RaidApplyList::kSortGroup, 0,
                                          120.0f - 60.0f * static_cast<float>(i), captions[i]);
        // The first tab starts active to agree with the list's initial order, SortType::ID.
        tab->_active = i == 0;
    }
    Button(sorter, "BtnConfirm", "确定", "Label", 160, 56, 0, -140);
    // Comes after the sorter and its tabs, because Bind looks them up a single time and would miss
    // any created later.
    auto* list = page->AddComponent<RaidApplyList>();
    ListParts(*list, 860, kListRowHeight);
}

void RaidListLayouts::BuildInvitePanel(GameObject* panel) {
    using namespace UI::LayoutParts;
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    Sprite(panel, "Bg", "dialog_bg", 640, 900, 0, 0);
    Label(panel, "Caption", 300, 0, 400, 28)->SetText("邀请");
    Button(panel, "BtnReturn", "X", "Label", 60, 60, 290, 420);
    CheckButton(panel, "BtnInvitePublic", "世界", -150, 330);
    CheckButton(panel, "BtnInviteGuild", "公会", 150, 330);
    GameObject* input = Sprite(panel, "Input", "input_bg", 560, 60, 0, 250)->GetGameObject();
    // The input's background is a sprite; the collider is what lets it receive the tap that starts
    // typing.
    platform::ui::UiTools::AddWidgetCollider(input);
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    field->SetLabel(Label(input, "Text", 540, 50, 0, 0, 22));
    field->DefaultText = "输入邀请留言";
    GameObject* scroll = Child(panel, "Scroll", 0, -60);
    auto* clip = scroll->AddComponent<platform::ui::UiPanel>();
    // One above the invite panel's 60, so the scrolled rows draw over its background.
    clip->SetDepth(61);
    clip->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    clip->SetBaseClipRegion({0, 0, 600, 520});
    scroll->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* grid = Child(scroll, "Grid", 0, 230)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(600, 90);
    // One row per line makes the grid a vertical list, matching the scroll view's movement.
    grid->SetMaxPerLine(1);
    // Hidden rows take no place, so the visible ones close up without gaps.
    grid->SetHideInactive(true);
    // Kept on the panel and not under the grid, which would otherwise count it among its rows.
    GameObject* row = Hidden(Child(panel, "FriendTemplate"));
    row->AddComponent<platform::ui::UiSprite>()->SetDimensions(580, 84);
    Sprite(row, "Avatar", "", 70, 70, -240, 0);
    Label(row, "Name", 200, -80, 15, 20);
    Label(row, "LevelAndRank", 200, -80, -20, 16);
    Label(row, "CombatPoint", 140, 110, 0, 18);
    CheckButton(row, "BtnSelect", "", 230, 0);
    auto* box = row->AddComponent<InviteFriendBox>();
    // The box gets its widgets handed over here, so the children above must exist first and keep
    // the names used in these lookups.
    box->Name = Ref(row->Find("Name")->GetComponent<platform::ui::UiLabel>());
    box->CombatPoint = Ref(row->Find("CombatPoint")->GetComponent<platform::ui::UiLabel>());
    box->Avatar = Ref(row->Find("Avatar")->GetComponent<platform::ui::UiSprite>());
    Button(panel, "BtnInvite", "发送邀请", "Label", 220, 70, 0, -390);
    panel->AddComponent<GroupRaidInvite>();
    // Closed only when complete; the panel stays out of sight until something shows it.
    Hidden(panel);
}

void RaidListLayouts::BuildTeamDetailMenu(GameObject& root, TeamDetailMenuLogic& menu) {
    using namespace UI::LayoutParts;
    (void)menu;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    // Above every panel of the raid menu it opens over (whose room list takes the highest depth
    // a menu's panels take over its base, the one the next menu starts at): the taps on its cards
    // and its veil are its own, not the list's behind it.
    root.AddComponent<UI::AutoDepth>()->SetRelativeDepth(1);
    // A veil over the screen it stands on (the town, from the chat) takes the taps beside it: the
    // loadout list drops past the dialog's foot, over the town's buttons there.
    auto* veil = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    veil->SetDepth(-1);
    // The sprite alone would let taps through; the collider is what catches them.
    platform::ui::UiTools::AddWidgetCollider(veil->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 700, 1100, 0, 0);
    Label(&root, "Title", 600, 0, 500, 28);
    Button(&root, "BtnReturn", "返回", "Label", 90, 70, -290, 500);
    Label(&root, "RecommendTeam", 640, 0, 450, 20);
    Label(&root, "RewardsTitle", 200, -220, 390, 22)->SetText("助战奖励");
    GameObject* rewards = Child(&root, "Rewards", -140, 330);
    // Boxes are named by index and stand 95 apart: "0" at x 0, "1" at 95, "2" at 190, counted from
    // the Rewards object.
    for (int i = 0; i < TeamDetailMenuLogic::kRewardBoxes; ++i)
        ItemCell(rewards, std::to_string(i).c_str(), 95.0f * static_cast<float>(i), 0)
            ->AddComponent<UI::ItemBox>();
    RaidScreens::BuildMemberCard(Child(&root, "Captain", -170, 120), true, false);
    for (int i = 0; i < TeamDetailMenuLogic::kTeammateBoxes; ++i) {
        // Completes a square with the captain at (-170, 120): member 0 stands to the right of the
        // captain at (170, 120), member 1 below at (-170, -200), member 2 at (170, -200). A
        // further index would fall on member 2's place.
        const float x = i == 1 ? -170.0f : 170.0f;
        const float y = i == 0 ? 120.0f : -200.0f;
        RaidScreens::BuildMemberCard(Child(&root, ("Member" + std::to_string(i)).c_str(), x, y),
                                     true, false);
    }
    RaidScreens::BuildSelector(Child(&root, "Selector", -150, -420));
    Button(&root, "BtnApply", "申请", "Label", 200, 80, 170, -420);
    GameObject* hint = Hidden(Child(&root, "Hint"));
    hint->AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // One step above the menu's own relative depth of 1, so the hint covers the dialog it belongs
    // to.
    hint->AddComponent<UI::AutoDepth>()->SetRelativeDepth(2);
    // It waits for its confirmation: the menu under it takes no tap meanwhile, and its back spans
    // the member cards' width, so that no card shows half a text beside it.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(hint, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    // 300 high, it reaches from -150 to 150 and so holds both the text at 40 and the button, which
    // spans -130 to -70.
    Sprite(hint, "Bg", "dialog_bg", 660, 300, 0, 0);
    Label(hint, "Label", 460, 160, 0, 40, 22);
    Button(hint, "BtnConfirm", "确定", "Label", 160, 60, 0, -100);
}

void RaidListLayouts::BuildInviteLine(GameObject* line, int width, bool topLeft) {
    using namespace UI::LayoutParts;
    // Also sets the vertical shift below, so a new height moves the parts along with the
    // background.
    constexpr int kHeight = 90;
    auto* back = line->AddComponent<platform::ui::UiSprite>();
    back->SetDimensions(width, kHeight);
    // The parts are placed from the centre; a top-left origin moves them by half the line.
    float cx = 0.0f, cy = 0.0f;
    // For a width of 600, the centre moves to (300, -45): the name then sits at (110, -20) and the
    // button at (540, -60). With a centred origin the same parts lie at (-190, 25) and (240, -15).
    if (topLeft) {
        back->SetRawPivot(platform::ui::Pivot::TopLeft);
        cx = width / 2.0f;
        cy = -kHeight / 2.0f;
    }
    const float half = width / 2.0f;
    Label(line, "Name", 200, cx - half + 110, cy + 25, 18);
    // Title and description widths follow the line's width, while the name and button keep theirs;
    // the width must therefore be well above 180.
    Label(line, "Title", width - 180, cx + 80, cy + 25, 18);
    Label(line, "Description", width - 40, cx, cy - 15, 16);
    Button(line, "BtnShow", "查看", "Label", 90, 44, cx + half - 60, cy - 15);
    // Added last, as RaidInviteLabel::Bind finds the four parts above by name and looks just once.
    line->AddComponent<RaidInviteLabel>();
}

}  // namespace Orvex::Raid
