// The templates of the activity raid menu (the dates, the tickets with their two buttons, the bonus
// steps over the free-win bar, the stage list and the start button), the summer box, lucky wheel
// and vow pages and the vow's result menu.
#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>

#include "features/activities/ActivityDrawMenu.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "features/activities/ActivityRaidMenuBase.h"
#include "features/activities/ActivityShopBase.h"
#include "ui/widgets/UITab.h"
#include "features/activities/ActivitySummer4.h"
#include "features/activities/ActivityVow.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/BuyCountInputer.h"
#include "ui/widgets/ItemBox.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTools.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

GameObject* RaidButton(GameObject* root, const char* name, const char* caption, float x, float y) {
    GameObject* btn = Button(root, name, caption, "txt", 200, 68, x, y)->GetGameObject();
    btn->Find("txt")->AddComponent<UI::UIStyleHelper>();
    return btn;
}

void BuildActivityMenu2(GameObject& root, ActivityMenu2Logic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(&root, "Bg", "dialog_bg", 700, 1100, 0, 0)->SetDepth(0);
    Button(&root, "btnBack", "关闭", "txt", 64, 64, 310, 510);
    Label(&root, "startEndTime", 500, 32, 0, 470, 22);
    Label(&root, "remainningTime", 300, 30, 0, 430, 22);
    // The count right after its caption.
    auto* ticketsCaption = Label(&root, "ticketsLabel", 120, 30, -220, 380, 22);
    ticketsCaption->SetText("门票");
    ticketsCaption->SetAlignment(platform::ui::TextAlignment::Right);
    Label(&root, "ticketsCount", 100, 30, -100, 380, 22)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    Label(RaidButton(&root, "btnGet", "领取", 30, 380), "count", 80, 24, 0, -44, 18);
    RaidButton(&root, "btnTickets", "购买", 240, 380);
    // The bonus steps over the bar of free wins.
    GameObject* bar = Child(&root, "progressBar", 0, 300);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", 560, 18, 0, 0));
    Label(bar, "txt", 200, 22, 0, 0, 16);
    auto* bonusGrid =
        Child(Child(&root, "bonus", -240, 220), "Grid")->AddComponent<platform::ui::UiGrid>();
    bonusGrid->SetCellSize(160, 110);
    bonusGrid->SetMaxPerLine(0);
    GameObject* bonus = Child(&root, "bonusPref");
    Sprite(bonus, "icon", "", 72, 72, 0, 10);
    Label(bonus, "txt", 150, 24, 0, -40, 16);
    Hidden(Button(bonus, "click", "领取", "txt", 100, 44, 0, -70)->GetGameObject());
    // The stage list, below the bonus steps' captions.
    GameObject* view = Child(&root, "stages", 0, -140);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(35);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 640, 560});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The first row's top at the view's top.
    auto* stageGrid = Child(view, "Grid", 0, 215)->AddComponent<platform::ui::UiGrid>();
    stageGrid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    stageGrid->SetCellSize(620, 130);
    stageGrid->SetMaxPerLine(0);
    GameObject* stage = Sprite(&root, "stagePref", "", 610, 120, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(stage);
    Sprite(Child(stage, "bg"), "bg", "cell_bg", 610, 120, 0, 0);
    auto* chosen = Sprite(stage, "select", "cell_select", 616, 126, 0, 0);
    Hidden(chosen->GetGameObject());
    Sprite(stage, "free", "stage_free", 48, 48, -270, 30);
    Sprite(stage, "plot", "stage_plot", 48, 48, -270, 30);
    Label(stage, "name", 260, 30, -110, 30, 22);
    Label(stage, "bossName", 200, 24, -110, 0, 18);
    // The stage's level and the floor that opens it, each after a caption of its own that shows
    // and hides with it. A cleared stage keeps this look: its level alone, as an open stage
    // shows it (the lock's floor and date are shown by the stage's state).
    for (auto [name, caption, x] : {std::tuple{"supporterLv", "推荐等级", -140.0f},
                                    std::tuple{"unlockFloor", "解锁楼层", 20.0f}}) {
        platform::ui::UiLabel* value = Label(stage, name, 40, 24, x, -30, 18);
        value->SetAlignment(platform::ui::TextAlignment::Left);
        platform::ui::UiLabel* title =
            Label(value->GetGameObject(), "caption", 100, 24, -74, 0, 18);
        title->SetText(caption);
        title->SetAlignment(platform::ui::TextAlignment::Right);
    }
    Hidden(stage->Find("unlockFloor"));
    Hidden(Label(stage, "unlockDate", 200, 24, 10, -30, 16)->GetGameObject());
    GameObject* award = Child(stage, "Award", 150, 0);
    GameObject* reward = Child(award, "pref");
    Sprite(reward, "icon", "", 64, 64, 0, 0);
    Label(reward, "txt", 80, 20, 0, -30, 16);
    Child(award, "Grid")->AddComponent<platform::ui::UiGrid>()->SetCellSize(76, 76);
    // The rewards over the chosen stage's light.
    LiftAbove(award, chosen->Depth());
    RaidButton(&root, "btnStart", "开始挑战", 0, -460);
}

GameObject* ScrollGrid(GameObject* root, const char* name, float y, int w, int h, int cell,
                       int perLine, int rowHeight = 0) {
    GameObject* view = Child(root, name, 0, y);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(40);
    // The hub's loader lifts the list above the hub's own panels (and the town below them).
    view->AddComponent<UI::AutoDepth>()->SetRelativeDepth(2);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The grid lays its cells out right and down from its first: a full row is centred in the
    // view and the first row sits at its top, so no cell of a row falls outside the clipping.
    const float row = static_cast<float>(rowHeight > 0 ? rowHeight : cell + 30);
    auto* grid = Child(view, "grid", -static_cast<float>(cell * (perLine - 1)) / 2,
                       (static_cast<float>(h) - row) / 2)
                     ->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(static_cast<float>(cell), row);
    grid->SetMaxPerLine(perLine);
    return view;
}

}  // namespace

// The three preview cell templates of the treasure and summer pages, hidden, with "Label".
void ActivityFeature::AddTreasurePreviewPrefs(GameObject* root) {
    GameObject* item = Hidden(ItemCell(root, "itemPref", 0, 0));
    item->AddComponent<UI::ItemBox>();
    Hidden(Sprite(item, "qian_effect", "qian_effect", 96, 96, 0, 0)->GetGameObject());
    // The count below the cell's name line (-54), still inside the row.
    Label(item, "Label", 100, 20, 0, -76, 16);
    // A supporter in an item's cell: its head in the quality frame, its name under it at the
    // cells' text size (a whole card shrunk to a cell's size prints its name too small to read),
    // the count below.
    GameObject* supporter = Hidden(ItemCell(root, "supporterPref", 0, 0));
    GameObject::DestroyImmediate(supporter->Find("Count"));
    // The card only shows the supporter the box may hold: no tap of it does anything.
    platform::Component::DestroyImmediate(supporter->GetComponent<platform::ui::UiCollider>());
    auto* card = supporter->AddComponent<Supporters::SupporterBoxBase>();
    card->Frame = Ref(supporter->Find("QualityFrame")->GetComponent<platform::ui::UiSprite>());
    card->Avatar = Ref(supporter->Find("Icon")->GetComponent<platform::ui::UiSprite>());
    card->Name = Ref(supporter->Find("Name")->GetComponent<platform::ui::UiLabel>());
    Label(supporter, "Label", 100, 20, 0, -76, 16);
    GameObject* artifact = Hidden(
        Supporters::SupporterCardLayouts::AddArtifactBox(root, "artifactPref")->GetGameObject());
    Label(artifact, "Label", 100, 24, 0, -40, 18);
}

namespace {

void BuildSummer(GameObject& root, ActivitySummer4&) {
    platform::ui::UiTools::AddWidget<platform::ui::Ui2DSprite>(&root, "bg")
        ->SetDimensions(460, 700);
    // Below the hub's page title.
    Label(&root, "startTime", 220, 28, -110, 260, 20);
    Label(&root, "endTime", 220, 28, 110, 260, 20);
    // The count left today right after its caption.
    auto* leftCaption = Label(&root, "remmainingLabel", 160, 28, -82, -250, 20);
    leftCaption->SetText("今日剩余");
    leftCaption->SetAlignment(platform::ui::TextAlignment::Right);
    Label(&root, "remmaining", 80, 28, 44, -250, 20)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    ActivityFeature::AddTreasurePreviewPrefs(&root);
    ScrollGrid(&root, "sv", 60, 460, 400, 110, 4);
    // The box's price in diamonds, beside the diamond's icon under the button.
    GameObject* buy = RaidButton(&root, "btnGet", "购买", 0, -320);
    Sprite(buy, "costIcon", "icon_diamond", 24, 24, -26, -44);
    Label(buy, "cost", 40, 24, 8, -44, 18)->SetText("20");
}

// Eight cells on a ring of two rows of four, centred on the page: the grid lays its cells out to
// the right of its first.
void BuildDraw(GameObject& root, ActivityDrawMenu&) {
    // Rows far enough apart that a prize's name clears the highlight of the cell below.
    auto* grid = Child(&root, "grid", -165, 130)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(110, 120);
    grid->SetMaxPerLine(4);
    for (int i = 0; i < 8; ++i) {
        GameObject* cell = Child(grid->GetGameObject(), std::to_string(i + 1).c_str());
        // The prize's count in the cell's corner, where the cell's own would be; its name below.
        GameObject* icon = ItemCell(cell, "iconBg", 0, 0);
        icon->AddComponent<UI::ItemBox>();
        GameObject::DestroyImmediate(icon->Find("Count"));
        Hidden(Sprite(cell, "Get", "draw_get", 90, 90, 0, 0)->GetGameObject());
        Hidden(Sprite(cell, "2", "draw_mask", 90, 90, 0, 0)->GetGameObject());
        // The highlight rims the cell; the prize's name lies below it.
        Hidden(Sprite(cell, "Select", "draw_select", 92, 92, 0, 0)->GetGameObject());
        Place(icon->Find("Name"), 0, -58);
        // The prize's count over the cell's marks: a claimed prize still reads what it gave.
        Label(cell, "desc", 80, 24, 20, -28, 16);
    }
    grid->Reposition();
    GameObject* btn = RaidButton(&root, "btnDraw", "抽奖", 0, -200);
    Label(btn, "price", 100, 24, 30, -44, 18);
    Sprite(btn, "icon", "icon_diamond", 28, 28, -30, -44);
    Hidden(Label(&root, "overLabel", 300, 30, 0, -260, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("奖励已经全部领取");
}

void BuildVow(GameObject& root, ActivityVow&) {
    ItemCell(&root, "vow", -150, 320)->AddComponent<UI::ItemBox>();
    Label(&root, "itemCount", 100, 28, -60, 320, 22);
    // A cell holds the whole card with its rank under it; three cells fill the page's width with a
    // gap between neighbours, so no card reaches into the next one's tap.
    namespace Cards = Supporters::SupporterCardLayouts;
    constexpr int kCellW = Cards::CardWidth;
    constexpr int kCellH = Cards::CardHeight + 30;
    GameObject* pref = Sprite(&root, "pref", "", kCellW, kCellH, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(pref);
    auto* backdrop = Sprite(pref, "di", "qiyuan_3", kCellW, kCellH, 0, 0);
    Cards::AddSupporterBox(pref, "supporter");
    // The card over the cell's backdrop, and the cell's own (empty) picture over both: the cell
    // takes the finger, not the card's parts.
    UI::LayoutParts::LiftAbove(pref->Find("supporter"), backdrop->Depth());
    int top = 0;
    for (const auto* w : pref->GetComponentsInChildren<platform::ui::UiWidget>(true))
        top = std::max(top, w->Depth());
    pref->GetComponent<platform::ui::UiWidget>()->SetDepth(top + 1);
    UI::LayoutParts::Place(pref->Find("supporter"), 0, 15);
    Label(pref, "rank", 80, 24, 0, -kCellH / 2.0f + 14, 18);
    ScrollGrid(&root, "sv", 0, 480, 500, kCellW + 8, 3, kCellH + 12);
    RaidButton(&root, "btnGet", "祈愿", 0, -320);
}

void BuildVowReward(GameObject& root, ActivityVowRewardMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    GameObject* mask = Sprite(&root, "mask", "dialog_mask", 720, 1280, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(mask);
    // The drawn supporter on its own backdrop: the dimmed page's cards stay under it.
    Sprite(&root, "bg", "dialog_bg", 600, 800, 0, 0);
    Child(&root, "viewHolder");
    Sprite(&root, "rank", "", 120, 60, 0, 200);
    Label(&root, "name", 300, 36, 0, 140, 26);
    Hidden(Label(&root, "tips", 300, 30, 0, -500, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("点击任意处关闭");
}

// The shop's count dialog: the good, the count with its steps and input, the total price, the
// purchases left, confirm and close; hidden until a purchase asks for a count.
void BuildCountDialog(GameObject* root) {
    // Over the shop behind a veil that takes the taps meant for the cells under it.
    GameObject* dialog = Hidden(Child(root, "inputer", 0, -60));
    dialog->AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(dialog, "mask", "dialog_mask", 720, 1280, 0, 60)->GetGameObject());
    Sprite(dialog, "Bg", "dialog_bg", 560, 420, 0, 0);
    auto* inputer = dialog->AddComponent<UI::BuyCountInputer>();
    inputer->_item.Set(ItemCell(dialog, "item", 0, 120)->AddComponent<UI::ItemBox>());
    inputer->_leftChance.Set(Label(dialog, "leftChance", 300, 28, 0, 50, 20));
    inputer->_btnMinus.Set(Button(dialog, "btnMinus", "-", "txt", 64, 64, -200, -10));
    GameObject* input = Sprite(dialog, "input", "input_bg", 180, 60, -50, -10)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(input);
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    platform::ui::UiLabel* count = Label(input, "buyCount", 160, 50, 0, 0, 24);
    field->SetLabel(count);
    inputer->_input.Set(field);
    inputer->_buyCount.Set(count);
    inputer->_btnAdd.Set(Button(dialog, "btnAdd", "+", "txt", 64, 64, 90, -10));
    inputer->_btnMax.Set(Button(dialog, "btnMax", "最大", "txt", 90, 64, 200, -10));
    inputer->_cost.Set(ItemCell(dialog, "cost", 0, -90)->AddComponent<UI::ItemBox>());
    inputer->_btnClose.Set(Button(dialog, "btnClose", "取消", "txt", 180, 64, -120, -170));
    inputer->_btnConfirm.Set(Button(dialog, "btnConfirm", "确定", "txt", 180, 64, 120, -170));
}

// A festival's name and its story page's lines, by ActivityType.
struct FestivalTexts {
    const char* Name;
    const char* Title;
    const char* Story;
};

FestivalTexts TextsOf(Config::ActivityType type) {
    switch (type) {
        case Config::ActivityType::ChineseValentine:
            return {"七夕", "七夕·鹊桥相会", "银河之上鹊桥再现，与伙伴们一起守护这一夜的相逢吧。"};
        case Config::ActivityType::MidAutumn:
            return {"中秋", "中秋·月下团圆",
                    "明月高悬之时，月宫的守卫降临人间，击败它赢取月饼与奖励。"};
        case Config::ActivityType::Halloween:
            return {"万圣节", "万圣节·南瓜之夜", "南瓜灯亮起，怪物们趁夜出没，勇者们该出发了。"};
        case Config::ActivityType::Valentine:
            return {"情人节", "情人节·心之所向",
                    "玫瑰盛开的日子里，把心意化作力量，迎接节日的挑战。"};
        case Config::ActivityType::Peachblossom:
            break;
    }
    return {"桃花节", "桃花节·春日桃源",
            "桃林深处的宝藏苏醒了，挑战副本收集花瓣，在兑换处换取奖励。"};
}

// A festival menu: the story, raid and shop tabs, each showing its own page (the story, the raid
// panels, and the exchange shop with its recycled goods cells, turn buttons, coin balance and count
// dialog), and the hint pictures over them.
constexpr std::int32_t kFestivalTabs = 35161;

void BuildFestival(GameObject& root, ActivityRaidMenuBase& menu, Config::ActivityType type) {
    menu._activityType = type;
    const FestivalTexts texts = TextsOf(type);
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // The page's backdrop takes the taps meant for the town under it.
    auto* backdrop = Sprite(&root, "Bg", "festival_bg", 700, 1100, 0, 0);
    backdrop->SetDepth(-2);
    platform::ui::UiTools::AddWidgetCollider(backdrop->GetGameObject());
    Button(&root, "btnReturn", "关闭", "txt", 64, 64, 310, 510);
    // A hint picture is the backdrop of the pages' heads: their texts read over it.
    GameObject* hints = Child(&root, "hints", 0, 300);
    for (const char* n : {"0", "1", "2"}) {
        auto* hint = Sprite(hints, n, (std::string("festival_hint_") + n).c_str(), 600, 160, 0, 0);
        hint->SetDepth(-1);
        Hidden(hint->GetGameObject());
    }

    GameObject* story = Child(&root, "storyPage", 0, -60);
    Label(story, "title", 500, 36, 0, 120, 26)->SetText(texts.Title);
    // As wide as the page allows: the longest story keeps its closing mark on its last line.
    Label(story, "desc", 600, 120, 0, 20, 20)->SetText(texts.Story);

    GameObject* raid = Hidden(Child(&root, "raidPage"));

    GameObject* shopPage = Hidden(Child(&root, "shopPage"));
    // The list lays its cells from its top-left corner: the view's origin is that corner, so the
    // cells' price and buy button lie inside the clip, not past its right edge.
    GameObject* shop = Hidden(Child(shopPage, "shop", -300, 180));
    auto* panel = shop->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(40);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({300, -300, 620, 600});
    shop->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* list = shop->AddComponent<ActivityShopBase>();
    GameObject* cell =
        Hidden(Sprite(shop, "CellTemplate", "cell_bg", 600, 110, 0, 0)->GetGameObject());
    cell->AddComponent<ActivityShopEntryBox>();
    ItemCell(cell, "item", -240, 0)->AddComponent<UI::ItemBox>();
    ItemCell(cell, "cost", 60, 0)->AddComponent<UI::ItemBox>();
    Label(cell, "leftCount", 120, 24, -120, 20, 18);
    Label(cell, "leftTime", 160, 24, -120, -20, 18);
    Hidden(Sprite(cell, "mask", "cell_mask", 600, 110, 0, 0)->GetGameObject());
    Button(cell, "btnCost", "兑换", "txt", 120, 56, 220, 0);
    list->_cellHeight = 120;
    Label(shopPage, "title", 300, 32, 0, 250, 24);
    Label(shopPage, "totalTurns", 300, 28, 0, 215, 20);
    Hidden(Button(shopPage, "btnLeft", "<", "txt", 56, 56, -280, 250)->GetGameObject());
    Hidden(Button(shopPage, "btnRight", ">", "txt", 56, 56, 280, 250)->GetGameObject());
    ItemCell(shopPage, "coin0", 240, 430)->AddComponent<UI::ItemBox>();
    list->_coinIds.push_back(100003);
    BuildCountDialog(shopPage);
    if (const auto& pages = ActivityRaidMenuBase::RaidPages())
        pages(*raid);

    auto* tabs = Child(&root, "tabs", -200, 460)->AddComponent<platform::ui::UiGrid>();
    tabs->SetCellSize(150, 60);
    tabs->SetMaxPerLine(0);
    tabs->SetHideInactive(true);
    // Each tab shows the page of its name + "Page" (wired when the menu is created).
    const char* captions[][2] = {{"story", "剧情"}, {"raid", "副本"}, {"shop", "兑换"}};
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        platform::ui::UiButton* button =
            Button(tabs->GetGameObject(), captions[i][0], captions[i][1], "txt", 140, 56, 0, 0);
        auto* tab = button->GetGameObject()->AddComponent<UI::UITab>();
        // One group per festival: a cached festival menu keeps its tabs registered.
        tab->_groupId = kFestivalTabs * 10 + static_cast<std::int32_t>(type);
        tab->TabButton = button;
        tab->_active = i == 0;
    }
}

// The town's event button of a festival: its picture and name.
void BuildEventButton(GameObject& root, Config::ActivityType type) {
    auto* sprite = root.AddComponent<platform::ui::UiSprite>();
    sprite->SetSpriteName("btn_festival_" + std::to_string(static_cast<std::uint32_t>(type)));
    sprite->SetDimensions(64, 64);
    platform::ui::UiTools::AddWidgetCollider(&root);
    Label(&root, "Caption", 80, 20, 0, -38, 16)->SetText(TextsOf(type).Name);
}

}  // namespace

void ActivityFeature::RegisterRaidMenus() {
    for (auto type : {Config::ActivityType::ChineseValentine, Config::ActivityType::MidAutumn,
                      Config::ActivityType::Halloween, Config::ActivityType::Valentine,
                      Config::ActivityType::Peachblossom}) {
        const std::string name =
            ActivityRaidMenuBase::MenuPrefix + std::to_string(static_cast<std::uint32_t>(type));
        ORVEX_MENU(name.c_str(), ActivityRaidMenuBase,
                   [type](GameObject& root, ActivityRaidMenuBase& menu) {
                       BuildFestival(root, menu, type);
                   });
        platform::Resources::RegisterPrefab(
            std::string("PrefabsForUI/") + ActivityRaidMenuBase::ButtonPrefix +
                std::to_string(static_cast<std::uint32_t>(type)),
            [type](GameObject& root) { BuildEventButton(root, type); });
    }
    ORVEX_MENU(ActivityMenu2Logic::MenuName, ActivityMenu2Logic, BuildActivityMenu2);
    ORVEX_MENU(ActivityVowRewardMenu::MenuName, ActivityVowRewardMenu, BuildVowReward);
    ORVEX_MENU("ActivitySummer4", ActivitySummer4, BuildSummer);
    ORVEX_MENU("ActivityDraw", ActivityDrawMenu, BuildDraw);
    Draw::DrawLayouts::InstallActivityPoolPanel([](GameObject& root) -> Draw::NormalDrawUI* {
        return root.AddComponent<ActivityDrawUI>();
    });
    ORVEX_MENU("ActivityVow", ActivityVow, BuildVow);
}

}  // namespace Orvex::Activities
