// The templates of the menus opened by name: the point event, the daily gift, the ten-day gift
// and the online gift.
#include <string>

#include "features/activities/ActivityConsumeLayer.h"
#include "features/activities/ActivityDailyGiftLogic.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivityInviteFriendLayer.h"
#include "features/activities/ActivityPointPages.h"
#include "features/activities/OnlineGiftMenuLogic.h"
#include "features/activities/VipMenu2Logic.h"
#include "features/progression/tasks/DailyTaskMenuLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/ReadablePrint.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

GameObject* Tappable(GameObject* parent, const char* name, const char* caption, float x, float y) {
    GameObject* go = Sprite(parent, name, "btn_x68_2", 220, 68, x, y)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    Label(go, "txt", 200, 48, 0, 0, 24)->SetText(caption);
    return go;
}

GameObject* Grid(GameObject* parent, const char* name, float y) {
    GameObject* go = Child(parent, name, 0, y);
    go->AddComponent<platform::ui::UiGrid>()->SetCellSize(120, 120);
    return go;
}

// Widgets are named as the menus find them when they wake.
// A value right after its caption on one line, the two meeting at `split`.
void ValueAfterCaption(GameObject* parent, const char* name, const char* caption, float split,
                       float y, int size, int captionWidth = 200) {
    auto* title = Label(parent, (std::string(name) + "Caption").c_str(), captionWidth, size + 8,
                        split - 4 - static_cast<float>(captionWidth) / 2, y, size);
    title->SetText(caption);
    title->SetAlignment(platform::ui::TextAlignment::Right);
    Label(parent, name, 160, size + 8, split + 84, y, size)
        ->SetAlignment(platform::ui::TextAlignment::Left);
}

void BuildTenDay(GameObject& root, VipMenu2Logic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // A veil over the town the page stands on takes the taps that land beside it.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Back", "ten_day_bg", 640, 760, 0, 0);
    Label(&root, "today", 300, 36, 0, 260, 26)->SetText("今日奖励");
    Grid(&root, "grid", 160);
    Label(&root, "tomorrow", 300, 36, 0, 40, 26)->SetText("明日奖励");
    Grid(&root, "grid2", -60);
    GameObject* item = Sprite(&root, "itemPref", "diamond_icon", 84, 84, 0, 0)->GetGameObject();
    Label(item, "count", 100, 24, 0, -55, 20);
    for (const char* name : {"vipPref", "supporterPref", "monthCardPref"})
        Child(&root, name);
    Hidden(Label(&root, "tip_None", 300, 36, 0, -60, 22)->GetGameObject());
    Tappable(&root, "btnGet", "领取", 0, -260);
    Button(&root, "btnClose", "关闭", "txt", 64, 64, 290, 350);
}

void BuildOnlineGift(GameObject& root, OnlineGiftMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // A veil dims the battle the dialog stands over and takes the taps that land on it, so no
    // finger reaches what lies under the dialog.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Back", "online_gift_bg", 600, 520, 0, 0);
    GameObject* boxes = Child(&root, "items", 0, 60);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "item" + std::to_string(i);
        ItemCell(boxes, name.c_str(), -140.0f + 140.0f * static_cast<float>(i), 0)
            ->AddComponent<UI::ItemBox>();
    }
    Label(&root, "canGet", 300, 30, -60, -70, 22)->SetText("后可领取");
    Label(&root, "countDown", 120, 30, 100, -70, 22);
    Tappable(&root, "btnSure", "确定", 0, -180);
    Hidden(Tappable(&root, "btnGet", "领取", 0, -180));
}

// Two gift boxes, one per pool of the offer, each with its buy button and price.
void BuildDailyGift(GameObject& root, ActivityDailyGiftLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    Sprite(&root, "mask", "mask_bg", 720, 1280, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(root.Find("mask"));
    Sprite(&root, "Back", "daily_gift_bg", 640, 760, 0, 0);
    Label(&root, "title", 300, 40, 0, 330, 30)->SetText("每日礼包");
    Label(&root, "remainningTime", 300, 30, 0, 270, 22);
    ValueAfterCaption(&root, "remainningBuyCount", "今日剩余购买次数", 60, -300, 22);
    GameObject* gifts = Child(&root, "gifts", 0, 40);
    for (int i = 0; i < 2; ++i) {
        GameObject* gift =
            Child(gifts, std::to_string(i).c_str(), -150.0f + 300.0f * static_cast<float>(i), 0);
        ItemCell(gift, "reward", 0, 60)->AddComponent<UI::ItemBox>();
        GameObject* buy = Tappable(gift, "btnBuy", "", 0, -120);
        Label(buy, "cost", 200, 48, 0, 0, 24);
    }
    Button(&root, "btnReturn", "关闭", "txt", 64, 64, 290, 350);
}

// A body of the point menu: its grid sorted by row name and its hidden row template.
GameObject* PointLayer(GameObject& root, const char* name) {
    GameObject* layer = Child(&root, name, 0, -40);
    auto* grid = Child(layer, "grid", 0, 250)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(560, 110);
    grid->SetMaxPerLine(0);
    return Child(layer, "pref");
}

void BuildActivityPoint(GameObject& root, ActivityPoint2MenuLayer&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    Sprite(&root, "Back", "activity_point_bg", 640, 1000, 0, 0);
    ValueAfterCaption(&root, "currentPoint", "当前积分", -150, 420, 26, 120);
    Label(&root, "remainningTime", 300, 36, 120, 420, 22);
    Button(&root, "btnClose", "关闭", "txt", 64, 64, 290, 470);
    GameObject* tabs = Child(&root, "tabs", 0, 360);
    const char* captions[] = {"奖励", "每日任务", "成长任务"};
    for (int i = 0; i < 3; ++i) {
        GameObject* tab = Sprite(tabs, std::to_string(i).c_str(), "tab_bg", 180, 60,
                                 -190.0f + 190.0f * static_cast<float>(i), 0)
                              ->GetGameObject();
        platform::ui::UiTools::AddWidgetCollider(tab);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        toggle->Group = ActivityPoint2MenuLayer::kTabGroup;
        toggle->StartsActive = i == 0;
        Label(tab, "Label", 170, 40, 0, 0, 22)->SetText(captions[i]);
    }
    // The reward row: the threshold, the reward cell, the claim button and its marks.
    GameObject* reward = PointLayer(root, "rewardLayer");
    Sprite(reward, "bg", "cell_bg", 550, 100, 0, 0);
    ItemCell(reward, "iconBg", -220, 0)->AddComponent<UI::ItemBox>();
    GameObject* fashion =
        Hidden(Sprite(reward, "fashionIconBg", "", 84, 84, -220, 0)->GetGameObject());
    Sprite(fashion, "icon", "", 72, 72, 0, 0);
    Label(reward, "name", 220, 30, -40, 15, 22);
    Label(reward, "desc", 120, 24, -40, -20, 18);
    GameObject* get = Tappable(reward, "btnGet", "领取", 170, 0);
    get->Find("txt")->AddComponent<UI::UIStyleHelper>();
    Hidden(Label(reward, "finish", 120, 36, 170, 0, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("已领取");
    Hidden(Sprite(reward, "redPoint", "red_point", 24, 24, 270, 30)->GetGameObject());
    // The task rows of both task tabs.
    for (const char* name : {"gotoLayer1", "gotoLayer2"}) {
        GameObject* task = PointLayer(root, name);
        Sprite(task, "bg", "cell_bg", 550, 100, 0, 0);
        Label(task, "name", 300, 30, -90, 25, 22);
        Label(task, "jifen", 200, 24, -90, -5, 18);
        GameObject* bar = Child(task, "progress", -90, -32);
        bar->AddComponent<platform::ui::UiProgressBar>()->SetForeground(
            Sprite(bar, "Fill", "bar_fill", 240, 16, 0, 0));
        Label(bar, "Label", 240, 20, 0, 0, 16);
        GameObject* go = Tappable(task, "btnGoto", "", 170, 0);
        Label(go, "Label", 200, 48, 0, 0, 24)->SetText("前往");
        Hidden(Label(task, "processing", 160, 36, 170, 0, 22)->GetGameObject())
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText("进行中");
        Hidden(Sprite(task, "mask", "cell_mask", 550, 100, 0, 0)->GetGameObject());
        Hidden(Label(task, "finish", 120, 36, 170, 0, 22)->GetGameObject())
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText("已完成");
    }
}

// The width of a page beside the hub's tabs.
constexpr int kInviteWidth = 470;

// An invite or growth-fund page, named by its form: the list, the cell template, the action
// button with its price, and the region's texts.
void BuildInvitePage(GameObject& page, const char* form) {
    page.SetName(form);
    const std::string name = form;
    // The growth-task page lists the daily task screen's growth cells, wider and taller: the list
    // is drawn smaller to fit the hub's page beside its tabs, as the other forms' rows do.
    const bool tasks = name == "achievement";
    const int width = tasks ? Tasks::DailyTaskMenuLayout::kWidth : kInviteWidth;
    GameObject* view = Child(&page, "sv", 0, -40);
    if (tasks) {
        const float fit = static_cast<float>(kInviteWidth) / static_cast<float>(width);
        view->GetTransform()->SetLocalScale({fit, fit, 1});
    }
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(30);
    // The hub's loader lifts the list above the hub's own panels (and the town below them).
    view->AddComponent<UI::AutoDepth>()->SetRelativeDepth(2);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(width), 560});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The first row's top at the view's top; a row leaves room below its cell for the item's name.
    const float cell = tasks ? Tasks::DailyTaskMenuLayout::kCellHeight : 124;
    auto* grid = Child(view, "grid", 0, 280 - cell / 2)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(static_cast<float>(width), cell);
    grid->SetMaxPerLine(0);
    GameObject* row = Child(&page, "pref");
    if (tasks) {
        Tasks::DailyTaskMenuLayout::BuildCell(row);
        // Drawn at the list's smaller scale, a reward's count keeps a readable size.
        if (GameObject* reward = row->Find("RewardPref"))
            UI::ReadablePrint::On(reward)->Keep({"Count"});
        return;
    }
    constexpr float rowWidth = kInviteWidth - 10;
    Sprite(row, "bg", "cell_bg", static_cast<int>(rowWidth), 100, 0, 0);
    Label(row, "name", 220, 30, -20, 20, 22);
    GameObject* btn = Sprite(row, "btnGo", "btn_x68_2", 130, 60, 160, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(btn);
    btn->AddComponent<platform::ui::UiButton>();
    Label(btn, "txt", 120, 40, 0, 0, 22)->SetText("领取");
    btn->Find("txt")->AddComponent<UI::UIStyleHelper>();
    Hidden(Sprite(btn, "redPoint", "red_point", 24, 24, 58, 24)->GetGameObject());
    if (name == "friend") {
        GameObject* icon = Sprite(row, "iconbg", "icon_bg", 84, 84, -180, 0)->GetGameObject();
        platform::ui::UiTools::AddWidgetCollider(
            Sprite(icon, "icon", "", 72, 72, 0, 0)->GetGameObject());
        Label(Label(row, "rewardPref", 100, 24, -40, -20, 18)->GetGameObject(), "num", 80, 24, 80,
              0, 18);
        GameObject* bar = Hidden(Child(row, "progress", 160, 0));
        bar->AddComponent<platform::ui::UiProgressBar>()->SetForeground(
            Sprite(bar, "Fill", "bar_fill", 160, 16, 0, 0));
        Label(bar, "txt", 160, 20, 0, 0, 16);
        Label(Child(Child(&page, "right"), "url", 0, 330), "txt", 500, 30, 0, 0, 20)
            ->SetText("邀请好友一起冒险");
    } else if (name == "double") {
        // No list: the page sends the player to the shop.
        Label(Child(&page, "ch"), "tip", 400, 30, 0, 290, 22)->SetText("商店充值享双倍返利");
    } else {
        GameObject* icon = ItemCell(row, "iconBg", -180, 0);
        icon->AddComponent<UI::ItemBox>();
        platform::ui::UiTools::AddWidgetCollider(
            Sprite(icon, "icon", "", 72, 72, 0, 0)->GetGameObject());
        Label(row, "rewardNum", 100, 24, -20, -20, 18);
        ValueAfterCaption(&page, "totalReturn", "总计返还", 0, 330, 24);
        Label(Child(&page, "jp"), "jpTotalReturn", 200, 30, -150, 290, 22);
        Label(page.Find("jp"), "jpPrice", 200, 30, 150, 290, 22);
        Label(Child(&page, "ch"), "tip", 400, 30, 0, 290, 22)->SetText("购买后升级即可领取");
    }
    Hidden(
        Sprite(row, "mask", "cell_mask", static_cast<int>(rowWidth), 100, 0, 0)->GetGameObject());
    GameObject* go = Tappable(&page, "btnGoto",
                              name == "friend"   ? "复制"
                              : name == "double" ? "前往"
                                                 : "购买",
                              0, -330);
    // The fund's purchase: the caption, then the price, its icon and number. The other pages'
    // buttons have no price: their caption stays centred.
    if (name != "growup")
        return;
    Place(go->Find("txt"), -50, 0);
    Sprite(go, "icon", "", 32, 32, 16, 0);
    Label(go, "num", 70, 30, 70, 0, 22);
}

}  // namespace

void ActivityFeature::BuildConsumePage(GameObject& page) {
    ValueAfterCaption(&page, "currentPoint", "累计消费钻石", 40, 250, 26);
    // The rows fit the page right of the tab column: reward, step texts, claim button.
    auto* grid = Child(&page, "grid", 0, 180)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(470, 110);
    grid->SetMaxPerLine(0);
    GameObject* row = Child(&page, "pref");
    Sprite(row, "bg", "cell_bg", 460, 100, 0, 0);
    ItemCell(row, "iconBg", -180, 0)->AddComponent<UI::ItemBox>();
    GameObject* fashion =
        Hidden(Sprite(row, "fashionIconBg", "", 84, 84, -180, 0)->GetGameObject());
    Sprite(fashion, "icon", "", 72, 72, 0, 0);
    Label(row, "name", 210, 30, -30, 15, 22);
    Label(row, "desc", 210, 24, -30, -20, 18);
    GameObject* get = Tappable(row, "btnGet", "领取", 155, 0);
    get->GetComponent<platform::ui::UiWidget>()->SetDimensions(130, 60);
    get->GetComponent<platform::ui::UiWidget>()->ResizeCollider();
    get->Find("txt")->GetComponent<platform::ui::UiWidget>()->SetWidth(120);
    get->Find("txt")->AddComponent<UI::UIStyleHelper>();
    Hidden(Label(row, "finish", 120, 36, 155, 0, 22)->GetGameObject());
    Hidden(Sprite(row, "redPoint", "red_point", 24, 24, 215, 30)->GetGameObject());
    page.AddComponent<ActivityConsumeLayer>();
}

void ActivityFeature::RegisterGiftMenus() {
    ORVEX_MENU(ActivityPoint2MenuLayer::MenuName, ActivityPoint2MenuLayer, BuildActivityPoint);
    ORVEX_MENU("DailyGiftMenu", ActivityDailyGiftLogic, BuildDailyGift);
    ORVEX_MENU("VipMenu2", VipMenu2Logic, BuildTenDay);
    ORVEX_MENU("ActivityOnlineGift", OnlineGiftMenuLogic, BuildOnlineGift);
    for (const char* form : {"friend", "growup", "achievement", "double"})
        ORVEX_MENU(
            (std::string("ActivityInviteFriend_") + form).c_str(), ActivityInviteFriendLayer,
            [form](GameObject& page, ActivityInviteFriendLayer&) { BuildInvitePage(page, form); });
}

}  // namespace Orvex::Activities
