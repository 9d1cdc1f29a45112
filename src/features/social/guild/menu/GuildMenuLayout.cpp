/*
 * Lays out the guild menu as a tree of named nodes and hooks the menu into the game.
 * GuildMenuLayout::Install hands BuildGuildMenu to the menu registration and sets the logout,
 * refresh, member and route hooks. The builder makes the dialog background and one emblem atlas
 * first, then the tree for players without a guild, the tree for guild members, and the buttons
 * both share. It passes no node pointers to the menu logic, so node names and nesting are the
 * contract that other code has to look nodes up by. Each page gets a GuildMenuLayer, whose type
 * and content are not set here.
 */
#include "features/social/guild/menu/GuildMenuLayout.h"

#include <string>
#include <string_view>
#include <utility>

#include "battle/flow/GameManager.h"
#include "features/social/guild/menu/GuildMenuItem.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLogic.h"
#include "features/social/guild/menu/GuildMenuPromote.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/screens/AssignGuildMission.h"
#include "features/social/guild/screens/AssignGuildMissionLayout.h"
#include "features/progression/tasks/TaskSeams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Guild {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

// Width shared by the lists, the grids' cells and the guild header; the dialog background adds 40
// to it.
constexpr int kWidth = 660;
// Row pitch of the lists. The row background is 10 lower than this, so neighbouring rows keep a
// gap of 10.
constexpr int kCellHeight = 120;
// The town's bottom bar stays up under the menu, its back, mission and team buttons reaching up to
// y -520: the dialog ends there, its own bottom row just above.
constexpr float kDialogBottom = -520;
// With the bottom at -520 this gives a dialog 1140 high, centred on y 50.
constexpr float kDialogTop = 620;
// The 56 high buttons of this row span y -498 to -442, which leaves 22 above the dialog's lower
// edge.
constexpr float kBottomRowY = -470;

// Returns the sprite's node, so callers can hang more children on it. The caption is always the
// child "txt"; the create button's layout finds it by that name to shift it.
GameObject* Button(GameObject* parent, const char* name, const char* text, int w, float x,
                   float y) {
    GameObject* b = Sprite(parent, name, "btn_x68_1", w, 56, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(b);
    auto* label = Label(b, "txt", w - 16, 40, 0, 0, 22);
    label->SetText(text);
    label->GetGameObject()->AddComponent<UI::UIStyleHelper>()->Setup(UI::UIStyleType::BigButton,
                                                                     label, nullptr);
    return b;
}

// `hint`: what the empty field shows of what to type.
platform::ui::UiInputField* Input(GameObject* parent, const char* name, int w, float x, float y,
                                  int limit, const char* hint) {
    // The background sprite's node is also the tap area and the input field; its child "Label"
    // shows what is typed.
    GameObject* go = Sprite(parent, name, "input_bg", w, 56, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    auto* input = go->AddComponent<platform::ui::UiInputField>();
    input->SetLabel(Label(go, "Label", w - 20, 40, 0, 0, 22));
    input->DefaultText = hint;
    input->CharacterLimit = limit;
    return input;
}

// The emblem atlas of the picker and the headers (names only: the snapshot colours by name).
platform::ui::UiAtlas* EmblemAtlas(GameObject* root) {
    // One atlas, on a hidden node under the menu root, serves every emblem and picker of the menu
    // and lives as long as that root.
    auto* atlas = Hidden(Child(root, "GuildEmblems"))->AddComponent<platform::ui::UiAtlas>();
    for (int i = 1; i <= GuildMenuLayout::kEmblems; ++i) {
        platform::ui::UiSpriteData sprite;
        // Numbering starts at 1, not 0: the third entry is the fragment followed by "_3", and the
        // last one ends in kEmblems itself.
        sprite.Name = std::string(GuildMenuLayout::kEmblemFragment) + "_" + std::to_string(i);
        sprite.Width = sprite.Height = 96;
        atlas->AddSprite(std::move(sprite));
    }
    return atlas;
}

// The sprite helper takes no atlas, so the emblem's is set as a second step. "Guild_1" is only the
// starting picture.
platform::ui::UiSprite* Emblem(GameObject* parent, const char* name, int size, float x, float y,
                               platform::ui::UiAtlas* atlas) {
    auto* sprite = Sprite(parent, name, "Guild_1", size, size, x, y);
    sprite->SetAtlas(atlas);
    return sprite;
}

// A scrolling list: "SV" with "Grid" (a wrapping list or a vertical grid of `cellHeight` rows).
GameObject* List(GameObject* page, const char* view, const char* gridName, int height, float y,
                 bool wrapping, int cellHeight = kCellHeight) {
    // Builds view and grid as parent and child and returns the grid. The view carries the clipping
    // panel and the scrolling, so the rows under it are cut at its edges.
    GameObject* sv = Child(page, view, 0, y);
    auto* panel = sv->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kWidth, static_cast<float>(height)});
    sv->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // Puts the centre of the first row half a row below the view's top edge. For a height of 780
    // and rows of 120 that is 390 - 60 = 330, so the row fills y 270 to 390 and starts flush with
    // the clip region.
    GameObject* grid = Child(sv, gridName, 0, height / 2.0f - cellHeight / 2.0f);
    if (wrapping) {
        // The item size has to equal the row pitch used for the start position above, or the rows
        // drift away from the clip edge.
        grid->AddComponent<platform::ui::UiWrapContent>()->ItemSize = cellHeight;
        grid->AddComponent<UI::UIWrapContentExtension>();
    } else {
        auto* g = grid->AddComponent<platform::ui::UiGrid>();
        g->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
        g->SetCellSize(kWidth, static_cast<float>(cellHeight));
        // No limit per line, so the rows stay in a single column however many there are.
        g->SetMaxPerLine(0);
    }
    return grid;
}

// The search result: "Result" (a scroll view) with the one-cell grid "Grid2".
GameObject* ResultList(GameObject* page, float y) {
    // Returns the scroll view rather than the grid, unlike List, so that a caller can hide the
    // whole result at once. The suggestion page does so.
    GameObject* result = Child(page, "Result", 0, y);
    auto* panel = result->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    result->AddComponent<platform::ui::UiScrollView>();
    auto* grid = Child(result, "Grid2", 0, 300)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(kWidth, kCellHeight);
    return result;
}

// Guild and Skill have columns of their own. Member, Select and Applicant share the member
// columns, and the last two add their controls to them.
enum class CellForm { Guild, Member, Select, Applicant, Skill };

// The cell template "ItemPref" of a page, with the children of its form.
void Cell(GameObject* page, CellForm form, GameObject* parent = nullptr) {
    // The template is hidden, so only rows made from it show. Without `parent` it sits directly
    // under the page, beside the list and not inside the grid, where it would take up a row's
    // place.
    GameObject* cell = Hidden(Child(parent != nullptr ? parent : page, "ItemPref"));
    cell->AddComponent<platform::ui::UiDragScrollView>();
    Sprite(cell, "Bg", "cell_bg", kWidth - 20, kCellHeight - 10, 0, 0);
    UiTools::AddWidgetCollider(Sprite(cell, "icon", "", 84, 84, -260, 0)->GetGameObject());
    Label(cell, "name", 220, -90, 30, 22);
    Label(cell, "lv", 80, -200, -36, 16);
    switch (form) {
        case CellForm::Guild: {
            Label(cell, "desc", 260, -60, -10, 16);
            Label(cell, "content", 90, 110, 30, 18);
            // The button names come from GuildMenuItem's constants, so the template and the cell's
            // code can't drift apart when one is renamed.
            GameObject* join =
                Sprite(cell, GuildMenuItem::BTNJOIN, "btn_x68_1", 140, 56, 230, 0)->GetGameObject();
            UiTools::AddWidgetCollider(join);
            // The caption is nested as "bg/Label" here, not as the "txt" that Button would make.
            Label(Child(join, "bg"), "Label", 124, 40, 0, 0, 22)->SetText("申请加入");
            break;
        }
        case CellForm::Skill:
            Label(cell, "desc", 360, 0, -20, 16);
            Sprite(cell, "activate", "activate", 90, 40, 250, 0);
            break;
        // Covers Member, Select and Applicant. A new form without a case of its own would get the
        // member columns too.
        default: {
            Sprite(cell, "rankIcon", "", 36, 36, -230, -30);
            // Both leader marks start hidden, so a row shows them only once something turns them
            // on.
            Sprite(cell, "master", "master", 60, 26, -90, 0)->GetGameObject()->SetActive(false);
            Sprite(cell, "masterIcon", "", 30, 30, -200, 30)->GetGameObject()->SetActive(false);
            Label(cell, "atk", 130, 40, 30, 18);
            Label(cell, "active", 110, 165, 30, 18);
            Label(cell, "status", 140, 40, -30, 16);
            if (form == CellForm::Select) {
                GameObject* select =
                    Sprite(cell, GuildMenuItem::BTNSELECT, "check_bg", 50, 50, 270, 0)
                        ->GetGameObject();
                UiTools::AddWidgetCollider(select);
                // The tick is a child of the box and starts hidden, so a fresh row reads as not
                // selected.
                Sprite(select, "selected", "check", 40, 40, 0, 0)
                    ->GetGameObject()
                    ->SetActive(false);
            }
            if (form == CellForm::Applicant) {
                // The two buttons, 100 wide each, span x 120 to 220 and 220 to 320: they meet
                // without overlapping and end at the row background's right edge.
                Button(cell, GuildMenuItem::BTNAGREE, "同意", 100, 170, -30);
                Button(cell, GuildMenuItem::BTNREFUSE, "拒绝", 100, 270, -30);
            }
            break;
        }
    }
    // Added last, when the children of the chosen form are in place.
    cell->AddComponent<GuildMenuItem>();
}

// Pages under "Layers" are named by number, and the numbers match the page types of
// GuildMenuLayer: 0 to 2 without a guild, 0 to 4 with one. Types 10 and 11 live under "Manage"
// instead.
GameObject* Page(GameObject* layers, const char* name) {
    return Child(layers, name);
}

// The same component serves every page. Its type is still -1 after this, so a page does not know
// what it is until Init is called on it.
void AddLayer(GameObject* page) {
    page->AddComponent<GuildMenuLayer>();
}

// Two pages get a picker of their own, the create page and the leader's page, both drawing from
// the shared atlas.
void Picker(GameObject* page, platform::ui::UiAtlas* atlas) {
    GameObject* picker = Hidden(Child(page, "SelectIcon"));
    // Depth 40 lies above the lists' 25 and the root's 20; the text box, at 45, lies above the
    // picker.
    picker->AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The mask covers the area around the dialog and has a collider, so taps there don't reach the
    // page below.
    UiTools::AddWidgetCollider(Sprite(picker, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(picker, "Bg", "dialog_bg", 560, 520, 0, 0);
    // Four emblems to a line, 110 apart, from x -200: the columns stand at -200, -90, 20 and 130.
    auto* grid = Child(picker, "Grid", -200, 150)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(110, 110);
    grid->SetMaxPerLine(4);
    // The entry template "0" stays outside the grid and hidden, so the grid doesn't count it as an
    // emblem.
    GameObject* entry = Hidden(Child(picker, "0"));
    UiTools::AddWidgetCollider(entry);
    Emblem(entry, "Icon", 96, 0, 0, atlas);
    Sprite(entry, "select", "select", 104, 104, 0, 0)->GetGameObject()->SetActive(false);
    Button(picker, "btnConfirm", "确定", 180, 0, -200);
}

// The text box of the leader's page: "commonMenu" with its title, input and buttons.
void InputBox(GameObject* page) {
    GameObject* box = Hidden(Child(page, "commonMenu"));
    box->AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    UiTools::AddWidgetCollider(Sprite(box, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(box, "Bg", "dialog_bg", 560, 360, 0, 0);
    Label(box, "title", 400, 36, 0, 130, 24);
    Input(Sprite(box, "chatBg", "input_bg", 480, 64, 0, 30)->GetGameObject(), "input", 460, 0, 0,
          GuildMenuRules::kTextLimit, "请输入内容");
    // "btnOK" and "btnChange" stand on the same spot, so whoever opens the box has to show one and
    // hide the other.
    Button(box, "btnOK", "确定", 180, 0, -100);
    Button(box, "btnChange", "1000", 180, 0, -100);
    UiTools::AddWidgetCollider(
        Sprite(box, "btnClose", "btn_close", 56, 56, 260, 160)->GetGameObject());
}

// The promotion page: the contributions' grid with its row template, the total, the amount, and
// the contribute, promote and back buttons.
void PromotePage(GameObject* guild) {
    GameObject* page = Hidden(Child(guild, "PromoteLayer", 0, -150));
    Sprite(page, "Bg", "dialog_bg", kWidth, 600, 0, 0);
    Label(page, "title", 300, 30, 0, 270, 24)->SetText("公会晋升");
    auto* grid = Child(page, "Grid", 0, 200)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(kWidth, 40);
    grid->SetMaxPerLine(0);
    // The row template is a bare label here, not a GuildMenuItem cell like the "ItemPref" of the
    // other pages.
    Label(page, "ItemPref", 500, 32, 0, 0, 20);
    // The sum right after its caption.
    auto* totalTitle = Label(page, "totalTitle", 160, 30, -140, -130, 20);
    totalTitle->SetText("已捐献");
    // The caption's box ends at x -60 and the number's starts at -56. Aligned towards each other,
    // the two texts keep that gap of 4 whatever the number of digits.
    totalTitle->SetAlignment(platform::ui::TextAlignment::Right);
    Label(page, "total", 120, 30, 4, -130, 22)->SetAlignment(platform::ui::TextAlignment::Left);
    Input(page, "input", 260, -90, -190, 10, "输入捐献数量");
    Button(page, "btnRaise", "捐献", 140, 150, -190);
    Button(page, "btnPromote", "晋升", 180, -110, -250);
    Button(page, "btnBack", "返回", 180, 110, -250);
    page->AddComponent<GuildMenuPromote>();
}

// Names the tabs "0", "1" and so on in the order of `names`, so reordering the captions changes
// which number each one stands for. No tab is switched on here; the first choice is left to the
// menu logic.
GameObject* Tabs(GameObject* parent, int group, const std::vector<const char*>& names, float y) {
    GameObject* tabs = Child(parent, "Tabs", 0, y);
    const float step = 160.0f;
    // Centres the row on its parent: four tabs stand at x -240, -80, 80 and 240, three at -160, 0
    // and 160. At 150 wide they leave gaps of 10.
    const float first = -step * static_cast<float>(names.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        GameObject* tab = Sprite(tabs, std::to_string(i).c_str(), "tab_bg", 150, 60,
                                 first + step * static_cast<float>(i), 0)
                              ->GetGameObject();
        UiTools::AddWidgetCollider(tab);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        // Toggles of one group exclude each other, so the two main rows and the info page's small
        // tabs each need a group number of their own.
        toggle->Group = group;
        // The shown tab's picture, under its lit caption: the toggle shows it while on.
        toggle->SetActiveSprite(Sprite(tab, "Selected", "tab_selected", 150, 60, 0, 0));
        auto* label = Label(tab, "Label", 140, 40, 0, 0, 22);
        label->SetText(names[i]);
        label->GetGameObject()->AddComponent<UI::UIStyleHelper>()->Setup(
            UI::UIStyleType::TabUnselected, label, nullptr);
    }
    return tabs;
}

// The suggestion and search pages use the same names for their bar ("bg/input", "bg/btnSearch"),
// result and cell, so one page routine's lookups can work on both.
void NoneGuildRoot(GameObject* root, platform::ui::UiAtlas* atlas) {
    GameObject* none = Child(root, "NoneGuild");
    Tabs(none, GuildMenuLogic::kNoneGuildGroup, {"推荐公会", "创建公会", "搜索公会"}, 520);
    GameObject* layers = Child(none, "Layers", 0, -20);

    GameObject* suggest = Page(layers, "0");
    GameObject* bar = Child(suggest, "bg", 0, 430);
    Input(bar, "input", 360, -100, 0, 10, "输入公会ID");
    Button(bar, "btnSearch", "搜索", 140, 180, 0);
    List(suggest, "SV", "Grid", 780, -20, true);
    // The result takes the same place as the suggestion list, so it starts hidden and the two need
    // to be swapped, not shown together.
    Hidden(ResultList(suggest, -20));
    Label(suggest, "NoItem", 400, 40, 0, 0, 24)->SetText("暂无推荐公会");
    Cell(suggest, CellForm::Guild);
    AddLayer(suggest);

    GameObject* create = Page(layers, "1");
    GameObject* icon = Sprite(create, "icon", "icon_bg", 140, 140, 0, 300)->GetGameObject();
    UiTools::AddWidgetCollider(icon);
    // The emblem "icon" sits inside a node also called "icon". The leader's page repeats this
    // nesting, so the path to the emblem is "icon/icon" on both.
    Emblem(icon, "icon", 120, 0, 0, atlas);
    Label(create, "tip", 400, 30, 0, 200, 20)->SetText("点击图标更换公会徽章");
    Input(Sprite(create, "inputBg", "input_bg", 420, 64, 0, 100)->GetGameObject(), "input", 400, 0,
          0, 7, "输入公会名称");
    GameObject* found = Button(create, "btnCreate", "100", 220, 0, -40);
    // The price reads in diamonds: their icon before the number.
    found->Find("txt")->GetTransform()->SetLocalPosition({22, 0, 0});
    Sprite(found, "icon", "icon_diamond", 36, 36, -40, 0);
    Label(found, "title", 200, 30, 0, 50, 20)->SetText("创建公会");
    Picker(create, atlas);
    AddLayer(create);

    GameObject* search = Page(layers, "2");
    GameObject* searchBar = Child(search, "bg", 0, 430);
    Input(searchBar, "input", 360, -100, 0, 10, "输入公会ID");
    Button(searchBar, "btnSearch", "搜索", 140, 180, 0);
    ResultList(search, 200);
    Cell(search, CellForm::Guild);
    AddLayer(search);
}

// The header hangs on the guild root and not on a page, so it stays up while the tabs switch
// pages.
void Header(GameObject* guild, platform::ui::UiAtlas* atlas) {
    GameObject* info = Child(guild, "Info", 0, 420);
    Sprite(info, "Frame", "header_bg", kWidth, 200, 0, 0);
    Emblem(info, "icon", 120, -250, 20, atlas);
    Label(info, "name", 240, -70, 60, 26);
    Label(info, "id", 160, -110, 20, 18);
    Label(info, "lv", 80, 40, 20, 18);
    Label(info, "desc", 420, 40, -20, 18);
    Label(info, "content", 120, 250, 60, 20);
    GameObject* barGo = Child(info, "ProgressBar", 40, -70);
    Sprite(barGo, "Bg", "bar_bg", 420, 24, 0, 0);
    auto* bar = barGo->AddComponent<platform::ui::UiProgressBar>();
    // The fill has the size of the bar's background, so a full bar covers it exactly.
    bar->SetForeground(Sprite(barGo, "Fill", "bar_fill", 420, 24, 0, 0));
    Label(barGo, "Label", 200, 20, 0, 0, 16);
    // The two promotion pictures lie on the same spot, one for each state, so only one of them
    // should be visible at a time.
    Sprite(info, "PromoteBg0", "promote_off", 100, 40, 250, 10);
    Sprite(info, "PromoteBg1", "promote_on", 100, 40, 250, 10);
    // Above the promote button, which would hide its foot.
    Label(info, "PromoteTip", 200, 20, 200, -30, 16)->SetText("公会晋升后开启公会Boss");
    Button(info, "btnPromote", "晋升", 100, 270, -70);
}

void GuildRoot(GameObject* root, platform::ui::UiAtlas* atlas) {
    GameObject* guild = Child(root, "HaveGuild");
    Header(guild, atlas);
    // The header frame spans y 320 to 520 and these tabs 260 to 320, so the row joins the header's
    // lower edge.
    Tabs(guild, GuildMenuLogic::kHaveGuildGroup, {"公会信息", "公会任务", "公会技能", "公会管理"},
         290);
    GameObject* layers = Child(guild, "Layers", 0, -200);

    GameObject* info = Page(layers, "0");
    GameObject* bar = Child(info, "bar_chat", 0, 330);
    // The info page's own two tabs switch between the power list and the activity list. The first
    // starts on, which agrees with the activity list and its caption starting hidden.
    for (int i = 0; i < 2; ++i) {
        GameObject* tab = Sprite(bar, std::to_string(i).c_str(), "tab_bg", 120, 44,
                                 -250.0f + 130.0f * static_cast<float>(i), 0)
                              ->GetGameObject();
        UiTools::AddWidgetCollider(tab);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        toggle->Group = GuildMenuLayer::kInfoTabGroup;
        toggle->StartsActive = i == 0;
        Label(tab, "Label", 110, 30, 0, 0, 18)->SetText(i == 0 ? "战力" : "活跃");
    }
    Label(bar, "title", 300, 24, 150, 0, 18)->SetText("成员  等级  战力  活跃");
    // Hidden hands back the node and not the label, so the label is fetched from it again to set
    // the text.
    Hidden(Label(bar, "active", 300, 24, 150, 0, 18)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("成员  活跃排名");
    GameObject* atk = Child(info, "ATKGameObject");
    List(atk, "SV", "Grid", 520, 50, false);
    Cell(info, CellForm::Member);
    GameObject* ranking = Hidden(Child(info, "ActiveGameObject"));
    List(ranking, "SV", "Grid", 520, 50, false);
    Cell(ranking, CellForm::Member);
    // The activity list is a layer nested in the info page, with its own "SV", "Grid" and
    // "ItemPref", so its rows and refreshes are kept apart from the power list's.
    AddLayer(ranking);
    AddLayer(info);

    // Page 1 gets a layer but no nodes, which keeps the page numbers in step with the tabs.
    AddLayer(Page(layers, "1"));

    GameObject* skills = Page(layers, "2");
    List(skills, "SV", "Grid", 580, 50, false);
    Cell(skills, CellForm::Skill);
    AddLayer(skills);

    // Four tabs face five pages: the management tab has page 3 for the leader and page 4 for
    // everybody else.
    GameObject* manage = Page(layers, "3");
    Emblem(Child(manage, "icon", 0, 250), "icon", 120, 0, 0, atlas);
    GameObject* anchor = Child(manage, "anchor", 0, 60);
    GameObject* buttons = Child(anchor, "Grid");
    const char* ownerButtons[][2] = {
        {"btnChangeName", "修改名称"},  {"btnChangeNotice", "修改公告"},
        {"btnRecruitment", "招募公告"}, {"btnBroadcast", "公会广播"},
        {"btnChangeIcon", "更换徽章"},  {"btnMemberManage", "成员管理"},
        {"btnApplyFor", "申请列表"},    {"btnDissolve", "解散公会"}};
    // Two columns, filled row by row: index 5 lands in the right column at x 110, y -140. The
    // bound is written out, so a new row in the table needs it raised as well.
    for (int i = 0; i < 8; ++i)
        Button(buttons, ownerButtons[i][0], ownerButtons[i][1], 200, i % 2 == 0 ? -110.0f : 110.0f,
               -70.0f * static_cast<float>(i / 2));
    Picker(manage, atlas);
    InputBox(manage);
    AddLayer(manage);

    // The member's page keeps the leader page's path and names for the applicants and member list
    // buttons ("anchor/Grid/btnApplyFor", "anchor/Grid/btnMemberManage").
    GameObject* member = Page(layers, "4");
    GameObject* memberButtons = Child(Child(member, "anchor", 0, 60), "Grid");
    Button(memberButtons, "btnTempOwner", "临时管理", 200, -110, 0);
    Button(memberButtons, "btnApplyFor", "申请列表", 200, 110, 0);
    Button(memberButtons, "btnMemberManage", "成员列表", 200, -110, -70);
    Label(member, "tip3", 500, 24, 0, -100, 18);
    Hidden(Label(member, "tip10", 500, 24, 0, -100, 18)->GetGameObject());
    AddLayer(member);

    // Member list and applicants share this hidden container outside "Layers". Opening one takes
    // two steps: show the container, then leave only the wanted child active, since the member
    // list starts active in it and the applicants don't.
    GameObject* container = Hidden(Child(guild, "Manage", 0, -120));
    GameObject* kick = Child(container, "manageLayer");
    List(kick, "SV", "Grid", 560, 80, false);
    Cell(kick, CellForm::Select);
    Label(kick, "title", 400, 24, 0, 390, 20)->SetText("成员列表");
    Hidden(Label(kick, "tip", 400, 24, 0, 0, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("公会中暂无其他成员");
    Button(kick, "btnKickout", "踢出公会", 160, -200, -260);
    Button(kick, "btnZr", "转让会长", 160, 0, -260);
    // The button's own "txt" stays empty and the visible text is the separate child "Label", so a
    // change of caption has to go to "Label".
    GameObject* vice = Button(kick, "btnRm", "", 160, 200, -260);
    Label(vice, "Label", 140, 30, 0, 0, 20)->SetText("任命副会长");
    AddLayer(kick);
    GameObject* apply = Hidden(Child(container, "applyForLayer"));
    List(apply, "SV", "Grid", 560, 80, true);
    Cell(apply, CellForm::Applicant);
    Label(apply, "title", 400, 24, 0, 390, 20)->SetText("申请列表");
    Hidden(Label(apply, "tip", 400, 24, 0, 0, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无入会申请");
    AddLayer(apply);

    // The mission screen is a hidden child of the guild root, not a numbered page, and so is the
    // promotion page after it.
    Hidden(AssignGuildMissionLayout::Add(guild)->GetGameObject());
    PromotePage(guild);
}

void BuildGuildMenu(GameObject& root, GuildMenuLogic&) {
    // The lowest panel depth of the menu: lists, picker and text box all use higher ones and draw
    // over it.
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // The dialog takes the taps on it, a greyed-out button's too, which would reach the bar's
    // buttons under it otherwise.
    platform::ui::UiSprite* bg =
        Sprite(&root, "Bg", "dialog_bg", kWidth + 40, static_cast<int>(kDialogTop - kDialogBottom),
               0, (kDialogTop + kDialogBottom) / 2);
    // Below the default depth, so the background's picture and collider stay behind the widgets
    // that share the root's panel.
    bg->SetDepth(-1);
    UiTools::AddWidgetCollider(bg->GetGameObject());
    Label(&root, "Title", 300, 44, 0, 590, 30)->SetText("公会");
    // Has to come before both roots, which pass the pointer on to their emblems.
    platform::ui::UiAtlas* atlas = EmblemAtlas(&root);
    NoneGuildRoot(&root, atlas);
    GuildRoot(&root, atlas);
    // These buttons hang on the menu root, so they exist with and without a guild.
    GameObject* buttons = Child(&root, "Buttons");
    UiTools::AddWidgetCollider(
        Sprite(buttons, "btnBack", "btn_close", 56, 56, kWidth / 2 - 24, 588)->GetGameObject());
    Button(buttons, "btnRefresh", "公会玩法", 180, -220, kBottomRowY);
    Button(buttons, "btnShop", "公会商店", 180, 0, kBottomRowY);
    Button(buttons, "btnLeave", "退出公会", 180, 220, kBottomRowY);
}

void InstallRoute() {
    auto& followUp = UI::PopupSeams::Current().RouteFollowUp;
    // The handler set before is moved into the capture before the assignment replaces it, so the
    // routes of other menus go on working behind this one.
    followUp = [next = std::move(followUp)](UI::MenuBase& menu, std::string_view operation,
                                            std::int32_t argument) {
        // Both conditions have to hold: another menu gives a null cast, and another operation on
        // the guild menu is passed on like any foreign one.
        if (auto* guild = dynamic_cast<GuildMenuLogic*>(&menu); guild && operation == "SetStartTab")
            return guild->SetStartTab(argument);
        // There may have been no earlier handler, and calling an empty std::function throws.
        if (next)
            next(menu, operation, argument);
    };
}

}  // namespace

void GuildMenuLayout::Install() {
    ORVEX_MENU(GuildMenuLogic::MenuName, GuildMenuLogic, BuildGuildMenu);
    // Stored under a fixed key, so installing twice replaces the entry instead of clearing twice.
    // Both resets are needed at logout: the layer's static lists and the fetch state outlive the
    // menu itself.
    Data::GameManager::LogoutResets()["guild"] = [] {
        GuildMenuLayer::ResetForLogout();
        GuildInfoFetch::Reset();
    };
    // Lets replies mark the pages for a rebuild without knowing the menu's classes.
    GuildReplies::SetRefreshHandler(&GuildMenuLayer::EnableRefresh);
    Tasks::TaskSeams::Current().SetMemberActive = &GuildMenuLogic::SetMemberActive;
    InstallRoute();
}

}  // namespace Orvex::Guild
