/*
 * Runs the button layer shared by the town and the battles. Init wires clicks and subscribes to
 * user, game-mode and menu-depth streams, and the callbacks then switch layout objects on or off
 * by path. Overall visibility goes from ShowButtons through Show, which gives way to a lock, while
 * the face flag and the Ulmarch flag together decide the battle-only box. Buttons owned by other
 * screens are reparented here by the Apply methods, tracked by weak references, and handed back
 * through GiveBackTo before the menu closes. Callbacks hold the layer weakly, so a late event
 * after its destruction does nothing.
 */
#include "features/progression/hub/AllButtonMenuLogic.h"

#include "app/AppManager.h"
#include "battle/flow/GameManager.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/progression/hub/HubGroups.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/ObservableTimeOperators.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Hub {
namespace {

using Config::SystemUnlockType;
using Data::GameMode;
using platform::GameObject;

// Tests the flags value handed in by a notification, so the result belongs to that emission and
// not to a later state of the user data.
bool Flag(std::int64_t flags, SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, type);
}

}  // namespace

// A missing parameter and a different value both give false, so the ordinary layout is the
// default.
bool AllButtonMenuLogic::IsTovrik() {
    const auto& params = App::AppManager::LoginMsgExtraParams;
    auto it = params.find(BEGINNING7DAY);
    return it != params.end() && it->second == ACTIVITYPOINT2;
}

// Paths are relative to the menu object. A path that is not found gives null, which SetActive and
// Bind skip silently, so a layout may leave out some of the buttons.
GameObject* AllButtonMenuLogic::Child(const char* path) const {
    return GetGameObject()->Find(path);
}

void AllButtonMenuLogic::SetActive(const char* path, bool active) const {
    if (GameObject* o = Child(path))
        o->SetActive(active);
}

// Each call adds a further handler to the click stream and replaces none, so binding one path
// twice would run both actions on a click.
void AllButtonMenuLogic::Bind(const char* path, std::function<void()> action) {
    if (GameObject* o = Child(path))
        platform::ui::UiEventListener::Get(o)->onClick.Subscribe(
            [action = std::move(action)](GameObject*) { action(); });
}

// --- visibility ------------------------------------------------------------------------------------

void AllButtonMenuLogic::Show(bool shown) {
    // While locked, or without a root, the request is dropped completely: _show keeps its old
    // value and nothing is replayed when the lock is released.
    GameObject* root = Child(ButtonRoot);
    if (_lock || root == nullptr)
        return;
    root->SetActive(shown);
    _show = shown;
}

// Writes the state directly and not through Show(bool), so it works even when a lock is already
// held. From here on Show(bool), and with it ShowButtons, has no effect until
// SetActiveAndReleaseLock.
void AllButtonMenuLogic::SetActiveAndLock(bool active) {
    _show = active;
    SetActive(ButtonRoot, active);
    _lock = true;
}

// The caller supplies the state to leave behind, because requests made during the lock were not
// remembered. The menu depths are not consulted here; the next ShowButtons call does that.
void AllButtonMenuLogic::SetActiveAndReleaseLock(bool active) {
    _show = active;
    SetActive(ButtonRoot, active);
    _lock = false;
}

void AllButtonMenuLogic::ShowAsMainOrBattle(bool isCurrentMainMenu) {
    // The flag is stored before the boxes are updated because the lines below, and later
    // ShowUlmarchButtons and ApplySideButton, derive visibility from it. With _ulmarchShown true,
    // switching to the town hides the Ulmarch box, and switching back shows it again without
    // another request.
    _mainFace = isCurrentMainMenu;
    SetActive(MainFace, isCurrentMainMenu);
    SetActive(BattleFace, !isCurrentMainMenu);
    // The main battle's own buttons stand where the town's right column is: battle face only.
    SetActive(UlmarchBox, _ulmarchShown && !_mainFace);
    // The battle's side-menu button shares the common box (hidden in the tower) and the town's
    // own button's place: over the town it would take the town's taps.
    if (GameObject* side = _btnSideBattle.Get())
        side->SetActive(!_mainFace);
}

void AllButtonMenuLogic::ShowUlmarchButtons(bool isShow) {
    // The wish is remembered even over the town, where the box stays hidden, so that
    // ShowAsMainOrBattle can apply it later. The next game-mode notification overwrites it.
    _ulmarchShown = isShow;
    SetActive(UlmarchBox, isShow && !_mainFace);
}

void AllButtonMenuLogic::OpenPlotBook() {
    if (UI::UIManager* group = HubGroups::CurrentScreenGroup())
        group->popMenu("PlotMenu", true);
}

void AllButtonMenuLogic::ShowMagicBook(bool isShow) {
    SetActive(BtnMagicBook, isShow);
}

void AllButtonMenuLogic::ShowMailBoxRedPoint(bool isShow) {
    SetActive(MailBoxRedIcon, isShow);
}

// Goes through Show(bool), so a lock overrides the result. A missing screen group or global group
// counts as having no open menu. For example, screen depth 0 and global depth 1 hide the layer,
// and it returns once the global depth is back at 0.
void AllButtonMenuLogic::ShowButtons() {
    UI::UIManager* screen = HubGroups::CurrentScreenGroup();
    if (screen != nullptr && screen->MenuDepth.Value() != 0) {
        Show(false);
        return;
    }
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    Show(global == nullptr || global->MenuDepth.Value() == 0);
}

// Gives 1 over the town, 2 in the tower mode and 0 otherwise. The town is tested first, so it wins
// whatever mode the game manager reports.
std::int32_t AllButtonMenuLogic::getMenuState(const std::any&) const {
    if (HubGroups::TownShown())
        return 1;
    auto* game = Data::GameManager::Instance();
    return game && game->CurrentMode_.Value() == GameMode::TowerUlmarch ? 2 : 0;
}

void AllButtonMenuLogic::OnEnable() {
    MenuBase::OnEnable();
    _instance = this;
    // Has an effect on activations after InitOffers has filled the expiry list; with an empty list
    // it returns at once.
    StartExpiryCheck();
}

// These three subscriptions are held in members and not tied to the object with AddTo, so they are
// disposed here, before the base teardown.
void AllButtonMenuLogic::OnDestroy() {
    _dis.Dispose();
    _limitGiftTimer.Dispose();
    _dailyGiftTimer.Dispose();
    MenuBase::OnDestroy();
}

// --- creation --------------------------------------------------------------------------------------

platform::Routine AllButtonMenuLogic::Init() {
    _instance = this;
    platform::WeakRef<AllButtonMenuLogic> self(this);
    // Turns a member function without arguments into a click action that looks the layer up again
    // at click time and does nothing if it is gone.
    const auto act = [self](void (AllButtonMenuLogic::*step)()) {
        return [self, step] {
            if (AllButtonMenuLogic* me = self.Get())
                (me->*step)();
        };
    };
    Bind(BtnMagicBook, &OpenPlotBook);
    Bind(BtnMailBox, [] {
        UIShowMainComm::BeforeClick();
        if (MainMenuLogic* menu = MainMenuLogic::Instance())
            menu->OnBtnMailClicked();
    });
    Bind(BtnMainMenu, [self] {
        if (AllButtonMenuLogic* me = self.Get())
            me->OnBackToMainClicked(nullptr);
    });
    Bind(BtnDailyTask, [] {
        BeforeOpenMenu();
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            main->popMenu("DailyTaskMenu", true);
    });
    Bind(BtnVip, [] {
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            main->popMenu("VipMenu", true);
    });
    Bind(BtnAwardBox, act(&AllButtonMenuLogic::OnAwardBoxClicked));
    Bind(BtnQuitTest, [] {
        // Opening the test menu is passed as a continuation, so it runs when the battle's owner
        // calls it after leaving and not at the moment of the click.
        const auto open = [] {
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->popMenu("TestTowerMenu", true);
        };
        if (GiveBackTo.LeaveBattle) {
            GiveBackTo.LeaveBattle(open);
        } else {
            Flint::FlintLog::Log("AllButtonMenu: no battle menu to leave the test tower");
        }
    });
    Bind(BtnMenu, [] {
        if (auto* battle = UI::BattleMenuUIGroupManager::Instance())
            battle->popMenu("TestTowerBattleMenu", true);
    });

    InitOffers();
    Data::UserData& user = Data::UserData::Instance();
    // The unlock flags are applied MainMenuButtonDelay after they are emitted. The lambda tests
    // the delayed value it receives, not the value current when the delay ends.
    user.SystemUnlock()
        ->Delay(MainMenuButtonDelay)
        .Subscribe([self](std::int64_t flags) {
            if (AllButtonMenuLogic* me = self.Get())
                me->SetActive(BtnMainMenu, Flag(flags, SystemUnlockType::MainMenu));
        })
        .AddTo(this);
    // The emitted value is ignored and both level and floor are read afresh, so one lambda serves
    // both streams. Level 2 on floor 200 still shows the effect; level 3 or floor 201 hides it.
    const auto plotEffect = [self](auto) {
        AllButtonMenuLogic* me = self.Get();
        if (me == nullptr)
            return;
        Data::UserData& u = Data::UserData::Instance();
        me->SetActive(MagicBookEffect, u.Level()->Value() <= 2 && u.Floor()->Value() <= 200);
    };
    user.Level()->Subscribe(plotEffect).AddTo(this);
    user.Floor()->Subscribe(plotEffect).AddTo(this);
    if (auto* game = Data::GameManager::Instance()) {
        game->CurrentMode_
            .Subscribe([self](GameMode mode) {
                AllButtonMenuLogic* me = self.Get();
                if (me == nullptr)
                    return;
                // A mode change replaces whatever ShowUlmarchButtons last set. The face still has
                // to agree, so entering this mode while the town face is current leaves the box
                // hidden until the face changes.
                me->_ulmarchShown = mode == GameMode::Ulmarch;
                me->SetActive(UlmarchBox, me->_ulmarchShown && !me->_mainFace);
                me->SetActive(CommonBox, mode != GameMode::TowerUlmarch);
                me->SetActive(TowerBox, mode == GameMode::TowerUlmarch);
            })
            .AddTo(this);
    }
    user.TotalRecharge()
        ->Subscribe([self](std::int32_t total) {
            if (AllButtonMenuLogic* me = self.Get())
                me->SetActive(HideBeforeRecharge, total > 0);
        })
        .AddTo(this);
    // Any change of a menu depth or of the background flag recomputes visibility from the current
    // state, so the order in which these notifications arrive does not matter.
    const auto rule = [self](auto) {
        if (AllButtonMenuLogic* me = self.Get())
            me->ShowButtons();
    };
    // The casts give the three managers one common type for the initializer list. Groups that do
    // not exist at this moment are skipped and not subscribed later.
    for (UI::UIManager* group :
         {static_cast<UI::UIManager*>(UI::MainMenuUIGroupManager::Instance()),
          static_cast<UI::UIManager*>(UI::BattleMenuUIGroupManager::Instance()),
          static_cast<UI::UIManager*>(UI::GlobalMenuUIGroupManager::Instance())})
        if (group)
            group->MenuDepth.Subscribe(rule).AddTo(this);
    if (auto* game = Data::GameManager::Instance())
        game->isRunBackGround_.Subscribe(rule).AddTo(this);
    co_await MenuBase::Init();
}

// --- navigation ------------------------------------------------------------------------------------

void AllButtonMenuLogic::BeforeOpenMenu() {
    if (HubGroups::TownShown())
        UIShowMainComm::BeforeClick();
}

// A press during a respawn is ignored. Outside the raid mode the battle is left at once; in a raid
// the player must confirm first, and if the dialog cannot be opened the battle goes on.
void AllButtonMenuLogic::OnBackToMainClicked(GameObject*) {
    auto* game = Data::GameManager::Instance();
    if (game && game->IsRespawning())
        return;
    const auto leave = [] {
        if (GiveBackTo.LeaveBattle) {
            GiveBackTo.LeaveBattle({});
        } else {
            Flint::FlintLog::Log("AllButtonMenu: no battle menu to leave the battle");
        }
    };
    if (game == nullptr || game->CurrentMode_.Value() != GameMode::Raid) {
        leave();
        return;
    }
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    auto* dialog = global ? global->popMenuImmediate<UI::WhetherMenu>("Whethermenu") : nullptr;
    if (dialog == nullptr) {
        Flint::FlintLog::LogError("AllButtonMenu: no confirmation dialog");
        return;
    }
    if (auto* panel = dialog->GetGameObject()->GetComponent<platform::ui::UiPanel>())
        panel->SetDepth(1000);
    // Leaving the battle may take the dialog down with it, so it is held weakly and closed only if
    // it still exists after leave().
    platform::WeakRef<UI::WhetherMenu> weak(dialog);
    dialog->ShowTrueOrFalse(UI::TranslationManager::GetTransResultById(10671), [leave, weak] {
        leave();
        if (UI::WhetherMenu* d = weak.Get())
            d->unpopMe();
    });
}

void AllButtonMenuLogic::OnAwardBoxClicked() {
    const auto& tower = Data::TowerUserData::Instance();
    if (!tower || tower->CachedTowerBoxes().empty()) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(10356));
        return;
    }
    if (auto* battle = UI::BattleMenuUIGroupManager::Instance())
        battle->popMenu("BoxAwardMenu", true);
}

void AllButtonMenuLogic::OnEnterTowerUlmarch() {
    const auto& tower = Data::TowerUserData::Instance();
    if (!tower)
        return;
    platform::WeakRef<AllButtonMenuLogic> self(this);
    // Setting the serial disposable drops the previous subscription, so entering the tower again
    // does not stack handlers. With 0 boxes the button is hidden, with 1 it shows without a
    // number, and from 2 on the number appears.
    _dis.SetDisposable(tower->TowerBoxes()->ObserveCountChanged(true).Subscribe([self](int count) {
        AllButtonMenuLogic* me = self.Get();
        if (me == nullptr)
            return;
        if (GameObject* label = me->Child(TowerBoxCount)) {
            if (auto* text = label->GetComponent<platform::ui::UiLabel>())
                text->SetText(std::to_string(count));
            label->SetActive(count > 1);
        }
        me->SetActive(BtnAwardBox, count > 0);
    }));
}

// --- lending ---------------------------------------------------------------------------------------

void AllButtonMenuLogic::Lend(const std::vector<GameObject*>& btns, GameObject* into,
                              Buttons& kept) {
    // Appends to the list without clearing it. A button is recorded even if it is null or there is
    // no container, in which case it keeps its old parent; users of the list must therefore expect
    // empty references.
    for (GameObject* b : btns) {
        if (b != nullptr && into != nullptr)
            b->GetTransform()->SetParent(into->GetTransform(), false);
        kept.emplace_back(b);
    }
}

// Works from the last button to the first and skips those already destroyed elsewhere. Clearing
// the list afterwards makes a second call harmless.
void AllButtonMenuLogic::DestroyAll(Buttons& kept) {
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (GameObject* b = it->Get())
            GameObject::DestroyImmediate(b);
    kept.clear();
}

void AllButtonMenuLogic::ApplyChatButtons(bool isMain, const std::vector<GameObject*>& btns) {
    // The list is not cleared first, unlike for the main and battle buttons, so buttons applied
    // for both faces gather in one list and are returned or destroyed together.
    Lend(btns, Child(isMain ? MainFace : BattleFace), _btnChat);
}
void AllButtonMenuLogic::DestroyChatButtons() {
    DestroyAll(_btnChat);
}
void AllButtonMenuLogic::ReturnChatButtons() {
    if (GiveBackTo.Chat)
        GiveBackTo.Chat(_btnChat);
}

void AllButtonMenuLogic::ApplySideButton(GameObject* btn, bool isMainMenu) {
    if (btn != nullptr)
        if (GameObject* into = Child(isMainMenu ? MainFace : CommonBox))
            btn->GetTransform()->SetParent(into->GetTransform(), false);
    (isMainMenu ? _btnSideMain : _btnSideBattle) = btn;
    if (btn != nullptr && !isMainMenu)
        btn->SetActive(!_mainFace);
}
void AllButtonMenuLogic::DestroySideButtons(bool isMainMenu) {
    auto& kept = isMainMenu ? _btnSideMain : _btnSideBattle;
    if (GameObject* b = kept.Get())
        GameObject::DestroyImmediate(b);
    kept = nullptr;
}
void AllButtonMenuLogic::ReturnSideButtons() {
    if (!GiveBackTo.Side)
        return;
    GiveBackTo.Side(_btnSideMain.Get(), true);
    // The layer may have hidden this button over the town, so it is switched on again before its
    // owner gets it back. Either reference passed to the owner can be null.
    if (GameObject* side = _btnSideBattle.Get())
        side->SetActive(true);
    GiveBackTo.Side(_btnSideBattle.Get(), false);
}

void AllButtonMenuLogic::ApplyMainMenuButtons(const std::vector<GameObject*>& btns) {
    // Drops the old references without destroying or returning those buttons; that is left to the
    // Destroy and Return methods.
    _btnMain.clear();
    Lend(btns, Child(MainFace), _btnMain);
}
void AllButtonMenuLogic::DestroyMainMenuButtons() {
    DestroyAll(_btnMain);
}
void AllButtonMenuLogic::ReturnMainMenuButtons() {
    if (GiveBackTo.MainMenu)
        GiveBackTo.MainMenu(_btnMain);
}

void AllButtonMenuLogic::ApplyBattleMenuButtons(const std::vector<GameObject*>& btns) {
    _btnUlmarch.clear();
    Lend(btns, Child(UlmarchBox), _btnUlmarch);
}
void AllButtonMenuLogic::DestroyBattleMenuButtons() {
    DestroyAll(_btnUlmarch);
}
void AllButtonMenuLogic::ReturnBattleMenuButtons() {
    if (GiveBackTo.BattleMenu)
        GiveBackTo.BattleMenu(_btnUlmarch);
}

void AllButtonMenuLogic::unpopMe(bool cached) {
    // Lent buttons are children of this menu, so they go back to their owners before the base
    // class closes it; otherwise they would share the menu's fate.
    ReturnChatButtons();
    ReturnSideButtons();
    ReturnMainMenuButtons();
    ReturnBattleMenuButtons();
    MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Hub
