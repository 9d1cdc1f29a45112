/*
 * Connects the bar's named children to handlers, opens and closes the main-menu pages behind them,
 * and mirrors unlock, floor and battle state into its markers. onStart makes the subscriptions,
 * and their callbacks hold the bar weakly, so one that outlives it does nothing. The page buttons
 * go through OpenMenu, which closes the open page, highlights the button and hands the
 * asynchronous opening to the UI manager; the highlight ends when that page is destroyed or
 * CloseOpenMenu runs. The fight button runs a coroutine that either resumes the battle in the
 * background or starts a new one behind a loading screen.
 */
#include "features/progression/hub/BottomBarLogic.h"

#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "battle/actors/BattleMessages.h"
#include "battle/flow/GameManager.h"
#include "features/progression/hub/HubUnlocks.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/menu/CheckIphoneX.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Hub {
namespace {

using Data::GameMode;

constexpr float kEquipShowSeconds = 3;

}  // namespace

// The weak cache turns null when the bar is destroyed, and the next call then searches the scene
// again. The search can find nothing, so callers must accept null.
BottomBarLogic* BottomBarLogic::Instance() {
    if (BottomBarLogic* cached = _instance.Get())
        return cached;
    _instance = platform::GameObject::FindObjectOfType<BottomBarLogic>();
    return _instance.Get();
}

// The path starts at the bar's own object and may go deeper, as in "BtnLeague/Lock". Nothing is
// cached, so each call searches again, and callers check for null.
platform::GameObject* BottomBarLogic::Child(const char* path) const {
    return GetGameObject()->Find(path);
}

// The bar runs only its own start: its buttons have their own bindings, not the menu's clicks.
void BottomBarLogic::Start() {
    onStart();
}

// The bar enabled last becomes the shared instance, which spares Instance() a scene search.
void BottomBarLogic::OnEnable() {
    MenuBase::OnEnable();
    _instance = this;
}

// Listeners are added here, not replaced, so this has to run once for a bar: a second run would
// call the handlers twice for one event.
void BottomBarLogic::onStart() {
    platform::WeakRef<BottomBarLogic> self(this);
    using Handler = void (BottomBarLogic::*)(platform::GameObject*, bool);
    // The outer lambda is used only within onStart and may capture by reference. The inner one is
    // stored by the listener, so it copies the weak reference and the member pointer.
    const auto press = [&](const char* name, Handler handler) {
        if (platform::GameObject* button = Child(name))
            platform::ui::UiEventListener::Get(button)->onPress.Subscribe(
                [self, handler](platform::GameObject* go, bool pressed) {
                    if (BottomBarLogic* bar = self.Get())
                        (bar->*handler)(go, pressed);
                });
    };
    // A click carries no press state; passing false makes the handler treat it as a release, so
    // both kinds of event share one signature.
    const auto click = [&](const char* name, Handler handler) {
        if (platform::GameObject* button = Child(name))
            platform::ui::UiEventListener::Get(button)->onClick.Subscribe(
                [self, handler](platform::GameObject* go) {
                    if (BottomBarLogic* bar = self.Get())
                        (bar->*handler)(go, false);
                });
    };
    press(BtnCharacter, &BottomBarLogic::OnBtnCharacterClicked);
    click(BtnCharacter, &BottomBarLogic::OnBtnCharacterClicked);
    press(BtnBag, &BottomBarLogic::OnBtnBagClicked);
    click(BtnFight, &BottomBarLogic::OnBtnFightClicked);
    press(BtnFriends, &BottomBarLogic::OnBtnFriendsClicked);
    press(BtnLeague, &BottomBarLogic::OnBtnLeagueClicked);
    press(BtnBack, &BottomBarLogic::OnBtnBackClicked);
    if (platform::GameObject* team = Child(BtnSupporterTeam))
        platform::ui::UiEventListener::Get(team)->onClick.Subscribe([self](platform::GameObject*) {
            if (BottomBarLogic* bar = self.Get())
                bar->PopSupporterTeamMenu();
        });

    // The default broker outlives the bar, so AddTo(this) is what ties this subscription to the
    // bar's lifetime.
    platform::rx::MessageBroker::Default()
        .Receive<Data::MessageParamEquipGet>()
        .Subscribe([self](const Data::MessageParamEquipGet& data) {
            if (BottomBarLogic* bar = self.Get(); bar && data.equip)
                bar->OnEquipGet(data.equip->ID());
        })
        .AddTo(this);
    Data::UserData& user = Data::UserData::Instance();
    user.SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            BottomBarLogic* bar = self.Get();
            if (bar == nullptr)
                return;
            // The enumerator is itself the bit mask, not a bit index. With a mask of 4, flags 6
            // give 6 & 4 = 4 and count as open, while flags 3 give 0 and count as locked.
            const bool open =
                (flags & static_cast<std::int64_t>(Config::SystemUnlockType::Guild)) != 0;
            if (platform::GameObject* icon = bar->Child(GuildIcon))
                if (auto* widget = icon->GetComponent<platform::ui::UiWidget>())
                    widget->SetColor(open ? platform::ui::Color{1, 1, 1, 1}
                                          : platform::ui::Color{0, 1, 1, 1});
            if (platform::GameObject* lock = bar->Child(GuildLock))
                lock->SetActive(!open);
        })
        .AddTo(this);
    user.Floor()
        ->Subscribe([self](std::uint32_t floor) {
            BottomBarLogic* bar = self.Get();
            // `Floor` is the child's name and `floor` the new value; they differ only in case.
            platform::GameObject* label = bar ? bar->Child(Floor) : nullptr;
            if (auto* text = label ? label->GetComponent<platform::ui::UiLabel>() : nullptr)
                text->SetText(std::to_string(floor));
        })
        .AddTo(this);
    // Without a game manager nothing drives the marker, and it keeps the state it was laid out
    // with.
    if (auto* game = Data::GameManager::Instance()) {
        game->CurrentMode_
            .Subscribe([self](GameMode mode) {
                BottomBarLogic* bar = self.Get();
                // The marker is on for Ulmarch and also for None, when no mode is set; a mode such
                // as TowerUlmarch turns it off.
                if (platform::GameObject* marker = bar ? bar->Child(InBattle) : nullptr)
                    marker->SetActive(mode == GameMode::Ulmarch || mode == GameMode::None);
            })
            .AddTo(this);
    }
}

void BottomBarLogic::OnBtnCharacterClicked(platform::GameObject*, bool isPress) {
    if (!isPress)
        OpenMenu("RoleMenu", BtnCharacter);
}

void BottomBarLogic::OnBtnBagClicked(platform::GameObject*, bool isPress) {
    if (!isPress)
        OpenMenu("EquipMenu", BtnBag);
}

void BottomBarLogic::OnBtnFriendsClicked(platform::GameObject*, bool isPress) {
    if (!isPress)
        OpenMenu("FriendMenu", BtnFriends);
}

// The league button stays pressable while the guild is locked: instead of the page, a floating
// text then tells the unlock condition.
void BottomBarLogic::OnBtnLeagueClicked(platform::GameObject*, bool isPress) {
    if (isPress)
        return;
    if (IsUnlocked(Config::SystemUnlockType::Guild)) {
        OpenMenu("GuildMenu", BtnLeague);
        return;
    }
    // A failure while looking up or showing the text is logged here, so it does not escape into
    // the event dispatch that called the handler.
    try {
        // A guild without an unlock condition has no text to show: nothing opens, nothing shows.
        if (std::string text = Config::FirstUnlockDescription(Config::SystemUnlockType::Guild);
            !text.empty())
            UI::KZExtensions::PopFloatingBar(text);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("guild unlock: ") + e.what());
    }
}

void BottomBarLogic::OnBtnBackClicked(platform::GameObject*, bool isPress) {
    if (!isPress)
        CloseOpenMenu();
}

void BottomBarLogic::OnBtnFightClicked(platform::GameObject*, bool isPress) {
    if (!isPress)
        StartCoroutine(FightRoutine());
}

// With the bag page open, a press on the character button returns the menu group to its root,
// lowers BtnBag, stores BtnCharacter and raises it, and only then asks for the new page.
void BottomBarLogic::OpenMenu(const std::string& name, const char* button) {
    if (MainMenuLogic::SlideSideMenuBack && MainMenuLogic::Instance())
        MainMenuLogic::SlideSideMenuBack();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        return;
    if (main->getMenu(name) != nullptr)
        return;
    // This has to come before the assignment below, because it lowers the button that
    // `_currentSelectBtn` still names.
    CloseOpenMenu();
    // Only the pointer is kept, here and in the callback below, so `button` must live as long as
    // the program, as the header's name constants do.
    _currentSelectBtn = button;
    ZoomIn(button);
    platform::WeakRef<BottomBarLogic> self(this);
    auto* base = UI::UIManager::BaseInstance();
    if (base == nullptr)
        return;
    // The destroy handler captures its own button instead of reading `_currentSelectBtn`, which
    // may name another button by the time the page goes.
    std::function<void(UI::MenuBase*)> loaded = [self, button](UI::MenuBase* menu) {
        if (menu == nullptr)
            return;
        menu->OnDestroyEvent.Add([self, button] {
            if (BottomBarLogic* bar = self.Get())
                bar->ZoomOut(button);
        });
    };
    base->StartCoroutine(
        base->popMenuAsync<UI::MenuBase>(name, UI::MenuGroup::MainMenu, std::move(loaded), true));
}

// `_currentSelectBtn` keeps its value afterwards; a repeated call just sets the same child states
// again.
void BottomBarLogic::CloseOpenMenu() {
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        main->OnBackToMainMenuRoot();
    if (_currentSelectBtn != nullptr)
        ZoomOut(_currentSelectBtn);
}

// Nothing is scaled: the highlight is a swap of two children, "di" for the normal look and
// "Selected" for the raised one. ZoomOut is the exact reverse, and either child may be absent.
void BottomBarLogic::ZoomIn(const char* button) {
    platform::GameObject* b = Child(button);
    if (b == nullptr)
        return;
    if (platform::GameObject* normal = b->Find("di"))
        normal->SetActive(false);
    if (platform::GameObject* selected = b->Find("Selected"))
        selected->SetActive(true);
}

void BottomBarLogic::ZoomOut(const char* button) {
    platform::GameObject* b = Child(button);
    if (b == nullptr)
        return;
    if (platform::GameObject* normal = b->Find("di"))
        normal->SetActive(true);
    if (platform::GameObject* selected = b->Find("Selected"))
        selected->SetActive(false);
}

// Reads the child's own active flag, so the answer does not depend on whether the bar itself is
// visible.
bool BottomBarLogic::IsHighlighted(const char* button) const {
    platform::GameObject* b = Child(button);
    platform::GameObject* selected = b ? b->Find("Selected") : nullptr;
    return selected != nullptr && selected->ActiveSelf();
}

platform::Routine BottomBarLogic::FightRoutine() {
    CloseOpenMenu();
    auto* game = Data::GameManager::Instance();
    if (game == nullptr) {
        Flint::FlintLog::Log("BottomBar: no battle flow in this build, skipped: the fight");
        co_return;
    }
    // A background battle in a mode other than TowerUlmarch is resumed and the routine ends. A
    // TowerUlmarch battle is quit, and control falls through to a fresh Ulmarch start.
    if (game->isRunBackGround()) {
        if (game->CurrentMode() != GameMode::TowerUlmarch) {
            game->restoreGame();
            co_return;
        }
        game->RealQuitGame(nullptr);
    }
    // Stays null when there is no menu seam; the battle then starts without a loading screen.
    platform::GameObject* opened = nullptr;
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<platform::GameObject*> open =
            menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        opened = co_await open;
    }
    auto* loading = opened ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    // Progress reports can arrive after the loading screen has closed, so the callback asks the
    // weak reference each time.
    platform::WeakRef<App::MapLoadingMenu> screen(loading);
    if (loading != nullptr)
        loading->InitMenu(true);
    // The manager is fetched again because the wait above may have suspended the routine, and the
    // earlier pointer need not still be valid.
    if (auto* now = Data::GameManager::Instance())
        now->StartGameUlmarch(
            [screen](float p) {
                if (App::MapLoadingMenu* m = screen.Get())
                    m->OnProgress(p);
            },
            false);
}

void BottomBarLogic::PopSupporterTeamMenu() {
    auto* base = UI::UIManager::BaseInstance();
    if (base == nullptr)
        return;
    UI::MenuBase::Param param;
    // The building page reads this parameter with an any_cast to std::uint32_t, which needs the
    // exact type; the bare enum value would be refused.
    param.emplace_back(static_cast<std::uint32_t>(BuildingType::Tavern));
    // The tavern's team tab is the tavern's own to switch to once it has opened.
    base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(
        "BuildingUpgradeMenu", UI::MenuGroup::MainMenu, {}, true, std::move(param)));
}

void BottomBarLogic::OnEquipGet(std::uint32_t equipId) {
    platform::GameObject* box = Child(GotEquip);
    if (box == nullptr)
        return;
    box->SetActive(true);
    if (auto* label = box->GetComponent<platform::ui::UiLabel>())
        label->SetText(std::to_string(equipId));
    platform::WeakRef<platform::GameObject> shown(box);
    // The target is a parameter, not a capture: a coroutine keeps copies of its parameters, while
    // captures would live in the lambda object, which is gone once OnEquipGet returns.
    auto hide = [](platform::WeakRef<platform::GameObject> target) -> platform::Routine {
        co_await platform::WaitForSeconds{kEquipShowSeconds};
        if (platform::GameObject* o = target.Get())
            o->SetActive(false);
    };
    // The process-wide runner keeps the countdown going even if the bar is hidden meanwhile.
    platform::RoutineRunner::Main().StartCoroutine(hide(shown));
}

// Copies the position of the bar's first child once per enabling and does not follow later moves.
// Other devices, or a scene without a bar, keep the laid-out position.
void BottomBarAnchor::OnEnable() {
    BottomBarLogic* bar = BottomBarLogic::Instance();
    if (!UI::CheckIphoneX::DeviceIsIphoneX() || bar == nullptr)
        return;
    platform::Transform* t = bar->GetGameObject()->GetTransform();
    if (t->ChildCount() > 0)
        GetGameObject()->GetTransform()->SetPosition(t->GetChild(0)->Position());
}

}  // namespace Orvex::Hub
