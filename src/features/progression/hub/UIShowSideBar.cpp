/*
 * Sets up a column of buttons in one of two variants and turns each press into menu openings
 * chosen by the pressed object's name. Init stores the variant, shows the matching holder, ties
 * the toggle to the UIShowMainComm found among the parents and routes presses to
 * OnSideMenuBtnClicked, which branches on the stored variant. ManageButton hands the toggle to
 * AllButtonMenuLogic, and OnDestroy has that layer drop the side buttons of the same variant, so
 * both rely on Init having run with the right flag. Town presses put the frame back first, while
 * battle presses other than settings end by asking to leave the battle.
 */
#include "features/progression/hub/UIShowSideBar.h"

#include "app/AppManager.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/AnnouncementMenu.h"
#include "features/progression/hub/HubGroups.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;

void Float(std::int32_t textId) {
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(textId));
}

// A linear search by ID; list entries may be null and are stepped over, and an empty list gives
// false.
bool HasBuilding(std::uint32_t id) {
    const auto& all = *Data::UserData::Instance().Buildings();
    for (int i = 0; i < all.Count(); ++i)
        if (all[i] && all[i]->ID() == id)
            return true;
    return false;
}

}  // namespace

GameObject* UIShowSideBar::Child(const char* path) const {
    return GetGameObject()->Find(path);
}

// Counts direct children by their own active flag, so the result does not depend on whether the
// parent itself is shown. A null parent counts as 0.
int UIShowSideBar::GetActiveChildCount(const GameObject* parent) {
    int count = 0;
    if (parent != nullptr)
        for (platform::Transform* child : parent->GetTransform()->Children())
            if (child != nullptr && child->GetGameObject()->ActiveSelf())
                ++count;
    return count;
}

void UIShowSideBar::ResetBg(bool ismainmenu) {
    GameObject* bg = Child(Bg);
    GameObject* holder = Child(MainHolder);
    if (!ismainmenu || bg == nullptr || holder == nullptr)
        return;
    auto* grid = holder->GetComponent<platform::ui::UiGrid>();
    auto* sprite = bg->GetComponent<platform::ui::UiSprite>();
    if (grid == nullptr || sprite == nullptr)
        return;
    // Only the product is cut to a whole number, before the fixed 110 is added: 3 active buttons
    // with a cell height of 70.5 give 211 + 110 = 321.
    sprite->SetHeight(static_cast<int>(GetActiveChildCount(holder) * grid->CellHeight()) + 110);
}

void UIShowSideBar::Init(bool isMainMenu) {
    _isMainMenu = isMainMenu;
    if (GameObject* o = Child(MainHolder))
        o->SetActive(isMainMenu);
    if (GameObject* o = Child(BattleHolder))
        o->SetActive(!isMainMenu);
    ResetBg(isMainMenu);
    // The click handlers capture weak references, so a press that arrives after the bar or the
    // frame is gone does nothing.
    platform::WeakRef<UIShowSideBar> self(this);
    UIShowMainComm* comm = GetGameObject()->GetComponentInParent<UIShowMainComm>();
    platform::WeakRef<UIShowMainComm> frame(comm);
    if (GameObject* menu = Child(BtnMenu)) {
        platform::WeakRef<GameObject> icon(menu->Find("icon"));
        platform::ui::UiEventListener::Get(menu)->onClick.Subscribe([frame](GameObject*) {
            if (UIShowMainComm* f = frame.Get())
                f->ShowSideMenu();
        });
        // The icon is mirrored vertically while the mask is on (y scale -1) and upright otherwise.
        // Subscribing also delivers the present value, so the icon starts out right; AddTo ends
        // the subscription with this bar.
        if (comm != nullptr)
            comm->MaskActive
                .Subscribe([icon](bool on) {
                    if (GameObject* i = icon.Get())
                        i->GetTransform()->SetLocalScale({1, on ? -1.0f : 1.0f, 1});
                })
                .AddTo(this);
    }
    // These two buttons go before the handlers are attached below. Destroying them at once matters
    // for ResetBg: a deferred destroy would leave them among the counted children and the
    // background too tall.
    for (const char* gone : {BtnNote, BtnVideo}) {
        const std::string path = std::string(MainHolder) + "/" + gone;
        if (GameObject* o = Child(path.c_str())) {
            GameObject::DestroyImmediate(o);
            ResetBg(true);
        }
    }
    ManageButton();
    // Both holders are wired whatever the variant, because the choice between town and battle
    // handling is made at the press.
    for (const char* holder : {MainHolder, BattleHolder})
        if (GameObject* h = Child(holder))
            for (platform::Transform* child : h->GetTransform()->Children())
                platform::ui::UiEventListener::Get(child->GetGameObject())
                    ->onClick.Subscribe([self](GameObject* btn) {
                        if (UIShowSideBar* me = self.Get())
                            me->OnSideMenuBtnClicked(btn);
                    });
}

void UIShowSideBar::ManageButton() {
    AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance();
    if (GameObject* menu = Child(BtnMenu); layer != nullptr && menu != nullptr)
        layer->ApplySideButton(menu, _isMainMenu);
}

void UIShowSideBar::GetButtonsBack(GameObject* btn) {
    // Passing false keeps the button's local placement, so it sits relative to RightLayer instead
    // of holding its former world position.
    if (GameObject* right = Child(RightLayer); btn != nullptr && right != nullptr)
        btn->GetTransform()->SetParent(right->GetTransform(), false);
}

void UIShowSideBar::OnDestroy() {
    if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
        layer->DestroySideButtons(_isMainMenu);
}

void UIShowSideBar::OnSideMenuBtnClicked(GameObject* btn) {
    if (btn == nullptr)
        return;
    if (_isMainMenu) {
        MainMenuBtnPro(btn->Name());
    } else {
        BattleMenuPro(btn->Name());
    }
}

void UIShowSideBar::MainMenuBtnPro(const std::string& name) {
    UIShowMainComm::BeforeClick();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (name == "btnMagicBook") {
        if (UI::UIManager* group = HubGroups::CurrentScreenGroup())
            group->popMenu("PlotMenu", true);
    } else if (name == "btnSetting") {
        if (main)
            main->popMenu("SettingMenu", true);
    } else if (name == "btnRank") {
        if (main)
            main->popMenu("RankingListMenu", true);
    } else if (name == "btnMail") {
        if (MainMenuLogic* menu = MainMenuLogic::Instance())
            menu->OnBtnMailClicked();
    } else if (name == "btnNote") {
        App::CreateRoleMenuLogic2::ShowAnnounce();
        AnnouncementMenu::MarkAllRead();
    } else if (name == "btnQuit") {
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        auto* dialog = global ? global->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
        if (dialog == nullptr)
            return;
        // Logout is reached only through the callback given to the dialog; if the dialog cannot be
        // opened, the function has already returned and the player stays logged in.
        dialog->ShowTrueOrFalse(UI::TranslationManager::GetTransResultById(10592), [] {
            if (App::AppManager* app = App::AppManager::Instance())
                app->Logout();
        });
    } else if (name != "btnVideo") {
        Float(10593);
    }
}

// Settings opens over the battle and returns early. The other names fall through to the end, where
// the battle is left, unless a required building is missing.
void UIShowSideBar::BattleMenuPro(const std::string& name) {
    if (name == "btnSetting") {
        if (UIShowMainComm* comm = GetGameObject()->GetComponentInParent<UIShowMainComm>())
            comm->Reset();
        if (auto* battle = UI::BattleMenuUIGroupManager::Instance())
            battle->popMenu("SettingMenu", true);
        return;
    }
    // One row per button that depends on a building: the button's name, the building's ID and the
    // text floated when the player lacks it. Without building 6, "btnArtifact" floats text 10541
    // and returns, so the battle goes on.
    struct Need {
        const char* Name;
        std::uint32_t Building;
        std::int32_t Missing;
    };
    static constexpr Need needs[] = {
        {"btnSkill", 5, 10594}, {"btnArtifact", 6, 10541}, {"btnSupporter", 4, 10595}};
    bool known = false;
    for (const Need& need : needs) {
        if (name != need.Name)
            continue;
        known = true;
        if (!HasBuilding(need.Building)) {
            Float(need.Missing);
            return;
        }
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            main->popMenu<UI::MenuBase>("BuildingUpgradeMenu", {}, true,
                                        UI::MenuBase::Param{need.Building});
    }
    // An unknown name is logged but not refused: it is still stored below and still leaves the
    // battle.
    if (!known)
        Flint::FlintLog::Log(name + " Clicked");
    // Stored before LeaveBattle is called, so the name is already in place for whatever runs while
    // the battle is being left.
    MainMenuLogic::ClickedBtnWhenEnable = name;
    if (AllButtonMenuLogic::GiveBackTo.LeaveBattle) {
        AllButtonMenuLogic::GiveBackTo.LeaveBattle({});
    } else {
        Flint::FlintLog::Log("SideBar: no battle menu to leave the battle");
    }
}

}  // namespace Orvex::Hub
