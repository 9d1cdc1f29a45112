#include "features/progression/hub/HubBars.h"

#include <memory>
#include <string_view>

#include "app/AppSeams.h"
#include "app/bridges/AppStateTargets.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudFrameTargets.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/AnnouncementMenu.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "ui/widgets/RoleAvatar.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Hub::HubBars {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

GameObject* Node(GameObject* parent, const char* name, float x = 0, float y = 0) {
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition({x, y, 0});
    return o;
}

GameObject* Tap(GameObject* parent, const char* name, const char* sprite, const char* caption,
                float x, float y) {
    GameObject* o = Sprite(parent, name, sprite, 96, 96, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(o);
    if (caption != nullptr)
        Label(o, "Caption", 110, 28, 0, -54, 20)->SetText(caption);
    return o;
}

void BuildUpperBar(GameObject& root, UpperBarLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // From the screen's top down to where the screens opened after it begin (their backs reach
    // y 640): each of those draws over the bar, and would hide whatever of it lay lower.
    Sprite(&root, "Bg", "upper_bar_bg", 720, 140, 0, 710)->SetDepth(0);
    GameObject* avatar =
        Tap(&root, UpperBarLogic::AvatarButton, "avatar_frame", nullptr, -300, 700);
    avatar->AddComponent<UI::RoleAvatar>();
    Sprite(avatar, UI::RoleAvatar::AvatarSprite, "", 88, 88, 0, 0);
    // The bar's own VIP badge shows the level at the avatar's foot: the avatar's would repeat it.
    Hidden(Node(avatar, UI::RoleAvatar::VipGo));
    Hidden(
        Sprite(avatar, UI::RoleAvatar::MonthCard, "month_card", 30, 30, 36, 36)->GetGameObject());
    Hidden(Sprite(avatar, UI::RoleAvatar::PermanentCard, "season_card", 30, 30, 36, 36)
               ->GetGameObject());
    Sprite(&root, UpperBarLogic::Vip, "vip_0", 40, 20, -300, 660);
    Sprite(&root, UpperBarLogic::Badge, "lv1", 36, 36, -220, 730);
    Label(&root, UpperBarLogic::Name, 200, 30, -120, 740, 24);
    Label(&root, UpperBarLogic::UserLv, 160, 28, -120, 705, 22);
    // Each count says what it counts, the combat power as the other screens caption it.
    auto* atkCaption = Label(&root, "AtkCaption", 44, 24, -190, 670, 18);
    atkCaption->SetText("战力");
    atkCaption->SetAlignment(platform::ui::TextAlignment::Right);
    // Right after its caption: centred in its box a short power drew too far off to read with it.
    Label(&root, UpperBarLogic::Atk, 100, 28, -106, 670, 22)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    // Clear of the bar's lower edge, where the screens opened under the bar begin their top band.
    auto* exp = Sprite(&root, UpperBarLogic::Exp, "exp_bar", 300, 12, 40, 650);
    exp->SetType(platform::ui::UiBasicSprite::Type::Filled);
    Label(&root, UpperBarLogic::ExpFullHint, 300, 24, 40, 667, 18);
    Label(&root, "GoldCaption", 40, 24, 20, 740, 16)->SetText("金币");
    Label(&root, UpperBarLogic::GoldVal, 80, 28, 80, 740, 22);
    Label(&root, "CoinCaption", 40, 24, 140, 740, 16)->SetText("银币");
    Label(&root, UpperBarLogic::CoinVal, 80, 28, 200, 740, 22);
    Label(&root, "DiamondCaption", 40, 24, 260, 740, 16)->SetText("钻石");
    Label(&root, UpperBarLogic::DiamondVal, 80, 28, 320, 740, 22);
    // A small plus under the diamonds: a button's full size lay over their count.
    GameObject* charge = Tap(&root, UpperBarLogic::ChargeButton, "btn_plus", nullptr, 330, 700);
    charge->GetComponent<platform::ui::UiSprite>()->SetDimensions(40, 40);
    UiTools::AddWidgetCollider(charge);
    // The stored hunts against their cap, on a track that shows the cap's length.
    GameObject* vitality = Node(&root, UpperBarLogic::VitalityProgress, 200, 700);
    auto* track = Sprite(vitality, "Back", "bar_bg", 120, 12, 0, 0);
    auto* fill = Sprite(vitality, "Fill", "vitality_bar", 120, 12, 0, 0);
    auto* bar = vitality->AddComponent<platform::ui::UiProgressBar>();
    bar->SetBackground(track);
    bar->SetForeground(fill);
    // Above the bar, captioned with what it counts down to; the caption hides with it at the cap.
    auto* countdown = Label(&root, UpperBarLogic::VitalityCountDown, 70, 24, 240, 718, 18);
    Label(countdown->GetGameObject(), UpperBarLogic::VitalityCaption, 72, 22, -76, 0, 16);
    Label(&root, UpperBarLogic::RaidHint, 600, 30, 0, 590, 20)->SetAlpha(0);
    // Above the bar's widgets: the rewards that fly to it.
    Node(&root, UpperBarLogic::FlyPanel, 0, 0)->AddComponent<platform::ui::UiPanel>()->SetDepth(25);
}

// A row under the upper bar, clear of the buildings and of the columns at the sides.
void BuildOfferButtons(GameObject* main) {
    struct Offer {
        const char* Name;
        const char* Sprite;
        const char* Caption;
    };
    constexpr Offer kOffers[] = {
        {"btnActivity", "btn_activity", "活动"},
        {"btnActivityNew", "btn_activity1", "活动"},
        {"btnActivity2", "btn_activity2", "活动"},
        {"btnSevenCarnival", "btn_seven_days", "七日"},
        {"btnLimitGift", "btn_limit_gift", "限时"},
        {"btnDailyGift", "btn_daily_gift", "每日"},
        {"btnOnLineReward", "btn_first_charge", "首充"},
    };
    constexpr float kLeft = -240, kStep = 60, kY = 600;
    float x = kLeft;
    for (const Offer& o : kOffers) {
        GameObject* b = Sprite(main, o.Name, o.Sprite, 56, 56, x, kY)->GetGameObject();
        UiTools::AddWidgetCollider(b);
        Label(b, "Caption", 60, 20, 0, -34, 16)->SetText(o.Caption);
        // The third hub's button has no flag of its own: the layout shows it.
        if (std::string_view(o.Name) != "btnActivity2")
            Hidden(b);
        x += kStep;
    }
    Hidden(Sprite(main->GetTransform()->Find("btnSevenCarnival")->GetGameObject(),
                  "rewardCanGetRedPoint", "red_point", 20, 20, 22, 22)
               ->GetGameObject());
    // The event buttons of the running festivals, side by side.
    GameObject* events = Hidden(Node(main, "ActivityRaid", -300, 80));
    auto* grid = events->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(80, 90);
    grid->SetHideInactive(true);
}

void BuildAllButtonMenu(GameObject& root, AllButtonMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(8);
    GameObject* buttons = Node(&root, "ButtonRoot");
    GameObject* main = Node(buttons, "MainMenu");
    GameObject* mail = Tap(main, "btnMailBox", "btn_mail", "邮件", 300, 520);
    Hidden(Sprite(mail, "RedPoint", "red_point", 24, 24, 36, 36)->GetGameObject());
    // The daily tasks' menu holds the tasks, their chests and the growth lines: a reward ready in
    // any of them marks the button.
    UI::RedPointHelper::AddMarker(
        *Tap(main, "btnDailyTask", "btn_daily_task", "日常", 300, 400),
        {Data::RedPointCondition::DailyTask_Reward, Data::RedPointCondition::DailyTask_ActiveReward,
         Data::RedPointCondition::Activity_Achievement_Reward},
        36, 36);
    Hidden(Tap(main, "btnVip", "btn_vip", "VIP", 300, 280));
    BuildOfferButtons(main);
    GameObject* battle = Node(buttons, "BattleMenu");
    Hidden(Tap(battle, "btnMainMenu", "btn_back_town", "回城", 300, 520));
    Node(buttons, "Ulmarch");
    GameObject* common = Node(buttons, "Common");
    GameObject* book = Tap(common, "btnMagicBook", "btn_magic_book", "剧情", -300, 520);
    auto* glow = Sprite(book, "Effect", "magic_book_effect", 110, 110, 0, 0);
    Hidden(glow->GetGameObject());
    // The glow spreads past the button to its caption: the caption stays above it.
    if (GameObject* caption = book->Find("Caption"))
        caption->GetComponent<platform::ui::UiLabel>()->SetDepth(glow->Depth() + 1);
    // The tower's buttons belong to its battle: the town face never shows them, even while the
    // tower runs on behind the town.
    GameObject* tower = Hidden(Node(battle, "Tower"));
    GameObject* box = Hidden(Tap(tower, "btnAwardBox", "btn_award_box", "宝箱", 300, 160));
    Hidden(Label(box, "Count", 40, 24, 30, 30, 18)->GetGameObject());
    Tap(tower, "btnQuitTest", "btn_quit_test", "退出", 300, 40);
    Tap(tower, "btnMenu", "btn_tower_menu", "试练塔", 300, -80);
}

// The button layer as the back key and the after-login routine see it.
class HubButtonBar final : public App::IBottomBar {
public:
    bool Exists() override { return AllButtonMenuLogic::Instance() != nullptr; }
    bool MainMenuPanelActive() override { return Active(AllButtonMenuLogic::MainFace); }
    bool BackToTownActive() override { return Active(AllButtonMenuLogic::BtnMainMenu); }
    void OnBackToMainClicked() override {
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
            layer->OnBackToMainClicked(nullptr);
    }
    void SetActiveAndLock(bool active) override {
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
            layer->SetActiveAndLock(active);
    }
    void ShowRaidState() override {
        if (UpperBarLogic* bar = UpperBarLogic::Instance())
            bar->ShowRaidState();
    }

private:
    static bool Active(const char* path) {
        AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance();
        GameObject* o = layer ? layer->Child(path) : nullptr;
        return o != nullptr && o->ActiveInHierarchy();
    }
};

UIShowMainComm* MainMenuComm() {
    MainMenuLogic* menu = MainMenuLogic::Instance();
    return menu != nullptr ? menu->GetGameObject()->GetComponentInChildren<UIShowMainComm>(true)
                           : nullptr;
}

HubButtonBar& ButtonBar() {
    static HubButtonBar bar;
    return bar;
}

void ShowLayout(UI::MenuBase& bar, bool mainLayout) {
    if (auto* layer = dynamic_cast<AllButtonMenuLogic*>(&bar))
        layer->ShowAsMainOrBattle(mainLayout);
}

// The bars and the town as the battle reaches them; each step skips a bar that is not open.
class BattleHub final : public Data::BattleHubTargets {
public:
    void ShowMainMenuButton(bool shown) override {
        AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance();
        if (GameObject* button =
                layer ? layer->GetGameObject()->Find(AllButtonMenuLogic::BtnMainMenu) : nullptr)
            button->SetActive(shown);
    }
    void ShowAsMainOrBattle(bool isMain) override {
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
            layer->ShowAsMainOrBattle(isMain);
    }
    void ShowUlmarchButtons(bool shown) override {
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
            layer->ShowUlmarchButtons(shown);
    }
    void ClearTownLeftovers() override {
        MainMenuLogic* menu = MainMenuLogic::Instance();
        if (MainScene* town = menu ? menu->GetMainScene() : nullptr)
            town->ClearOtherObjects();
    }
    bool MainMenuOnTop() override {
        MainMenuLogic* menu = MainMenuLogic::Instance();
        auto* group = UI::MainMenuUIGroupManager::Instance();
        return menu != nullptr && group != nullptr && group->CurrentMenu() == menu &&
               group->GroupRoot && group->GroupRoot->GetGameObject()->ActiveInHierarchy();
    }
    // The first battle's entrance: the top bar opened, then the button bar shown with its lock
    // released and without its magic-book button (the books bring it).
    platform::Routine PopUpBar() override {
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            co_await global->popMenuAsync<UpperBarLogic>(UpperBarLogic::MenuName);
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance()) {
            layer->ShowMagicBook(false);
            layer->SetActiveAndReleaseLock(true);
        }
    }
    // The first battle's book opens the plot book as the button bar's own book does.
    bool MagicBookPressed() override {
        AllButtonMenuLogic::OpenPlotBook();
        return true;
    }
    platform::Transform* MagicBookButton() override {
        AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance();
        GameObject* button =
            layer ? layer->GetGameObject()->Find(AllButtonMenuLogic::BtnMagicBook) : nullptr;
        return button ? button->GetTransform() : nullptr;
    }
    void ShowMagicBookButton(bool shown) override {
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
            layer->ShowMagicBook(shown);
    }
};

// The communication frame on the battle HUD and the button column that shows its buttons.
class HudFrame final : public Data::HudFrameTargets {
public:
    void Build(GameObject& hud) override { BuildBattleHudFrame(hud); }
    void ResetFrame(GameObject& hud) override {
        if (auto* comm = hud.GetComponentInChildren<UIShowMainComm>(true))
            comm->Reset();
    }
    void Lend(const std::vector<GameObject*>& btns) override {
        if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
            layer->ApplyBattleMenuButtons(btns);
    }
};

}  // namespace

void Install() {
    ORVEX_MENU(UpperBarLogic::MenuName, UpperBarLogic, BuildUpperBar);
    ORVEX_MENU(AllButtonMenuLogic::MenuName, AllButtonMenuLogic, BuildAllButtonMenu);
    ORVEX_MENU(AllButtonMenuLogic::TovrikMenuName, AllButtonMenuLogic, BuildAllButtonMenu);
    AnnouncementMenu::Register();
    UI::MenuRoles::Register<UpperBarLogic>(UI::MenuRole::UpperBar);
    UI::MenuSeams& menus = UI::MenuSeams::Current();
    menus.ShowButtonBarLayout = ShowLayout;
    menus.ButtonBarIsTovrik = &AllButtonMenuLogic::IsTovrik;
    menus.ResetMainMenuFrame = &UIShowMainComm::BeforeClick;
    Data::BattleHubTargets::Install(std::make_shared<BattleHub>());
    Data::BattleFlowSeams::Current().FlyPanel = []() -> platform::Transform* {
        UpperBarLogic* bar = UpperBarLogic::Instance();
        return bar != nullptr ? bar->FlyPanle() : nullptr;
    };
    MainMenuLogic::SideMenuOffset = [] {
        const UIShowMainComm* comm = MainMenuComm();
        return comm != nullptr ? comm->CurrentOffset() : 0.0f;
    };
    MainMenuLogic::SlideSideMenuBack = [] {
        if (UIShowMainComm* comm = MainMenuComm(); comm != nullptr && comm->SideMenuOut())
            comm->ShowSideMenu();
    };
    AllButtonMenuLogic::GiveBackTo.Side = [](GameObject* btn, bool isMainMenu) {
        if (btn == nullptr)
            return;
        UI::MenuBase* owner = nullptr;
        if (isMainMenu) {
            owner = MainMenuLogic::Instance();
        } else {
            owner = Data::BattleMenuLogic::Instance();
        }
        if (auto* bar = owner != nullptr
                            ? owner->GetGameObject()->GetComponentInChildren<UIShowSideBar>(true)
                            : nullptr)
            bar->GetButtonsBack(btn);
    };
    AllButtonMenuLogic::GiveBackTo.BattleMenu = [](const AllButtonMenuLogic::Buttons& btns) {
        Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
        if (hud == nullptr)
            return;
        std::vector<GameObject*> held;
        for (const auto& b : btns)
            held.push_back(b.Get());
        hud->GetButtonsBack(held);
    };
    AllButtonMenuLogic::GiveBackTo.LeaveBattle = [](std::function<void()> then) {
        if (Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance())
            hud->OnBtnCastleClicked(nullptr, std::move(then));
    };
    Data::HudFrameTargets::Install(std::make_shared<HudFrame>());
    App::AppStateTargets::Announcements = &AnnouncementMenu::Receive;
    App::AppSeams::Current().FetchAnnouncements = &AnnouncementMenu::FetchAfterLogin;
    App::AppSeams::Current().BottomBar = &ButtonBar();
    MainMenuLogic::StoredTopAnnouncement = &AnnouncementMenu::Top;
}

void Uninstall() {
    UI::MenuSeams& menus = UI::MenuSeams::Current();
    menus.ShowButtonBarLayout = nullptr;
    menus.ButtonBarIsTovrik = nullptr;
    menus.ResetMainMenuFrame = nullptr;
    Data::BattleHubTargets::Install(nullptr);
    Data::BattleFlowSeams::Current().FlyPanel = nullptr;
    MainMenuLogic::SideMenuOffset = nullptr;
    MainMenuLogic::SlideSideMenuBack = nullptr;
    AllButtonMenuLogic::GiveBackTo.Side = nullptr;
    AllButtonMenuLogic::GiveBackTo.BattleMenu = nullptr;
    AllButtonMenuLogic::GiveBackTo.LeaveBattle = nullptr;
    Data::HudFrameTargets::Install(nullptr);
    App::AppStateTargets::Announcements = nullptr;
    App::AppSeams::Current().FetchAnnouncements = nullptr;
    App::AppSeams::Current().BottomBar = nullptr;
    MainMenuLogic::StoredTopAnnouncement = nullptr;
    AnnouncementMenu::Reset();
}

}  // namespace Orvex::Hub::HubBars
