#include <string>
#include <functional>
#include <utility>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/AppSeams.h"
#include "battle/hud/HudHubPages.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/SignInRewardTables.h"
#include "data/activities/TreasureTable.h"
#include "data/shop/ChargeGiftTable.h"
#include "features/activities/Activity21Logic.h"
#include "features/activities/ActivityBeginning7Days.h"
#include "features/activities/ActivityFirstChargeLogic.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivitySevenDays.h"
#include "features/activities/ActivitySevenDaysCarnivalLogic.h"
#include "features/activities/ActivitySignInLogic.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivityTemplate1.h"
#include "features/activities/ActivityTreasureMenuLogic.h"
#include "features/activities/ActivityWindows.h"
#include "features/activities/DailyLoginMenuLogic.h"
#include "features/activities/NewActivityMenuLogic.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/shop/charge/ActivityMonthCardLogic.h"
#include "features/shop/charge/PlayMonthCardAnim.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/PrefabLoader.h"
#include "net/OXRestClient.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/IDailyLoginMenu.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/ReadablePrint.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

GameObject* Tappable(GameObject* parent, const char* name, const char* sprite, int w, int h,
                     float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    return go;
}

// A tab of the column: its first child names its expiry key; "icon" and "select" carry the look,
// "redPoint/sprite" the dot. A finger dragging a tab scrolls the column, whose later tabs lie
// below its panel.
GameObject* Tab(GameObject* grid, const char* name, const char* key, const char* caption,
                bool active) {
    GameObject* tab = Tappable(grid, name, "tab_bg", 200, 90, 0, 0);
    tab->AddComponent<platform::ui::UiDragScrollView>();
    if (key != nullptr)
        Child(tab, key);
    Sprite(tab, "icon", "tab_icon", 60, 60, -60, 0);
    Sprite(tab, "select", "tab_icon_select", 60, 60, -60, 0);
    Label(tab, "txt", 120, 40, 30, 0, 22)->SetText(caption);
    GameObject* dot = Child(tab, "redPoint", 85, 30);
    Hidden(Sprite(dot, "sprite", "red_point", 24, 24, 0, 0)->GetGameObject());
    auto* uiTab = tab->AddComponent<UI::UITab>();
    uiTab->_groupId = NewActivityMenuLogic::kTabGroup;
    uiTab->ModifyObject = true;
    uiTab->TabButton = tab->GetComponent<platform::ui::UiButton>();
    tab->SetActive(active);
    return tab;
}

GameObject* Title(GameObject* page, const char* caption) {
    Label(page, "title", 400, 40, 0, 300, 28)->SetText(caption);
    return page;
}

// A hidden page; one without a caption titles its layers itself.
GameObject* Page(GameObject* center, const char* name, const char* caption) {
    GameObject* page = Hidden(Child(center, name));
    return caption != nullptr ? Title(page, caption) : page;
}

// A charge gift page: four hidden reward slots, the price and the buy button.
void BuildChargeGift(GameObject& page, std::uint32_t key) {
    page.AddComponent<Activity21Logic>()->_key = key;
    GameObject* slots = Child(&page, "rewards", 0, 80);
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = Hidden(Child(slots, std::to_string(i + 1).c_str(), -180 + 120 * i, 0));
        // The count in the icon's corner, the item's name under it.
        Sprite(slot, "icon", "", 84, 84, 0, 0);
        Label(slot, "desc", 80, 24, 20, -28, 16);
        Label(slot, "name", 110, 24, 0, -55, 18);
    }
    Label(&page, "cost", 200, 36, 0, -120, 26);
    Label(Tappable(&page, "btnGet", "btn_x68_2", 200, 68, 0, -220), "txt", 180, 48, 0, 0, 24)
        ->SetText("购买");
}

GameObject* ClaimButton(GameObject* page, float y) {
    GameObject* btn = Tappable(page, "btnGet", "btn_x68_2", 200, 68, 0, y);
    Label(btn, "txt", 180, 48, 0, 0, 24)->SetText("领取");
    btn->Find("txt")->AddComponent<UI::UIStyleHelper>();
    return btn;
}

// The seven-day login page: seven day slots in two rows, the preview pair and the claim button.
void BuildSevenDays(GameObject& page, ActivitySevenDays&) {
    GameObject* preview = Child(&page, "supOrAtf", 0, 170);
    Label(Child(preview, "supporter"), "txt", 300, 36, 0, 0, 24)->SetText("第2天送伙伴");
    Label(Hidden(Child(preview, "artifact")), "txt", 300, 36, 0, 0, 24)->SetText("第7天送神器");
    GameObject* slots = Child(&page, "rewards", 0, 0);
    for (int d = 1; d <= ActivitySevenDays::kDays; ++d) {
        const int col = (d - 1) % 4;
        const float y = d <= 4 ? 60.f : -110.f;
        GameObject* slot = Child(slots, std::to_string(d).c_str(), -165 + 110 * col, y);
        Sprite(slot, "bg", "cell_bg", 100, 150, 0, 0);
        Hidden(Sprite(slot, "di2", "cell_select", 104, 154, 0, 0)->GetGameObject());
        // A cell, not a button: an item day shows its tip while held, the other days open their
        // detail or claim on a tap.
        platform::ui::UiTools::AddWidgetCollider(
            Sprite(slot, "Icon", "", 80, 80, 0, 10)->GetGameObject());
        Label(slot, "Name", 100, 22, 0, -45, 16);
        Label(slot, "txt", 80, 22, 20, -15, 16);
        Label(slot, "day", 100, 24, 0, 62, 18);
        // A glow over the day to claim: its name and day show through it.
        auto* glow = Sprite(slot, "effect", "light_effect", 100, 100, 0, 10);
        glow->SetAlpha(0.5f);
        Hidden(glow->GetGameObject());
        GameObject* mask =
            Hidden(Sprite(slot, "mask2", "cell_mask", 100, 150, 0, 0)->GetGameObject());
        platform::ui::UiTools::AddWidgetCollider(mask);
        // Over the icon's upper half: the count in its corner still reads.
        Hidden(Label(slot, "Finish", 100, 30, 0, 28, 22)->GetGameObject())
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText("已领取");
    }
    ClaimButton(&page, -260);
}

// The daily sign-in page: one item cell per DailyLogin day (seven before the table loads), each
// with its marks, and the claim button.
void BuildSignIn(GameObject& page, ActivitySignInLogic&) {
    const auto table = Config::DailyLoginTable::Instance();
    const int days = table ? static_cast<int>(table->Contents().size()) : 7;
    GameObject* slots = Child(&page, "items", 0, 0);
    for (int i = 0; i < days; ++i) {
        GameObject* slot =
            ItemCell(slots, std::to_string(i).c_str(), -165 + 110 * (i % 4), i < 4 ? 60.f : -70.f);
        slot->AddComponent<UI::ItemBox>();
        // The highlight of today's cell: its name and count show through it.
        auto* light = Sprite(slot, "Light", "cell_select", 96, 96, 0, 0);
        light->SetAlpha(0.5f);
        Hidden(light->GetGameObject());
        Hidden(Sprite(slot, "Mask", "cell_mask", 84, 84, 0, 0)->GetGameObject());
        Hidden(Label(slot, "Finish", 84, 30, 0, 0, 20)->GetGameObject())
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText("已签到");
    }
    ClaimButton(&page, -260);
}

// The carnival menu: seven day tabs, the task list with its row template, the time left.
void BuildCarnival(GameObject& root, ActivitySevenDaysCarnivalLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // Down to the bottom bar's top: the town's offers row does not peek out below it.
    Sprite(&root, "Bg", "dialog_bg", 700, 1170, 0, -35)->SetDepth(0);
    Tappable(&root, "btnClose", "btn_close", 56, 56, 320, 520);
    Label(&root, "remainningTime", 300, 36, 0, 470, 24);
    GameObject* tabs = Child(&root, "tabs", -300, 380);
    for (int i = 0; i < 7; ++i) {
        GameObject* tab = Tappable(tabs, std::to_string(i).c_str(), "tab_bg", 90, 60, 95.f * i, 0);
        // The day a little low in its tab (its screen names it), the lock in the corner above its
        // end.
        Label(tab, "txt", 80, 30, 0, -4, 20);
        Sprite(tab, "arrow", "tab_arrow", 30, 20, 0, -40);
        Hidden(Sprite(tab, "lock", "lock", 24, 24, 33, 18)->GetGameObject());
        Hidden(Sprite(tab, "redPoint", "red_point", 24, 24, 40, 25)->GetGameObject());
        auto* uiTab = tab->AddComponent<UI::UITab>();
        uiTab->_groupId = ActivitySevenDaysCarnivalLogic::kTabGroup;
        uiTab->TabButton = tab->GetComponent<platform::ui::UiButton>();
    }
    GameObject* view = Child(&root, "sv", 0, -60);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(45);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 640, 820});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* grid = Child(view, "grid", 0, 340)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(620, 120);
    grid->SetMaxPerLine(0);
    grid->SetHideInactive(true);
    GameObject* row = Hidden(Child(&root, "pref"));
    Sprite(row, "bg", "cell_bg", 610, 110, 0, 0);
    Tappable(Sprite(row, "iconbg", "icon_bg", 84, 84, -240, 0)->GetGameObject(), "icon", "", 70, 70,
             0, 0);
    Label(row, "name", 300, 30, -40, 25, 20);
    // The reward's name, then its count.
    Label(Label(row, "rewardPref", 80, 24, -40, -20, 18)->GetGameObject(), "num", 110, 24, -95, 0,
          18);
    GameObject* btn = Tappable(row, "btnGo", "btn_x68_2", 140, 56, 220, 0);
    Label(btn, "txt", 130, 40, 0, 0, 20)->SetText("领取");
    btn->Find("txt")->AddComponent<UI::UIStyleHelper>();
    Hidden(Sprite(btn, "redPoint", "red_point", 24, 24, 60, 22)->GetGameObject());
    GameObject* bar = Hidden(Child(row, "progress", 200, 0));
    bar->AddComponent<platform::ui::UiProgressBar>()->SetForeground(
        Sprite(bar, "Fill", "bar_fill", 160, 16, 0, 0));
    Label(bar, "txt", 160, 20, 0, 0, 16);
    Hidden(Sprite(row, "mask", "cell_mask", 610, 110, 0, 0)->GetGameObject());
}

constexpr const char* kCardAnimController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "get", "length": 2.5},
            {"name": "container", "length": 0.5}, {"name": "container1", "length": 0.5},
            {"name": "container2", "length": 0.5}],
  "layers": [{"defaultState": "idle", "states": [
    {"name": "idle", "clip": "idle"},
    {"name": "get", "clip": "get", "behaviours": ["ObservableStateMachineTrigger"]},
    {"name": "container", "clip": "container"}, {"name": "container1", "clip": "container1"},
    {"name": "container2", "clip": "container2"}]}]})";

// The card page of the month and season tabs: layer "0" the month card (title, cut-off, the buy
// button beside the free one, the centred buy button), layer "1" the season card (title, cut-off,
// buy button), and the card-get animation over both.
void BuildCardPage(GameObject& page) {
    auto* logic = page.AddComponent<Charge::ActivityMonthCardLogic>();
    GameObject* month = Title(Child(&page, "0"), "月卡");
    logic->_monthCardCutOff.Set(Label(month, "MonthCutOff", 400, 36, 0, 200, 24));
    auto button = [](GameObject* parent, const char* name, float x, const char* caption) {
        GameObject* go = Tappable(parent, name, "btn_x68_2", 200, 68, x, -200);
        Label(go, "txt", 180, 48, 0, 0, 24)->SetText(caption);
        return go;
    };
    logic->_btnBuyMonth.Set(button(month, "btnBuyMonth", -120, "购买"));
    logic->_btnOneDay.Set(button(month, "btnOneDay", 120, "免费领取"));
    logic->_btnBuyMonthCenter.Set(Hidden(button(month, "btnBuyMonthCenter", 0, "购买")));
    GameObject* season = Hidden(Title(Child(&page, "1"), "季卡"));
    logic->_seasonCardCutOff.Set(Label(season, "SeasonCutOff", 400, 36, 0, 200, 24));
    logic->_btnBuyPermanent.Set(button(season, "btnBuyPermanent", 0, "购买"));
    GameObject* animRoot = Child(&page, "cardAnim");
    auto* anim = animRoot->AddComponent<Charge::PlayMonthCardAnim>();
    auto animator = [&](const char* name, bool shown) {
        GameObject* go = Child(animRoot, name);
        auto* a = go->AddComponent<platform::Animator>(
            platform::AnimatorController::FromJson("MonthCardGet", kCardAnimController));
        go->SetActive(shown);
        return a;
    };
    anim->_container.Set(animator("container", true));
    anim->_monthCardEffect.Set(animator("monthEffect", false));
    anim->_permanentCardEffect.Set(animator("permanentEffect", false));
    anim->_head.Set(Sprite(animRoot, "head", "head_frame", 100, 100, 0, 400)->GetGameObject());
    anim->_monthCardGo.Set(
        Sprite(animRoot, "monthCard", "month_card", 120, 80, 0, 0)->GetGameObject());
    anim->_permanentCardGo.Set(
        Sprite(animRoot, "permanentCard", "season_card", 120, 80, 0, 0)->GetGameObject());
    logic->_buyAnimPlayer.Set(anim);
}

// The first hub also holds the seven-day login and sign-in pages.
void BuildHub(GameObject& root, bool loginPages) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // From the upper bar's foot to the bottom bar's top: neither the town's notice line above the
    // hub nor its offers row below it peeks out.
    Sprite(&root, "Bg", "dialog_bg", 700, 1246, 0, 3)->SetDepth(0);
    Tappable(&root, "btnReturn", "btn_close", 56, 56, 320, 520);
    GameObject* view = Child(&root, "scroll view", -240, 0);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 210, 900});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* gridObject = Child(view, "Grid", 0, 400);
    auto* grid = gridObject->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(210, 100);
    grid->SetMaxPerLine(0);
    grid->SetHideInactive(true);
    Hidden(Sprite(&root, "btnArrowDown", "tab_arrow", 40, 30, -240, -475)->GetGameObject());
    GameObject* center = Child(&root, "center", 110, 0);
    for (const char* number : {"1", "2", "3", "4"}) {
        Tab(gridObject, number, nullptr, "", false);
        Hidden(Child(center, number));
    }
    // The invite, growth-fund, growth-task and double-reward pages: the hub only shows these
    // pages, each loading its form on the tab's first selection.
    const struct {
        const char* number;
        const char* form;
    } invitePages[] = {{"5", "friend"}, {"6", "growup"}, {"7", "achievement"}, {"8", "double"}};
    for (const auto& p : invitePages) {
        Tab(gridObject, p.number, nullptr, "", false);
        Hidden(Child(center, p.number))
            ->AddComponent<Flint::PrefabLoader>()
            ->SetPref(platform::Resources::Load<platform::Prefab>(
                std::string("UI/ActivityInviteFriend_") + p.form));
    }
    const struct {
        const char* name;
        const char* caption;
        bool active;
    } fixed[] = {{"main_activity1", "七日登录", true},
                 {"dailySign", "每日签到", true},
                 {"firstCharge", "首充", true},
                 {"activityTreasure", "寻宝", false},
                 {"activityPoint", "积分", false},
                 {"activitySummer4", "夏日宝箱", false},
                 // The box whose row turns with the days: a caption apart from the dated boxes'.
                 {"activitySummer4_Loop", "循环宝箱", false},
                 {"draw", "幸运转盘", false},
                 {"vow", "祈愿", false},
                 {"activity21", "新手礼包", true},
                 {"activity22", "豪华礼包", true},
                 {"monthcard", "月卡", true},
                 {"seasoncard", "季卡", true}};
    GameObject* cards = nullptr;
    for (const auto& f : fixed) {
        const std::string name = f.name;
        if (!loginPages && (name == "main_activity1" || name == "dailySign" ||
                            name == "firstCharge" || name == "vow"))
            continue;
        GameObject* tab = Tab(gridObject, f.name, f.name, f.caption, f.active);
        // The season tab shows the month tab's card page on its season layer.
        if (std::string(f.name) == "seasoncard") {
            tab->GetComponent<UI::UITab>()->SetAttachedObject(cards);
            continue;
        }
        // The month and season cards share one page, titled on each card's layer.
        const bool cardPage = name == "monthcard";
        GameObject* page = Page(center, f.name, cardPage ? nullptr : f.caption);
        tab->GetComponent<UI::UITab>()->SetAttachedObject(page);
        if (cardPage) {
            cards = page;
            BuildCardPage(*page);
        }
        if (std::string(f.name) == "main_activity1")
            BuildSevenDays(*page, *page->AddComponent<ActivitySevenDays>());
        if (std::string(f.name) == "dailySign")
            BuildSignIn(*page, *page->AddComponent<ActivitySignInLogic>());
        if (std::string(f.name) == "activityPoint")
            ActivityFeature::BuildConsumePage(*page);
        // Pages made from their templates on the tab's first selection.
        const char* loaded = name == "activitySummer4" || name == "activitySummer4_Loop"
                                 ? "UI/ActivitySummer4"
                             : name == "draw"             ? "UI/ActivityDraw"
                             : name == "vow"              ? "UI/ActivityVow"
                             : name == "activityTreasure" ? "UI/ActivityTreasureMenu"
                                                          : nullptr;
        if (loaded)
            page->AddComponent<Flint::PrefabLoader>()->SetPref(
                platform::Resources::Load<platform::Prefab>(loaded));
        // The first-charge pop-up embedded as a page, without its close button and toggle, at
        // three quarters of its size: its 640 points fit between the tab column and the edge.
        if (name == "firstCharge") {
            page->AddComponent<Flint::PrefabLoader>()->SetPref(
                platform::Resources::Load<platform::Prefab>(std::string(UI::MenuResourcePrefix) +
                                                            "FirstCharge"));
            page->GetTransform()->SetLocalScale({0.75f, 0.75f, 1.0f});
        }
        if (std::string(f.name) == "activity21" || std::string(f.name) == "activity22")
            BuildChargeGift(*page, std::string(f.name) == "activity21"
                                       ? Config::ChargeGiftTable::GREEN_HAND_GIFT_ID
                                       : Config::ChargeGiftTable::OVER_BALANCED_GIFT_ID);
    }
    // The tab icons the configured activities name (their ButtonIcon), each drawn by its own name.
    GameObject* icons = Hidden(Child(&root, "icons"));
    for (const char* icon : {"icon_activity_loop", "icon_activity_daily", "icon_activity_limited",
                             "icon_activity_task", "icon_activity_login", "icon_activity_notice",
                             "icon_activity_invite", "icon_activity_fund", "icon_activity_growth",
                             "icon_activity_double", "icon_activity_charge"})
        Sprite(icons, icon, icon, 60, 60, 0, 0);
}

void BuildBanner(GameObject& root, ActivityTemplate1&) {
    Sprite(&root, "img", "", 460, 600, 0, 60);
    GameObject* btn = Tappable(&root, "btn", "btn_x68_2", 200, 68, 0, -320);
    Label(btn, "txt", 180, 48, 0, 0, 24);
}

// The lists' picture, texts and scrolled grid of rows.
void ListFrame(GameObject& root) {
    Sprite(&root, "img", "", 460, 200, 0, 380);
    Label(&root, "name", 400, 40, 0, 250, 28);
    Label(&root, "time", 440, 30, 0, 210, 20);
    Label(&root, "desc", 440, 80, 0, 150, 20);
    // The list starts below the description and runs to the foot of the page.
    GameObject* view = Child(&root, "sv", 0, -170);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(30);
    // Loaded by the hub: re-based above its panels (and the town below them) as its loader does.
    view->AddComponent<UI::AutoDepth>()->SetRelativeDepth(2);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 460, 520});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The first row's top at the view's top.
    auto* grid = Child(view, "grid", 0, 200)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(460, 120);
    grid->SetMaxPerLine(0);
    grid->SetHideInactive(true);
}

// A list row's reward cell "iconBg": the item box's frame and icon with the amount ("txt") in its
// foot and, when `named`, the reward's name under it.
GameObject* RewardIcon(GameObject* parent, int size, float x, float y, int textSize, bool named) {
    GameObject* icon = Sprite(parent, "iconBg", "cell_bg", size, size, x, y)->GetGameObject();
    Sprite(icon, "QualityFrame", "0_1", size - 4, size - 4, 0, 0);
    Sprite(icon, "Icon", "", size - 14, size - 14, 0, 0);
    const float foot = -static_cast<float>(size) / 2.0f;
    Label(icon, "txt", size - 4, textSize + 4, 0, foot + textSize / 2.0f + 4, textSize);
    if (named)
        Label(icon, "Name", size + 12, textSize + 4, 0, foot - textSize / 2.0f - 4, textSize);
    icon->AddComponent<UI::ItemBox>();
    return icon;
}

template <class Page>
void BuildListFrame(GameObject& root, Page&) {
    ListFrame(root);
    // The row: its reward cell (named by the step text's "desc"), the step text, the claim button
    // and the states' marks.
    GameObject* row = Hidden(Child(&root, "pref"));
    Sprite(row, "bg", "cell_bg", 450, 110, 0, 0);
    RewardIcon(row, 84, -170, 0, 18, false);
    Hidden(Sprite(row, "fashionIconBg", "", 84, 84, -170, 0)->GetGameObject());
    Label(row, "name", 200, 30, -20, 25, 20);
    Label(row, "desc", 200, 30, -20, -5, 18);
    Label(row, "remainning", 80, 24, 60, -35, 18);
    GameObject* bar = Child(row, "progress", -20, -35);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", 160, 16, 0, 0));
    Label(bar, "txt", 160, 20, 0, 0, 16);
    // A reached step's claim: the lists leave its caption as the template has it.
    Label(Tappable(row, "btn", "btn_x68_2", 120, 56, 160, 0), "txt", 110, 40, 0, 0, 20)
        ->SetText("领取");
    Hidden(Sprite(row, "mask", "cell_mask", 450, 110, 0, 0)->GetGameObject());
    Hidden(Label(row, "finish", 120, 40, 160, 0, 22)->GetGameObject());
    Child(row, "rewardGrid", 40, 0)->AddComponent<platform::ui::UiGrid>()->SetCellSize(90, 90);
    RewardIcon(Hidden(Child(row, "reward")), 84, 0, 0, 18, false);
}

// The charge list: the common frame with a row of its own. Its rewards are several cells, so they
// take the row's left part under the step text, and the button with the claims left under it keep
// the right part.
void BuildChargeListFrame(GameObject& root, ActivityTemplate2&) {
    ListFrame(root);
    // A row a little taller than the list's others: each reward's name under its cell.
    if (GameObject* grid = root.Find("sv/grid")) {
        grid->GetComponent<platform::ui::UiGrid>()->SetCellSize(460, 132);
        Place(grid, 0, 194);
    }
    GameObject* row = Hidden(Child(&root, "pref"));
    Sprite(row, "bg", "cell_bg", 450, 124, 0, 0);
    Label(row, "name", 300, 30, -60, 42, 20);
    Label(Tappable(row, "btn", "btn_x68_2", 120, 56, 160, 16), "txt", 110, 40, 0, 0, 20);
    // The claims left, after a caption: a bare number under the button says nothing.
    Label(row, "remainningTitle", 80, 24, 132, -36, 16)->SetText("剩余次数");
    Label(row, "remainning", 30, 24, 196, -36, 18);
    Hidden(Sprite(row, "mask", "cell_mask", 450, 124, 0, 0)->GetGameObject());
    Hidden(Label(row, "finish", 120, 40, 160, 16, 22)->GetGameObject());
    // Four cells of 64 fit between the row's left edge and the button.
    Child(row, "rewardGrid", -180, -6)->AddComponent<platform::ui::UiGrid>()->SetCellSize(76, 76);
    RewardIcon(Hidden(Child(row, "reward")), 64, 0, 0, 16, true);
}

// A login pop-up's frame: its back, the close button and the hidden not-today toggle.
void LoginPopupFrame(GameObject& root, const char* back) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // The back takes the taps that land on it: no finger reaches the town through it.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Back", back, 640, 900, 0, 0)->GetGameObject());
    Button(&root, "btnClose", "关闭", "txt", 64, 64, 290, 420);
    GameObject* toggle = Hidden(Child(&root, "DailyLoginToggle", -200, -410));
    Button(toggle, "Box", "", "txt", 40, 40, 0, 0);
    Sprite(toggle, "mark", "toggle_mark", 36, 36, 0, 0);
    Label(toggle, "Label", 200, 30, 130, 0, 18)->SetText("今日不再显示");
}

void BuildDailyLogin(GameObject& root, DailyLoginMenuLogic& menu, std::uint32_t key) {
    menu._activityKey = key;
    LoginPopupFrame(root, "festival_bg");
    Label(&root, "sTime", 300, 36, -150, -340, 22);
    Label(&root, "eTime", 300, 36, 150, -340, 22);
}

// The first-charge pop-up: the supporter card, four hidden item cells and the two buttons.
void BuildFirstCharge(GameObject& root, ActivityFirstChargeLogic&) {
    LoginPopupFrame(root, "first_charge_bg");
    // The card large enough that its name, rank and skill line read.
    platform::Transform* card =
        Supporters::SupporterCardLayouts::AddSupporterBox(&root, "supporter")->GetTransform();
    card->SetLocalPosition({0, 180, 0});
    card->SetLocalScale({1.4f, 1.4f, 1});
    GameObject* cells = Child(&root, "rewards", 0, -60);
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = Hidden(Child(cells, std::to_string(i + 1).c_str(), -210 + 140 * i, 0));
        Sprite(cell, "di", "0_1", 100, 100, 0, 0);
        Tappable(cell, "icon", "", 84, 84, 0, 0);
        Label(cell, "name", 130, 24, 0, -66, 18);
        Label(cell, "count", 100, 24, 0, -30, 18);
        // Embedded smaller in the activity hub, the cell's name and count keep a readable size.
        UI::ReadablePrint::On(cell)->Keep({"name", "count"});
    }
    Label(Tappable(&root, "btnGoto", "btn_x68_2", 220, 68, 0, -300), "txt", 200, 48, 0, 0, 24)
        ->SetText("前往充值");
    GameObject* get = Hidden(Tappable(&root, "btnGet", "btn_x68_2", 220, 68, 0, -300));
    Label(get, "txt", 200, 48, 0, 0, 24)->SetText("领取");
    get->Find("txt")->AddComponent<UI::UIStyleHelper>();
}

// The treasure menu: the counts, the main button, the help and box-opening overlays and the
// preview list.
void BuildTreasureMenu(GameObject& root, ActivityTreasureMenuLogic&) {
    LoginPopupFrame(root, "treasure_bg");
    Label(&root, "boxCount", 240, 30, -140, 300, 22);
    Label(&root, "keyCount", 240, 30, 140, 300, 22);
    Tappable(&root, "btnHelp", "btn_help", 48, 48, -280, 400);
    ActivityFeature::AddTreasurePreviewPrefs(&root);
    GameObject* view = Child(&root, "sv", 0, 60);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(55);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 560, 360});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* grid = Child(view, "grid", 0, 120)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(130, 140);
    grid->SetMaxPerLine(4);
    GameObject* btn = Tappable(&root, "btnGet", "btn_x68_2", 220, 68, 0, -300);
    Label(btn, "txt", 160, 48, 20, 0, 24);
    Sprite(btn, "icon", "icon_key", 36, 36, -70, 0);
    GameObject* help = Hidden(Child(&root, "helpLayer"));
    Tappable(help, "clickMask", "dialog_mask", 720, 1280, 0, 0);
    GameObject* entry = Child(help, "pref");
    Label(entry, "title", 400, 32, 0, 0, 24);
    Label(entry, "desc", 500, 200, 0, -40, 20);
    GameObject* helpView = Child(help, "sv", 0, 200);
    helpView->AddComponent<platform::ui::UiPanel>()->SetDepth(70);
    helpView->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* open = Hidden(Child(&root, "getRewardLayer"));
    Tappable(open, "clickMask", "dialog_mask", 720, 1280, 0, 0);
    Label(Tappable(open, "btnGet", "btn_x68_2", 220, 68, 0, -100), "txt", 200, 48, 0, 0, 24)
        ->SetText("开启");
}

// A clipped vertical list of the seven-day menu with its grid of `cell` high rows.
GameObject* SevenDayList(GameObject* root, const char* name, float cell) {
    GameObject* view = Hidden(Child(root, name, 0, -120));
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(55);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Its bottom stays clear of the own row and the not-today toggle below it.
    panel->SetBaseClipRegion({0, 20, 600, 480});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    auto* grid = Child(view, "grid", 0, 200)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(580, cell);
    grid->SetMaxPerLine(0);
    grid->SetHideInactive(true);
    return view;
}

// A reward slot of the seven-day menu: "iconBg" (item, supporter or artifact), "fashionIconBg"
// with "icon", and the count "desc" in the cell's corner, where the cell's own count would be (the
// count shows once). The item's name lies beside the cell, at `nameX`: a row is no taller than
// the cell.
void RewardSlot(GameObject* slot, float nameX) {
    GameObject* cell = ItemCell(slot, "iconBg", 0, 0);
    cell->AddComponent<UI::ItemBox>();
    GameObject::DestroyImmediate(cell->Find("Count"));
    Place(cell->Find("Name"), nameX, 0);
    Sprite(Hidden(Sprite(slot, "fashionIconBg", "", 84, 84, 0, 0)->GetGameObject()), "icon", "", 72,
           72, 0, 0);
    Label(slot, "desc", 80, 24, 20, -28, 16);
}

GameObject* ToggleTab(GameObject* parent, const char* name, int group, float x, float y, int w) {
    GameObject* tab = Sprite(parent, name, "tab_bg", w, 56, x, y)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(tab);
    tab->AddComponent<platform::ui::UiToggle>()->Group = group;
    return tab;
}

// The seven-day ranking menu: the headline, the day tabs, the three view tabs over their lists, the
// own row, the petal count, the tips and the help panel.
void BuildBeginning7Days(GameObject& root, ActivityBeginning7Days& menu) {
    // It hides the other menus while open: the town under it is covered too.
    menu.IsFullScreenMenu = true;
    LoginPopupFrame(root, "seven_day_bg");
    Label(&root, "title", 560, 34, 0, 390, 26);
    Label(&root, "target", 560, 30, 0, 350, 22);
    // The headline milestone's reward: its item's picture, then the amount.
    Sprite(&root, "targetRewardIcon", "", 36, 36, 185, 315);
    Label(&root, "targetRewardNum", 120, 30, 230, 315, 22);
    Label(Child(&root, "time", 0, 315), "remainningTime", 200, 30, 0, 0, 22);
    Tappable(&root, "btnHelp", "btn_help", 48, 48, -280, 390);
    auto* days = Child(&root, "dayTabs", -270, 260)->AddComponent<platform::ui::UiGrid>();
    days->SetCellSize(90, 60);
    days->SetMaxPerLine(0);
    GameObject* day =
        Hidden(ToggleTab(&root, "dayPref", ActivityBeginning7Days::kDayGroup, 0, 0, 86));
    // A past day's look lies under its caption: the day still reads.
    Hidden(Sprite(day, "expired", "tab_expired", 86, 56, 0, 0)->GetGameObject());
    Label(Child(day, "normal"), "Label", 84, 24, 0, 0, 16);
    // The chosen day's own face, over a past day's look: which day shows reads at a glance.
    GameObject* chosen = Hidden(Child(day, "selected"));
    Sprite(chosen, "frame", "tab_selected", 86, 56, 0, 0);
    Label(chosen, "Label", 84, 24, 0, 0, 18);
    Hidden(Sprite(day, "notStart", "tab_lock", 18, 18, 34, 19)->GetGameObject());
    GameObject* views = Child(&root, "tabs", 0, 190);
    const char* captions[] = {"里程碑", "排行榜", "花瓣奖励"};
    for (int i = 0; i < 3; ++i) {
        GameObject* tab = ToggleTab(views, std::to_string(i).c_str(),
                                    ActivityBeginning7Days::kViewGroup, -190.f + 190.f * i, 0, 180);
        auto* toggle = tab->GetComponent<platform::ui::UiToggle>();
        toggle->StartsActive = i == ActivityBeginning7Days::TAB_RANK;
        toggle->SetActiveSprite(Sprite(tab, "On", "tab_selected", 180, 56, 0, 0));
        Label(tab, "Label", 170, 36, 0, 0, 22)->SetText(captions[i]);
    }
    SevenDayList(&root, "sv0", 110);
    SevenDayList(&root, "sv1", 90);
    SevenDayList(&root, "sv2", 110);
    // The milestone row.
    GameObject* milestone = Child(&root, "pref0");
    Sprite(milestone, "bg", "cell_bg", 570, 100, 0, 0);
    Label(milestone, "name", 300, 30, 40, 0, 22);
    RewardSlot(Child(milestone, "reward", -230, 0), 100);
    Hidden(Label(milestone, "finish", 120, 36, 220, 0, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("已达成");
    // The petal row.
    GameObject* petal = Child(&root, "pref2");
    Sprite(petal, "bg", "cell_bg", 570, 100, 0, 0);
    Label(petal, "name", 260, 30, -40, 0, 22);
    // The count once, in the cell's corner (as the milestone rows show it), the name under it.
    GameObject* petalCell = ItemCell(petal, "iconBg", -230, 0);
    petalCell->AddComponent<UI::ItemBox>();
    GameObject::DestroyImmediate(petalCell->Find("Count"));
    Sprite(Hidden(Sprite(petal, "fashionIconBg", "", 84, 84, -230, 0)->GetGameObject()), "icon", "",
           72, 72, 0, 0);
    Label(petal, "desc", 80, 24, -210, -28, 16);
    GameObject* get = Tappable(petal, "btnGet", "btn_x68_2", 150, 60, 200, 0);
    Label(get, "txt", 140, 40, 0, 0, 22)->SetText("领取");
    get->Find("txt")->AddComponent<UI::UIStyleHelper>();
    Hidden(Label(petal, "finish", 120, 36, 200, 0, 22)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("已领取");
    Hidden(Sprite(petal, "redPoint", "red_point", 24, 24, 270, 28)->GetGameObject());
    // The ranking row and the own row below the lists.
    auto rankRow = [](GameObject* row, bool named) {
        Sprite(row, "bg", "cell_bg", 570, 84, 0, 0);
        Sprite(row, "avatar", "", 64, 64, -170, 0);
        Sprite(row, "rankIcon", "", 56, 56, -250, 0);
        Label(row, "rank", named ? 60 : 300, 30, named ? -250.f : -140.f, 0, 22);
        if (named)
            Label(row, "name", 180, 30, -40, 15, 20);
        Label(row, "score", 220, 26, named ? -40.f : 120.f, named ? -18.f : 0.f, 18);
        Label(row, "rewardNum", 80, 24, 180, -30, 18);
        Tappable(row, "btnDetail", "", 64, 64, -170, 0);
    };
    GameObject* ranked = Child(&root, "rankPref");
    ranked->AddComponent<ActivityBeginning7DaysRankItem>();
    rankRow(ranked, true);
    RewardSlot(Child(ranked, "reward", 220, 0), -100);
    GameObject* own = Hidden(Child(&root, "rankSelf", 0, -370));
    own->AddComponent<ActivityBeginning7DaysRankItem>();
    rankRow(own, false);
    // The petals held: the petal's picture, then the count.
    GameObject* flower = Hidden(Child(&root, "flower", 0, -370));
    Sprite(flower, "icon", "", 40, 40, -40, 0);
    Label(flower, "count", 200, 30, 0, 0, 24);
    // Shown at login, the not-today toggle lies below the own row, not on it.
    if (GameObject* toggle = root.Find("DailyLoginToggle"))
        toggle->GetTransform()->SetLocalPosition({-200, -435, 0});
    Hidden(Label(&root, "tipNotOpen", 400, 36, 0, 0, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("该榜单尚未开启");
    Hidden(Label(&root, "tipNoOneInRank", 400, 36, 0, 0, 24)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("暂无玩家上榜");
    // The help panel lies over the whole page behind a veil: the tabs and rows under it take no
    // tap while it shows, and a tap on the veil closes it as its button does.
    GameObject* help = Hidden(Child(&root, "help"));
    help->AddComponent<platform::ui::UiPanel>()->SetDepth(80);
    Tappable(help, "mask", "dialog_mask", 720, 1280, 0, 0);
    Sprite(help, "bg", "dialog_bg", 560, 500, 0, 0);
    Label(help, "tip", 500, 380, 0, -20, 20);
    Button(help, "btnClose", "关闭", "txt", 100, 56, 210, 200);
}

}  // namespace

void ActivityFeature::RegisterMenus() {
    // Before the hubs: the first hub embeds it.
    ORVEX_MENU("FirstCharge", ActivityFirstChargeLogic, BuildFirstCharge);
    for (const char* name : {"NewActivityMenu", "NewActivityMenu1", "NewActivityMenu2"})
        ORVEX_MENU(name, NewActivityMenuLogic,
                   [first = std::string(name) == "NewActivityMenu"](
                       GameObject& root, NewActivityMenuLogic&) { BuildHub(root, first); });
    ORVEX_MENU(ActivityTreasureMenuLogic::MenuName, ActivityTreasureMenuLogic, BuildTreasureMenu);
    ORVEX_MENU(ActivitySevenDaysCarnivalLogic::MenuName, ActivitySevenDaysCarnivalLogic,
               BuildCarnival);
    ORVEX_MENU(ActivityBeginning7Days::MenuName, ActivityBeginning7Days, BuildBeginning7Days);
    ORVEX_MENU("ActivitySevenDays", ActivitySevenDays, BuildSevenDays);
    ORVEX_MENU("ActivitySignIn", ActivitySignInLogic, BuildSignIn);
    RegisterGiftMenus();
    RegisterRaidMenus();
    ORVEX_MENU("ActivityTemplate1", ActivityTemplate1, BuildBanner);
    ORVEX_MENU("ActivityTemplate2", ActivityTemplate2, BuildListFrame<ActivityTemplate2>);
    ORVEX_MENU("ActivityTemplate3", ActivityTemplate3, BuildListFrame<ActivityTemplate3>);
    ORVEX_MENU("ActivityTemplate4", ActivityTemplate2, BuildChargeListFrame);
    // One festival pop-up per key of the table, named again whenever the table loads.
    auto registerFestivals = [](const Config::ActivityConfigTable& table) {
        for (const auto& entry : table.Contents()) {
            const std::uint32_t key = entry.key();
            ORVEX_MENU(("DailyLoginMenu" + std::to_string(key)).c_str(), DailyLoginMenuLogic,
                       [key](GameObject& root, DailyLoginMenuLogic& menu) {
                           BuildDailyLogin(root, menu, key);
                       });
        }
    };
    static bool hooked = false;
    auto& published = Config::ActivityConfigTable::OnPublished;
    if (!hooked)
        published = [before = published,
                     registerFestivals](const Config::ActivityConfigTable& table) {
            if (before)
                before(table);
            registerFestivals(table);
        };
    hooked = true;
    if (auto table = Config::ActivityConfigTable::Instance())
        registerFestivals(*table);
}

std::vector<std::int32_t> ActivityFeature::BigActivitiesNow() {
    std::vector<std::int32_t> out;
    auto table = Config::ActivityConfigTable::Instance();
    if (!table)
        return out;
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& entry : table->Contents()) {
        if (DatedWindowHolds(entry.value().starttime(), entry.value().endtime(), now))
            out.push_back(static_cast<std::int32_t>(entry.key()));
    }
    return out;
}

bool ActivityFeature::TreasureRunsNow() {
    auto table = Config::ActivityTreasureTable::Instance();
    if (!table)
        return false;
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& entry : table->Contents()) {
        if (DatedWindowHolds(entry.value().starttime(), entry.value().endtime(), now))
            return true;
    }
    return false;
}

namespace {

class ActivityLoginPopups final : public App::ILoginPopups {
public:
    bool IsActivityHidden(std::string_view name) override {
        return NewActivityMenuLogic::IsHidden(name);
    }
    bool TreasureRunsNow() override { return ActivityFeature::TreasureRunsNow(); }
    bool HeroExchangeAvailableNow() override {
        return Supporters::ExchangeHeroMenu::AnyOfferAvailableNow();
    }
    std::vector<std::int32_t> BigActivitiesNow() override {
        return ActivityFeature::BigActivitiesNow();
    }
    void ShowAsDailyLogin(GameObject* menu) override {
        if (auto* daily = menu ? menu->GetComponent<UI::IDailyLoginMenu>() : nullptr)
            daily->ShowAsDailyLogin();
    }
    void SetActivityToHide(const Message::LoginMsg& reply) override {
        NewActivityMenuLogic::SetActivityToHide(reply);
    }
};

}  // namespace

void ActivityFeature::InstallCarnivalCheck() {
    Data::StateTargets::InstallCarnivalCheck([](std::int32_t day, std::int32_t index) {
        std::int32_t current = 0;
        std::int32_t total = 0;
        return ActivitySevenDaysCarnivalLogic::IsTaskComplete(day, index, current, total);
    });
}

void ActivityFeature::InstallBagSeams() {
    auto& bag = Equipment::EquipScreenSeams::Current().Bag;
    bag.TreasureBoxReward = [] {
        if (auto* rest = Net::OXRestClient::Instance())
            Activities::GetReward_ActivityTreasureBoxReward(*rest, {});
        else
            Flint::FlintLog::LogError("the treasure box: no request client");
    };
    bag.NewYearDraw = [](std::function<void(const Message::DrawMsg&)> onDrawn) {
        if (auto* rest = Net::OXRestClient::Instance())
            Activities::NewYearDraw(*rest, std::move(onDrawn));
        else
            Flint::FlintLog::LogError("the vow draw: no request client");
    };
}

void ActivityFeature::Install() {
    RegisterMenus();
    InstallBagSeams();
    InstallChallengeRewardRequest();
    InstallPointRefresh();
    ActivityTemplate2::ClaimStep = [](std::uint32_t id, std::int32_t activityIndex,
                                      std::int32_t index, std::function<void(bool)> done) {
        Net::OXRestClient* rest = Net::OXRestClient::Instance();
        if (!rest) {
            Flint::FlintLog::LogError("activity " + std::to_string(id) + ": no request client");
            return;
        }
        Activities::GetReward_ActivityTemplate(
            *rest, id, activityIndex, index,
            [done = std::move(done)](const Message::SuperMarketGiftMsg& reply) {
                if (done)
                    done(reply.success());
            });
    };
    InstallCarnivalCheck();
    Data::HudHubPages::InstallMonthCardPage([](UI::MenuBase& hub) {
        if (auto* activities = dynamic_cast<NewActivityMenuLogic*>(&hub))
            activities->ShowMonthCardMenu();
    });
    Data::HudHubPages::InstallSeasonCardPage([](UI::MenuBase& hub) {
        if (auto* activities = dynamic_cast<NewActivityMenuLogic*>(&hub))
            activities->ShowSeasonCardMenu();
    });
    static ActivityLoginPopups popups;
    App::AppSeams::Current().Popups = &popups;
}

}  // namespace Orvex::Activities
