#include "debug/client/NewPlayerFinger.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "battle/flow/GameManager.h"
#include "Configs/GuideEntryConfig.pb.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "debug/client/ScreenActions.h"
#include "debug/modes/BattleTaps.h"
#include "features/progression/guide/FirstLoginTutorial.h"
#include "features/progression/guide/GuideDialogMenu2.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/StoryManager.h"
#include "features/progression/guide/StoryMenu.h"
#include "features/progression/guide/plot/PlotManager.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuRoles.h"

namespace Orvex::App {

namespace {

bool bossHeld = false;  // HoldBossChallenge

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// A tap at the object's centre; with `within`, only when what takes it lies there (a guide's
// overlay, whose parts pass taps to each other), else only where nothing lies over the object.
bool TapAt(platform::GameObject* target, const std::string& what,
           const std::function<void(const std::string&)>& print,
           const platform::GameObject* within = nullptr) {
    const ScreenActions::Tap tap = within != nullptr
                                       ? ScreenActions::TapObjectWithin(target, within)
                                       : ScreenActions::TapObject(target, true);
    if (!tap.Failure.empty()) {
        if (print)
            print("finger missed: " + what + ": " + tap.Failure);
        return false;
    }
    if (print)
        print("finger: " + what + " (" + ScreenActions::PathOf(tap.Hit) + ")");
    return true;
}

// The guide overlay shows its pointer over a widget, which a tap presses.
bool GuidePointerShown() {
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    Guide::GuideDialogMenu2* overlay = manager != nullptr ? manager->GuideMenu() : nullptr;
    return overlay != nullptr && overlay->GetGameObject()->ActiveInHierarchy() &&
           Shown(overlay->finger.Get()) && overlay->fingerBtn && overlay->targetWidget;
}

bool InTown(const UI::MenuBase* menu) {
    const UI::UIManager* town = UI::MainMenuUIGroupManager::Instance();
    return town != nullptr && menu->GroupController.Get() == town &&
           menu->GetGameObject()->ActiveInHierarchy();
}

// The pop-ups the login shows by itself over the town (and every DailyLoginMenu*).
constexpr std::string_view kLoginPopupMenus[] = {"FirstCharge", "ActivityBeginning7Days",
                                                 "ActivityTreasureMenu", "ExchangeHero",
                                                 "OfflineReward"};

bool IsLoginPopup(const std::string& name) {
    return name.starts_with("DailyLoginMenu") ||
           std::find(std::begin(kLoginPopupMenus), std::end(kLoginPopupMenus), name) !=
               std::end(kLoginPopupMenus);
}

// A login pop-up lies over the town: a visit waits until it is closed.
bool LoginPopupOpen() {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        const platform::GameObject* root = menu->GetGameObject();
        if (root->ActiveInHierarchy() && IsLoginPopup(root->Name()))
            return true;
    }
    return false;
}

std::set<std::string> TownMenuNames() {
    std::set<std::string> names;
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        if (InTown(menu))
            names.insert(menu->GetGameObject()->Name());
    }
    return names;
}

}  // namespace

void NewPlayerFinger::Update() {
    if (++_sinceTap < kTapGapFrames || !_hooks.Ready || !_hooks.Ready())
        return;
    // Whether the screen is quiet walks every open menu: a run past its first battle (the main
    // battle after a later login) asks it only while a guide or story shows, the only taps it has.
    const bool guideShown = GuideOrStoryShown();
    const bool popupDue = !guideShown && PopupDue();
    if (!_newPlayer && !NewPlayerMode() && !guideShown && !_guideLed && !popupDue &&
        !BattleTapDue())
        return;
    if (!ScreenActions::Quiet())
        return;
    if (guideShown && Following()) {
        if (StoryShown())
            _follow.StoryRead(Guide::StoryManager::Instance()->currentId);
        const Guide::GuideManager2* guides = Guide::GuideManager2::Instance();
        if (guides != nullptr && guides->CurrentGuide() != nullptr)
            _follow.GuideRead(guides->CurrentGuide()->id());
    }
    if (guideShown && !_guideLed && _hooks.HubSeen && _hooks.HubSeen() && GuidePointerShown()) {
        _menusBeforeGuide = TownMenuNames();
        _guideLed = true;
    }
    if (TapShownGuide(_hooks.Print) || ClosePlotBook() ||
        (!_hooks.GuidesOnly && NewPlayer() && (TapBook() || TapTown())) ||
        (!guideShown && _guideLed && !_follow.Busy() && LeaveGuidedMenu()) ||
        (popupDue && CloseLoginPopup()) ||
        (!_hooks.GuidesOnly && !guideShown && (ReadPlotBook() || TapBattle())))
        _sinceTap = 0;
}

// Cheap: the widgets of the main battle a tap is due on, without a walk of the open menus.
bool NewPlayerFinger::BattleTapDue() {
    if (_hooks.GuidesOnly)
        return false;
    // The plot book a battle's entry opened over it: read (and closed) as a player does, in a
    // run that plays on and follows the game (a crawl reads the book itself).
    if (_hooks.StayInGame && Following()) {
        const UI::MenuBase* plot = UI::MenuRoles::Find(UI::MenuRole::PlotMenu);
        if (plot != nullptr && plot->GetGameObject()->ActiveInHierarchy())
            return true;
    }
    return (!_smartTapped && Debug::BattleTaps::SmartIdleSwitch() != nullptr) ||
           (_hooks.Promotes && _promotion.Due()) || (Following() && _follow.Due()) ||
           (!bossHeld && _boss.Due() != nullptr) ||
           (_hooks.StayInGame && _hooks.HubSeen && _hooks.HubSeen() &&
            Debug::BattleTaps::FightButton() != nullptr);
}

// The main battle as a player goes on in it: smart idle switched on once it is offered, the
// promotion taken once the top bar asks for it, the floor boss challenged where the game does not
// by itself, and, for a run that stays in the game, the town's fight button once the hub has been
// seen.
bool NewPlayerFinger::TapBattle() {
    if (!_smartTapped) {
        if (platform::GameObject* smart = Debug::BattleTaps::SmartIdleSwitch()) {
            _smartTapped = TapAt(smart, "smart idle", _hooks.Print);
            if (_smartTapped)
                return true;
        }
    }
    if (_hooks.Promotes && _promotion.Press(_hooks.Print, [this] { return CloseLoginPopup(); }))
        return true;
    // What the game pointed at: the town menus the route opens are left by their back buttons
    // once it is done, as those a guide led into.
    if (Following() && _follow.Due() && (_follow.Busy() || !LoginPopupOpen())) {
        if (!_guideLed) {
            // From the battle the town's menus are hidden: the hub's own stay as they are.
            _menusBeforeGuide = TownMenuNames();
            _menusBeforeGuide.insert({Hub::MainMenuLogic::MenuName, Hub::BottomBarLogic::MenuName,
                                      Hub::UpperBarLogic::MenuName,
                                      Hub::AllButtonMenuLogic::MenuName});
            _guideLed = true;
        }
        if (_follow.Press(_hooks.Print))
            return true;
    }
    if (platform::GameObject* boss = bossHeld ? nullptr : _boss.Due();
        boss != nullptr && TapAt(boss, "floor boss", _hooks.Print)) {
        _boss.Tapped();
        return true;
    }
    if (_hooks.StayInGame && _hooks.HubSeen && _hooks.HubSeen()) {
        // A miss (a loading screen, an unlock's animation over the bar) waits a tap's gap too.
        if (platform::GameObject* fight = Debug::BattleTaps::FightButton()) {
            TapAt(fight, "fight button", _hooks.Print);
            return true;
        }
    }
    return false;
}

// The close button of a pop-up the login showed by itself over the town, else null.
platform::GameObject* NewPlayerFinger::LoginPopupClose(const std::string& kept) {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        platform::GameObject* root = menu->GetGameObject();
        const std::string& name = root->Name();
        if (!root->ActiveInHierarchy() || name == kept || !IsLoginPopup(name))
            continue;
        return ScreenActions::BackButtonIn(root);
    }
    return nullptr;
}

// A pop-up of the login covers the town: the login's chain waits on the player, who closes it
// (the chain's guides and the town's buttons wait behind it). So does a notice that asks for a new
// login (the day's at 05:00), then the login screen it leads to.
bool NewPlayerFinger::PopupDue() {
    if (!_hooks.ClosePopups || !_hooks.HubSeen || !_hooks.HubSeen() ||
        ++_sincePopupCheck < kPopupCheckFrames)
        return false;
    _sincePopupCheck = 0;
    return LoginPopupClose() != nullptr || NoticeButton() != nullptr ||
           (_loggedOut && AuthButton() != nullptr);
}

// The one button of a notice dialog (no yes or no to choose), else null.
platform::GameObject* NewPlayerFinger::NoticeButton() {
    platform::GameObject* button = ScreenActions::Find("WhetherMenu/btnCenter");
    return Shown(button) ? button : nullptr;
}

// The login screen's sign-in button, else null.
platform::GameObject* NewPlayerFinger::AuthButton() {
    platform::GameObject* button = ScreenActions::Find("CreateRoleMenu2/BtnAuth");
    return Shown(button) ? button : nullptr;
}

bool NewPlayerFinger::CloseLoginPopup() {
    if (platform::GameObject* notice = NoticeButton()) {
        if (!Tap(notice, "notice answered"))
            return false;
        _loggedOut = true;
        return true;
    }
    if (_loggedOut) {
        if (platform::GameObject* auth = AuthButton()) {
            if (!Tap(auth, "login again"))
                return false;
            _loggedOut = false;
            _follow.ReadAgain();
            return true;
        }
    }
    platform::GameObject* close = LoginPopupClose();
    if (close == nullptr)
        return false;
    const platform::GameObject* menu = ScreenActions::MenuOf(close);
    return Tap(close, (menu != nullptr ? menu->Name() : close->Name()) + " close");
}

bool NewPlayerFinger::Following() const {
    return _hooks.Follow && !_hooks.GuidesOnly && _hooks.HubSeen && _hooks.HubSeen();
}

// A character past its first login reads its own books and finds the town by itself.
bool NewPlayerFinger::NewPlayer() {
    if (!_newPlayer)
        _newPlayer = NewPlayerMode();
    return _newPlayer;
}

bool NewPlayerFinger::NewPlayerMode() {
    const auto* game = Data::GameManager::Instance();
    const Data::GameMode mode = game != nullptr ? game->CurrentMode() : Data::GameMode::None;
    return mode == Data::GameMode::Tutorial || mode == Data::GameMode::Tutorial2 ||
           mode == Data::GameMode::FirstInUlmarch;
}

// A widget of a screen (not the guide overlay's, whose finger passes its press on): tapped only
// where nothing lies over it.
bool NewPlayerFinger::Tap(platform::GameObject* target, const std::string& what) {
    return TapAt(target, what, _hooks.Print);
}

// The overlay's finger lies over the guided widget and passes its press on; a dialog line is tapped
// on its box (the first tap ends the typing, the next goes on). A story dialog under no overlay (a
// guide's, which pauses the game) is read the same way, tap by tap.
bool NewPlayerFinger::TapShownGuide(const std::function<void(const std::string&)>& print) {
    if (platform::GameObject* guided = TutorialFingerTarget())
        return TapAt(guided, "the tutorial's finger on " + guided->Name(), print);
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    if (manager == nullptr || !manager->GuideEnabled || manager->CurrentGuide() == nullptr)
        return TapStory(print);
    const std::string id = std::to_string(manager->CurrentGuide()->id());
    Guide::GuideDialogMenu2* overlay = manager->GuideMenu();
    if (overlay == nullptr || !overlay->GetGameObject()->ActiveInHierarchy())
        return TapStory(print);
    platform::GameObject* layer = overlay->GetGameObject();
    if (Shown(overlay->finger.Get()) && overlay->fingerBtn && overlay->targetWidget) {
        return TapAt(overlay->fingerBtn->GetGameObject(),
                     "guide " + id + " " + overlay->targetWidget->GetGameObject()->Name(), print,
                     layer);
    }
    // A dialog line goes on with a tap anywhere on the overlay's background: its box, or the
    // background's middle when something the guide shows (the first battle's book) lies there.
    if (Shown(overlay->dialog.Get()) && Shown(overlay->bgCollider.Get())) {
        for (platform::GameObject* at : {overlay->dialog.Get(), overlay->bgCollider.Get()}) {
            if (ScreenActions::TapObjectWithin(at, layer).Failure.empty()) {
                if (print)
                    print("finger: guide " + id + " dialog (" + ScreenActions::PathOf(at) + ")");
                return true;
            }
        }
        return TapAt(overlay->dialog.Get(), "guide " + id + " dialog", print, layer);
    }
    return TapStory(print);
}

namespace {

// The story dialog's screen-wide tap target while it shows, else null.
platform::GameObject* StoryTapTarget() {
    Guide::StoryManager* stories = Guide::StoryManager::Instance();
    Guide::StoryMenu* story = stories != nullptr ? stories->storyMenu.Get() : nullptr;
    platform::GameObject* mask = story != nullptr ? story->GetGameObject()->Find("mask") : nullptr;
    return Shown(mask) ? mask : nullptr;
}

}  // namespace

bool NewPlayerFinger::StoryShown() {
    return StoryTapTarget() != nullptr;
}

platform::GameObject* NewPlayerFinger::TutorialFinger() {
    const Guide::FirstLoginTutorial* tutorial = Guide::FirstLoginTutorial::Instance();
    platform::GameObject* finger = tutorial != nullptr ? tutorial->GuideEffect() : nullptr;
    return Shown(finger) ? finger : nullptr;
}

platform::GameObject* NewPlayerFinger::TutorialFingerTarget() {
    const Guide::FirstLoginTutorial* tutorial = Guide::FirstLoginTutorial::Instance();
    if (TutorialFinger() == nullptr)
        return nullptr;
    platform::ui::UiCollider* guided = tutorial->GuidedButton();
    return guided != nullptr && Shown(guided->GetGameObject()) ? guided->GetGameObject() : nullptr;
}

bool NewPlayerFinger::FingerShown() {
    return TutorialFingerTarget() != nullptr || GuidePointerShown();
}

void NewPlayerFinger::HoldBossChallenge(bool held) {
    bossHeld = held;
}

bool NewPlayerFinger::GuideInTheWay() {
    if (TutorialFingerTarget() != nullptr)
        return true;
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    if (manager != nullptr && manager->GuideEnabled && manager->CurrentGuide() != nullptr) {
        Guide::GuideDialogMenu2* overlay = manager->GuideMenu();
        if (overlay != nullptr && overlay->GetGameObject()->ActiveInHierarchy() &&
            (Shown(overlay->bgCollider.Get()) || Shown(overlay->finger.Get()) ||
             Shown(overlay->dialog.Get())))
            return true;
    }
    return StoryShown();
}

bool NewPlayerFinger::GuideOrStoryShown() {
    if (TutorialFingerTarget() != nullptr)
        return true;
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    if (manager != nullptr && manager->GuideEnabled && manager->CurrentGuide() != nullptr) {
        Guide::GuideDialogMenu2* overlay = manager->GuideMenu();
        if (overlay != nullptr && overlay->GetGameObject()->ActiveInHierarchy())
            return true;
    }
    return StoryShown();
}

bool NewPlayerFinger::TapStory(const std::function<void(const std::string&)>& print) {
    platform::GameObject* mask = StoryTapTarget();
    return mask != nullptr &&
           TapAt(mask, "story " + std::to_string(Guide::StoryManager::Instance()->currentId), print,
                 Guide::StoryManager::Instance()->storyMenu->GetGameObject());
}

namespace {

Data::IGameModeFirstInUlmarch* FirstBattle() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr ? dynamic_cast<Data::IGameModeFirstInUlmarch*>(game->_iGameModeProcess)
                           : nullptr;
}

}  // namespace

// Whoever tapped the first battle's book (this finger or a mode driver), the plot book it opened
// is read and closed by its button as a player does: the battle waits on its close.
bool NewPlayerFinger::ClosePlotBook() {
    auto* first = FirstBattle();
    if (first == nullptr || first->PlotWaits() == 0)
        return false;
    UI::MenuBase* plot = UI::MenuRoles::Find(UI::MenuRole::PlotMenu);
    platform::GameObject* close =
        plot != nullptr ? plot->GetGameObject()->Find("btnClose") : nullptr;
    return Shown(close) && ScreenActions::MenuOf(close) == plot->GetGameObject() &&
           Tap(close, "plot book's close button");
}

// The plot book a battle's entry opens over it once the main chapter's goal holds: a player claims
// the chapter (its claim button lit, no longer grey) and closes the book by its button.
bool NewPlayerFinger::ReadPlotBook() {
    UI::MenuBase* plot = UI::MenuRoles::Find(UI::MenuRole::PlotMenu);
    if (plot == nullptr || !plot->GetGameObject()->ActiveInHierarchy()) {
        _plotClaimed = false;
        return false;
    }
    const Guide::PlotManager* chapters = Guide::PlotManager::Instance();
    platform::GameObject* claim = ScreenActions::Find("PlotMenu/center/Layers/trunk/BtnGet");
    if (!_plotClaimed && Shown(claim) && chapters != nullptr && chapters->CurrentMainFinish() &&
        chapters->CurrentMainFinish()->Value()) {
        _plotClaimed = true;
        return Tap(claim, "plot book's chapter claimed");
    }
    platform::GameObject* close = plot->GetGameObject()->Find("btnClose");
    return Shown(close) && ScreenActions::MenuOf(close) == plot->GetGameObject() &&
           Tap(close, "plot book's close button");
}

bool NewPlayerFinger::TapBook() {
    auto* first = FirstBattle();
    if (first == nullptr || !first->ClickEnabled() || first->PlotWaits() > 0)
        return false;
    platform::GameObject* book = first->BookButton();
    return Shown(book) && Tap(book, "magic book");
}

// A new player sees the town's button appear on the battle's button bar when the town opens, and
// visits the town once.
bool NewPlayerFinger::TapTown() {
    if (_townTapped || (_hooks.HubSeen && _hooks.HubSeen()))
        return false;
    auto* game = Data::GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->isRunBackGround() ||
        game->CurrentMode() != Data::GameMode::Ulmarch)
        return false;
    if (!Config::SystemUnlockConfigTable::IsSystemUnlocked(
            Data::UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::MainMenu))
        return false;
    Hub::AllButtonMenuLogic* bar = Hub::AllButtonMenuLogic::Instance();
    platform::GameObject* button =
        bar != nullptr ? bar->GetGameObject()->Find(Hub::AllButtonMenuLogic::BtnMainMenu) : nullptr;
    if (!Shown(button) || !Tap(button, "town button"))
        return false;
    _townTapped = true;
    return true;
}

// The guides are done with the town menu a pointer led into: back out of the top-most one opened
// since, as a player does who has seen it.
bool NewPlayerFinger::LeaveGuidedMenu() {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        platform::GameObject* root = menu->GetGameObject();
        if (!InTown(menu) || _menusBeforeGuide.contains(root->Name()))
            continue;
        platform::GameObject* back = menu->BackButton.Get();
        if (!Shown(back))
            back = ScreenActions::BackButtonIn(root);
        if (back != nullptr && Tap(back, root->Name() + " back"))
            return true;
    }
    _guideLed = false;
    return false;
}

}  // namespace Orvex::App
