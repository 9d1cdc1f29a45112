/*
 * Builds the widget trees of three menus in code, the guild boss menu, its damage ranking and the
 * entrance, and registers a builder for each. Small helpers make captions, buttons, bars, grids
 * and scroll lists, and the page functions combine them under a common parent. Objects are tied to
 * the logic by name: GuildBossHelp, for one, finds "SV", "startPos" and "OneBossPref" by these
 * strings, so a rename has to be made on both sides. Creation order matters where a depth is
 * computed from what already exists.
 */
#include "features/social/guild/boss/GuildBossLayout.h"

#include <string>

#include "features/social/guild/boss/GuildBossHelp.h"
#include "features/social/guild/boss/GuildBossMenuItem.h"
#include "features/social/guild/boss/GuildBossMenuLayer.h"
#include "features/social/guild/boss/GuildBossMenuLogic.h"
#include "features/social/guild/boss/GuildBossRankMenuLogic.h"
#include "features/social/guild/boss/GuildEntranceMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWrapContent.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MeshWidget.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Guild {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;
using Layer = GuildBossMenuLogic::Layer;

// A count right after its caption, the caption's box `titleW` wide about `titleX`.
void AfterTitle(GameObject* parent, const char* titleName, const char* title, int titleW,
                float titleX, const char* name, int w, float y, int size) {
    auto* caption = Label(parent, titleName, titleW, titleX, y, size);
    caption->SetText(title);
    caption->SetAlignment(platform::ui::TextAlignment::Right);
    // Leaves a gap of 10 between the two boxes. For titleW 160, titleX -220 and w 80 the centre is
    // -220 + 120 + 10 = -90: the caption ends at -140 and the count begins at -130. The cast comes
    // before the halving so that an odd sum keeps its half.
    Label(parent, name, w, titleX + static_cast<float>(titleW + w) / 2 + 10, y, size)
        ->SetAlignment(platform::ui::TextAlignment::Left);
}

constexpr int kBossWidth = 660;
// The row pitch of both kinds of scroll list. The chest cell's background is 10 lower than this,
// which leaves a gap between neighbouring rows.
constexpr int kBossCell = 110;

GameObject* BossButton(GameObject* parent, const char* name, const char* text, int w, float x,
                       float y) {
    GameObject* b = Sprite(parent, name, "btn_x68_1", w, 56, x, y)->GetGameObject();
    // The collider makes the picture itself take the taps; the caption is only a child, 16
    // narrower so that it keeps clear of the edges.
    UiTools::AddWidgetCollider(b);
    Label(b, "txt", w - 16, 40, 0, 0, 22)->SetText(text);
    return b;
}

platform::ui::UiProgressBar* Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* barGo = Sprite(parent, name, "bar_bg", w, 28, x, y)->GetGameObject();
    auto* bar = barGo->AddComponent<platform::ui::UiProgressBar>();
    // The fill is 4 smaller than the background both ways and centred on it, so a border of 2
    // stays visible all round.
    bar->SetForeground(Sprite(barGo, "Fill", "bar_fill", w - 4, 24, 0, 0));
    Label(barGo, "txt", 120, 22, 0, 0, 18);
    return bar;
}

// Callers that want one unbroken row or column pass 0 as `perLine`; the arrangement then decides
// which of the two it is.
platform::ui::UiGrid* Grid(
    GameObject* parent, const char* name, float x, float y, int cellW, int cellH, int perLine,
    platform::ui::UiGrid::Arrangement arrangement = platform::ui::UiGrid::Arrangement::Horizontal) {
    auto* grid = Child(parent, name, x, y)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(arrangement);
    grid->SetCellSize(static_cast<float>(cellW), static_cast<float>(cellH));
    grid->SetMaxPerLine(perLine);
    return grid;
}

// A clipped vertical scroll view "SV" of `height`; its grid (or wrapping list) "Grid".
GameObject* ScrollList(GameObject* page, int height, float y, bool wrapping) {
    GameObject* sv = Child(page, "SV", 0, y);
    auto* panel = sv->AddComponent<platform::ui::UiPanel>();
    // Above the depth 20 of the menu's own panel, so the list draws over the page's back.
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kBossWidth, static_cast<float>(height)});
    sv->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // Centres the first row half a cell below the clip's upper edge: a height of 880 gives 440 -
    // 55 = 385, and 720 gives 360 - 55 = 305.
    const float top = height / 2.0f - kBossCell / 2.0f;
    // The wrapping list has no grid to space its rows, so the cell height goes in as its item
    // size. Both kinds start at the same height and carry the same name, so a lookup of "Grid"
    // works for either.
    if (wrapping) {
        GameObject* grid = Child(sv, "Grid", 0, top);
        grid->AddComponent<platform::ui::UiWrapContent>()->ItemSize = kBossCell;
        grid->AddComponent<UI::UIWrapContentExtension>();
        return grid;
    }
    return Grid(sv, "Grid", 0, top, kBossWidth, kBossCell, 0,
                platform::ui::UiGrid::Arrangement::Vertical)
        ->GetGameObject();
}

// The chest cell: the item box with the avatar, names, counts line and the trophy buttons.
void ChestCell(GameObject* page) {
    GameObject* cell = Hidden(Child(page, "ItemPref"));
    Sprite(cell, "Bg", "cell_bg", kBossWidth - 20, kBossCell - 10, 0, 0);
    GameObject* box = UI::LayoutParts::ItemCell(cell, "Box", -260, 0);
    box->AddComponent<UI::ItemBox>();
    Sprite(box, "Avatar", "", 70, 70, 0, 0);
    Label(cell, "name", 260, -60, 22, 22);
    Label(cell, "desc", 320, -30, -22, 16);
    Label(cell, "resourceName", 160, 200, 0, 18);
    // The button shares its place at x 250 with the "noApply" label below, which starts hidden;
    // showing both at once would draw one over the other.
    BossButton(cell, "btnApply", "申请", 120, 250, 0);
    BossButton(cell, "btnDetail", "详情", 90, 140, 0);
    Hidden(Label(cell, "noApply", 120, 250, 0, 16)->GetGameObject())->SetActive(false);
    // Found again by name because Hidden hands back the game object and not the label.
    cell->Find("noApply")->GetComponent<platform::ui::UiLabel>()->SetText("已申请其他");
    cell->AddComponent<GuildBossMenuItem>();
}

void PageButtons(GameObject* page, bool record) {
    GameObject* buttons = Child(page, "Buttons", 0, -560);
    BossButton(buttons, "btnReturn", "返回", 150, -220, 0);
    BossButton(buttons, "btnExplain", "说明", 150, 0, 0);
    // The three buttons stand 220 apart at a width of 150, which leaves 70 between them. Without
    // this one the other two keep their places and the right-hand side stays empty.
    if (record)
        BossButton(buttons, "btnRecord", "记录", 150, 220, 0);
}

// A page's back over the menu's own, clear of the menu's title above it.
void PageBack(GameObject* page) {
    Sprite(page, "Bg", "dialog_bg", kBossWidth + 20, 1140, 0, -20);
}

// One function serves three layers: the back and the cell template are common, and the switch adds
// what differs. `type` is also stored on the page's component at the end, so the layout and the
// component agree on which page this is.
void ChestPage(GameObject* layers, const char* name, Layer type) {
    GameObject* page = Child(layers, name);
    PageBack(page);
    ChestCell(page);
    switch (type) {
        case Layer::Trophy:
            Label(page, "title", 300, 30, 0, 540, 26)->SetText("公会宝箱");
            // This form of Label takes no height: width 200, x 200, y 490, size 20. The title
            // above uses the longer form, with a height of 30 before its position.
            Label(page, "time", 200, 200, 490, 20);
            ScrollList(page, 880, 0, false);
            PageButtons(page, true);
            break;
        case Layer::Apply:
            Sprite(page, "resourceIcon", "", 90, 90, -240, 460);
            Label(page, "resourceName", 260, -40, 480, 24);
            Label(page, "resourceCount", 260, -40, 440, 18);
            // Minutes to the next full hour: the number with its unit.
            Label(page, "countDown", 60, 230, 480, 20);
            Label(page, "countDownUnit", 60, 290, 480, 20)->SetText("分钟");
            Label(page, "rank", 260, -40, 400, 18);
            // Shorter than the other lists and moved down by 20, it spans 340 to -380. That keeps
            // it below the rank line at 400 and above the buttons at -460.
            ScrollList(page, 720, -20, false);
            BossButton(page, "btnApply", "申请", 160, 120, -460);
            // Lies exactly on "btnApply", and the "noApply" label comes on the same spot. Only the
            // label starts hidden, so whatever drives the page has to choose which of the three is
            // seen.
            BossButton(page, "btnUnApply", "放弃申请", 160, 120, -460);
            Hidden(Label(page, "noApply", 200, 120, -460, 18)->GetGameObject());
            PageButtons(page, true);
            break;
        // Layer::Record ends up here, as would any layer without a case of its own. Its list is
        // the only wrapping one, and its buttons leave out "btnRecord".
        default:
            Label(page, "title", 300, 30, 0, 540, 26)->SetText("分配记录");
            ScrollList(page, 880, 0, true);
            PageButtons(page, false);
            break;
    }
    Hidden(page)->AddComponent<GuildBossMenuLayer>()->_type = type;
}

void HelpPage(GameObject* layers) {
    GameObject* page = Child(layers, "Help");
    PageBack(page);
    Label(page, "title", 300, 30, 0, 540, 26)->SetText("公会Boss说明");
    GameObject* sv = Child(page, "SV", 0, 0);
    auto* panel = sv->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kBossWidth, 960});
    sv->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The clip is 960 high, so its upper edge is at 480 and the first entry's line is centred 20
    // below it.
    Child(sv, "startPos", 0, 460);
    // Both templates of this page sit beside the scroll view and are left shown;
    // GuildBossHelp::Start hides them, and its Build places the copies under "SV".
    GameObject* entry = Child(page, "OneBossPref");
    Label(entry, "name", 300, -160, 0, 22);
    Label(entry, "nandu", 200, 120, 0, 22);
    // GuildBossHelp reads the 4 per line and the cell height of 100 back from this grid to lower
    // "endPos". Five rewards take two rows, so the mark goes from -60 to -260, and an entry
    // starting at 460 puts the next at 200.
    Grid(entry, "Grid", -240, -70, 100, 100, 4);
    // Below the last row's names under their icons: the next boss's line starts there.
    Child(entry, "endPos", 0, -60);
    GameObject* icon = UI::LayoutParts::ItemCell(page, "IconPref", 0, 0);
    icon->AddComponent<UI::ItemBox>();
    BossButton(page, "btnReturn", "返回", 150, 0, -560);
    // The component finds its children by name when it starts, so it is added after they have all
    // been made.
    auto* help = Hidden(page)->AddComponent<GuildBossHelp>();
    // Must be filled before the component starts, since its entries are built once with these
    // colours. Level 1 takes the first and level 5 the last.
    help->_colors = {"[2e8b57]", "[1e63b4]", "[8e2ec4]", "[d2691e]", "[c0392b]"};
}

void MainPage(GameObject* layers) {
    GameObject* main = Child(layers, "Main");
    GameObject* boss = Child(main, "Boss", 0, 220);
    Sprite(boss, "Stage", "boss_stage", kBossWidth, 520, 0, 0);
    Child(boss, "Holder", 0, -60)->AddComponent<UI::MeshWidget>();
    Label(boss, "Name", 420, 0, 230, 28);
    Label(boss, "Desc", 600, 0, 190, 18);
    Sprite(boss, "PropertySp", "", 40, 40, -290, 140);
    Label(boss, "Property", 100, -220, 140, 18);
    Sprite(boss, "RaceSp", "", 40, 40, -290, 90);
    Label(boss, "Race", 100, -220, 90, 18);
    GameObject* affix = Child(boss, "Affix", -250, 40);
    Sprite(affix, "Icon", "", 40, 40, -40, 0);
    Label(affix, "Name", 140, 40, 0, 18);
    Bar(boss, "Progress", 500, 0, -200);
    Hidden(Sprite(boss, "Victory", "victory", 200, 100, 0, -60)->GetGameObject());
    Label(boss, "rewardTitle", 120, -260, -245, 18)->SetText("击杀奖励");
    // Stands on the same line as its title: five cells of 96 put the icon centres from -180 to
    // 204, right of the title's box, which ends at -200.
    Grid(boss, "Rewards", -180, -245, 96, 96, 5);
    GameObject* icon = Hidden(Sprite(boss, "IconPref", "cell_bg", 84, 84, 0, 0)->GetGameObject());
    UiTools::AddWidgetCollider(icon);
    Sprite(icon, "icon", "", 70, 70, 0, 0);

    AfterTitle(main, "RemainingTitle", "剩余次数", 160, -220, "Remaining", 80, -110, 18);
    // The count is centred at 100 + 140 + 10 = 250 and ends at 310, still inside the half width of
    // 330.
    AfterTitle(main, "ActiveTitle", "公会活跃", 160, 100, "Active", 120, -110, 18);

    GameObject* rank = Child(main, "Rank", 0, -270);
    Label(rank, "title", 300, 0, 120, 22)->SetText("伤害排行");
    Grid(rank, "Grid", 0, 70, kBossWidth, 80, 0, platform::ui::UiGrid::Arrangement::Vertical);
    GameObject* row = Child(rank, "ItemPref");
    Sprite(row, "Bg", "cell_bg", kBossWidth - 40, 72, 0, 0);
    Label(row, "num", 60, -280, 0, 24);
    Sprite(Child(row, "iconPref", -210, 0), "icon", "", 60, 60, 0, 0);
    Label(row, "Name", 240, -40, 0, 22);
    Label(row, "shanghai", 160, 220, 0, 22);
    Hidden(Label(rank, "Tip", 400, 0, 0, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无成员挑战");
    Hidden(Child(main, "Unlock", 0, -270));

    BossButton(main, "btnReturn", "返回", 120, 260, 560);
    // Cells of 130 hold buttons of 120, so 10 stays between them. Five of them run from -260 to
    // -260 + 4 * 130 = 260, which centres the row; a sixth would need a new start.
    auto* bottom = Grid(main, "Bottom", -260, -560, 130, 60, 0);
    const char* buttons[][2] = {{"btnReset", "重置"},
                                {"btnChallenge", "挑战"},
                                {"btnRank", "排行"},
                                {"btnHelp", "说明"},
                                {"btnTrophy", "宝箱"}};
    // Each button is made at 0, 0 because its place comes from the grid.
    for (const auto& b : buttons)
        BossButton(bottom->GetGameObject(), b[0], b[1], 120, 0, 0);
}

void BuildGuildBossMenu(GameObject& root, GuildBossMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kBossWidth + 40, 1240, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 590, 30)->SetText("公会Boss");
    // Of the five pages under this parent, only Main is left shown; the others are hidden as they
    // are built.
    GameObject* layers = Child(&root, "Layers");
    MainPage(layers);
    HelpPage(layers);
    ChestPage(layers, "Trophy", Layer::Trophy);
    ChestPage(layers, "Apply", Layer::Apply);
    ChestPage(layers, "Record", Layer::Record);
}

void BuildRankMenu(GameObject& root, GuildBossRankMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // The back takes the taps that land on it: no finger reaches the boss menu through it.
    auto* back = Sprite(&root, "Bg", "dialog_bg", kBossWidth + 40, 1240, 0, 0);
    back->SetDepth(0);
    UiTools::AddWidgetCollider(back->GetGameObject());
    Label(&root, "Title", 300, 44, 0, 590, 30)->SetText("伤害排行");
    GameObject* tabs = Child(&root, "Tabs", 0, 520);
    const char* names[] = {"本公会", "全服"};
    // The index serves as the tab's object name and gives its place: -90 for 0 and 90 for 1, which
    // leaves 30 between tabs of 150.
    for (int i = 0; i < 2; ++i) {
        GameObject* tab =
            Sprite(tabs, std::to_string(i).c_str(), "tab_bg", 150, 60, -90.0f + 180.0f * i, 0)
                ->GetGameObject();
        UiTools::AddWidgetCollider(tab);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        // Both tabs share one group, so that turning one on turns the other off; the first starts
        // on.
        toggle->Group = GuildBossRankMenuLogic::kToggleGroup;
        toggle->StartsActive = i == 0;
        // The shown tab's picture, under its caption: the toggle shows it while on.
        toggle->SetActiveSprite(Sprite(tab, "Selected", "tab_selected", 150, 60, 0, 0));
        Label(tab, "Label", 140, 40, 0, 0, 22)->SetText(names[i]);
    }
    AfterTitle(&root, "ActiveTitle", "公会活跃", 160, -100, "Active", 120, 460, 18);
    GameObject* layer = Child(&root, "RankLayer");
    GameObject* sv = Child(layer, "SV", 0, -40);
    auto* panel = sv->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kBossWidth, 900});
    sv->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // Both grids lie on the same spot, so only one may be shown at a time. The clip of 900 has its
    // edge at 450, and half a row of 80 below that gives 410.
    for (const char* grid : {"SelfGrid", "AllGrid"})
        Grid(sv, grid, 0, 410, kBossWidth, 80, 0, platform::ui::UiGrid::Arrangement::Vertical);
    GameObject* row = Child(layer, "RankPref");
    Sprite(row, "Bg", "cell_bg", kBossWidth - 40, 72, 0, 0);
    Label(row, "rank", 60, -280, 0, 24);
    Label(row, "name", 260, -60, 0, 22);
    Label(row, "dmg", 180, 200, 0, 22);
    // Its right edge, 290 + 40 = 330, just meets the edge of the clip, so a wider button or a
    // larger x would be cut off.
    BossButton(row, "btnDetail", "详情", 80, 290, 0);
    // Sits in the upper right corner: x is 330 - 24 = 306, and its edges at 334 and 616 stay
    // within the back's 350 and 620.
    UiTools::AddWidgetCollider(
        Sprite(&root, "btnReturn", "btn_close", 56, 56, kBossWidth / 2 - 24, 588)->GetGameObject());
}

void BuildEntrance(GameObject& root, GuildEntranceMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kBossWidth, 760, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 340, 30)->SetText("公会Boss");
    GameObject* entry = Sprite(&root, "entry", "boss_entry", 560, 360, 0, 80)->GetGameObject();
    UiTools::AddWidgetCollider(entry);
    Bar(entry, "Progress", 460, 0, -140);
    // The lock, tip and level holders share the entry's centre at height 80, so what they hold
    // lies over its picture; the mask has the entry's full size for the same reason.
    GameObject* lock = Child(&root, "Lock", 0, 80);
    // The lock's mask and the texts over the entry draw above it: a widget under an empty holder
    // takes its depth from that holder alone.
    const auto above = [&root](platform::ui::UiWidget* w) {
        // The depth is worked out at the moment of the call, from what the menu holds by then. The
        // order of the calls is therefore the drawing order: the mask has to go first, or it would
        // cover the texts.
        w->SetDepth(UiTools::CalculateNextDepth(&root));
    };
    above(Sprite(lock, "Mask", "mask", 560, 360, 0, 0));
    above(Label(Child(&root, "TipBox", 0, 80), "Tip", 300, 0, 0, 28));
    GameObject* level = Child(&root, "LevelBox", 0, 80);
    above(Label(level, "Level", 80, -40, 0, 28));
    auto* suffix = Label(level, "suffix", 160, 60, 0, 22);
    suffix->SetText("级开启");
    above(suffix);
    AfterTitle(&root, "RemainingTitle", "剩余次数", 160, -80, "Remaining", 80, -160, 20);
    BossButton(&root, "btnUnlock", "前往", 160, 120, -280);
    BossButton(&root, "return", "返回", 160, -120, -280);
}

}  // namespace

// Ties each menu's name to its logic type and its builder. A further menu needs a line of its own
// here.
void GuildBossLayout::Install() {
    ORVEX_MENU(GuildBossMenuLogic::MenuName, GuildBossMenuLogic, BuildGuildBossMenu);
    ORVEX_MENU(GuildBossRankMenuLogic::MenuName, GuildBossRankMenuLogic, BuildRankMenu);
    ORVEX_MENU(GuildEntranceMenuLogic::MenuName, GuildEntranceMenuLogic, BuildEntrance);
}

}  // namespace Orvex::Guild
