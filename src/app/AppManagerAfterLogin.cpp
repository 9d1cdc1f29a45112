// AppManager's work after the character record is in: the login loading screen, the permanent menus
// and the first battle behind it, the login pop-ups in their order, the offline reward and the guides.
#include <algorithm>
#include <cctype>
#include <utility>

#include "app/AppManager.h"
#include "app/LoadingMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/IDailyLoginMenu.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"

namespace Orvex::App {

namespace {

// This and the next two are system numbers for IPlayerState::IsSystemUnlocked. ActivityBit gates
// the whole block of login pop-ups and SevenCarnivalBit the seven-day one alone, while MainMenuBit
// blocks nothing here: its unlock state is only handed to StartGameUlmarch.
constexpr int ActivityBit = 37;
constexpr int SevenCarnivalBit = 32;
constexpr int MainMenuBit = 36;
// Looked for in the build before TutorialMapScene, so it wins when both are present and also
// selects StartGameTutorial2 over StartGameTutorial.
constexpr const char* TutorialScene = "TeachPart";
constexpr const char* TutorialMapScene = "TeachMap";

// Completes once the menu's object is gone (the menu closed itself or was closed), checking each frame.
platform::Task<void> WaitForUnpop(platform::GameObject* menu) {
    // Held weakly because the menu can be destroyed between two checks, which would leave the raw
    // pointer dangling. A null menu ends the wait at once.
    platform::WeakRef<platform::GameObject> open(menu);
    while (open.Get() != nullptr)
        co_await platform::Task<void>::Delay(1);
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char, which
    // bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The town's menu group is hidden while a battle plays in front of it (a new player's first battle):
// a pop-up opened there could not be seen or closed, and the guides wait for the chain to end.
bool TownHidden() {
    IAppMenus* menus = AppSeams::Current().Menus;
    platform::GameObject* town = menus != nullptr ? menus->GroupRoot(MenuGroup::MainMenu) : nullptr;
    // Without menus or without a group root the town counts as visible, so the pop-ups are not
    // held back.
    return town != nullptr && !town->ActiveInHierarchy();
}

}  // namespace

// Opens at most one loading screen at a time: while the earlier one lives the call does nothing,
// whatever isCreate says. Once that screen is destroyed the weak reference reads null and a new
// one can open.
void AppManager::PopLoading(bool isCreate) {
    if (_loadingMenu.Get() != nullptr)
        return;
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr) {
        AppSeams::Skipped("UIManager", "the login loading screen");
        return;
    }
    platform::Task<platform::GameObject*> opening =
        menus->PopMenu(MenuGroup::Global, isCreate ? "LoadingMenu3" : "LoadingMenu", true);
    // The method cannot wait, so the result is read only if the task has already completed. A task
    // still pending is treated like a failed opening, and _loadingMenu stays unset.
    platform::GameObject* screen = opening.IsCompleted() ? opening.Result() : nullptr;
    auto* loading = screen != nullptr ? screen->GetComponent<LoadingMenuLogic>() : nullptr;
    if (loading == nullptr)
        return;
    _loadingMenu = loading;
    // The handler captures nothing and looks the guides up when it runs, since the screen may
    // outlive the state seen here.
    loading->AddDestroyHandler([] {
        if (auto* guides = AppSeams::Current().Guides)
            guides->CheckUnfinishedGuide();
    });
    loading->InitMenu(true);
}

// Runs in sequence behind the loading screen: permanent menus, chat, announcements, then exactly
// one way into the game (tutorial, normal town entry or first battle). The missing-seam exits log
// what was skipped and start no battle.
platform::Routine AppManager::LoadResources() {
    AppSeams& seams = AppSeams::Current();
    TimingLine("start load resouces ,time=");
    if (seams.Menus == nullptr) {
        AppSeams::Skipped("UIManager", "the permanent menus and the first battle");
        co_return;
    }
    co_await seams.Menus->PopAllButtonMenu();
    co_await seams.Menus->PopTimelineDialogMenu();
    ReportLoading(0.65f);
    co_await seams.Menus->PopMenu(MenuGroup::Global, "ChatMenu2", true);
    ReportLoading(0.7f);
    if (seams.FetchAnnouncements) {
        seams.FetchAnnouncements();
    } else {
        Flint::FlintLog::Log("announcements are fetched by the announcement feature");
    }
    TimingLine("finish load resouces ,time=");

    // The battle start keeps this callback and may call it after the routine has ended, so it
    // holds the manager weakly and does nothing once that is gone.
    platform::WeakRef<AppManager> self(this);
    // Maps the battle's own 0 to 1 onto the last 30 percent of the bar, continuing from the 0.7
    // reported above: 0.5 gives 0.85 and 1 gives 1.0.
    auto progress = [self](float s) {
        if (auto* me = self.Get())
            me->ReportLoading(0.7f + 0.3f * s);
    };
    IGameFlow* flow = seams.GameFlow;
    IGuides* guides = seams.Guides;
    IPlayerState* player = seams.Player;
    if (flow == nullptr || guides == nullptr || player == nullptr) {
        AppSeams::Skipped(flow == nullptr     ? "GameManager"
                          : guides == nullptr ? "GuideManager2"
                                              : "UserData",
                          "the first battle");
        co_return;
    }
    auto teach = LoginMsgExtraParams.find(TEACH_KEY);
    // The value is compared without regard to case, so "Yes" and "YES" both count. A missing key
    // means no tutorial.
    const bool tutorial = teach != LoginMsgExtraParams.end() && Lower(teach->second) == "yes";
    if (tutorial && !guides->IsGuideFinished(1000) && player->CurrentLevel() == 1 &&
        player->Level() == 1) {
        // Without a tutorial map in the build (or with a broken one) start-up goes on to the town.
        const bool second = flow->IsSceneInBuild(TutorialScene);
        if (second || flow->IsSceneInBuild(TutorialMapScene)) {
            if (seams.BottomBar != nullptr)
                seams.BottomBar->SetActiveAndLock(false);
            if (second)
                flow->StartGameTutorial2(progress);
            else
                flow->StartGameTutorial(progress);
            // Marked as soon as the tutorial is started, not when it ends; 1000 is the same guide
            // the condition above tests. This path returns without opening the town or the upper
            // menus.
            guides->ForceMarkGuideComplete(1000);
            co_return;
        }
        Flint::FlintLog::LogError("no tutorial map in the build: the tutorial is skipped");
    }
    // This lambda and the next are coroutines that capture by reference, so they must be awaited
    // while this frame is alive, as both branches below do. Neither may be started and left
    // running.
    auto upperMenus = [&]() -> platform::Routine {
        co_await seams.Menus->PopMenu(MenuGroup::Global, "UpperBar", true);
        co_await seams.Menus->PopMenu(MenuGroup::MainMenu, "BottomBar", true);
        co_await seams.Menus->PopMenu(MenuGroup::MainMenu, "MainMenu", true);
    };
    auto town = [&]() -> platform::Routine {
        if (seams.Town == nullptr) {
            AppSeams::Skipped("MainScene", "the town scene");
            co_return;
        }
        // A town that already exists is reused and its camera and login state are reverted; only a
        // missing one is generated.
        if (!seams.Town->Exists()) {
            co_await seams.Town->GenerateMainSceneAsync(TownSceneName);
        } else {
            seams.Town->RevertCameraToMainCastle();
            seams.Town->RevertFromLogin();
        }
    };
    // Both guides must be finished for the normal entry, which opens the menus before the town.
    // With either one open, the path below locks the bottom bar, brings up the town first and
    // starts the first battle instead.
    if (guides->IsGuideFinished(1999) && guides->IsGuideFinished(2000)) {
        co_await upperMenus();
        co_await town();
        flow->StartGameUlmarch(progress, player->IsSystemUnlocked(MainMenuBit));
        co_return;
    }
    if (seams.BottomBar != nullptr)
        seams.BottomBar->SetActiveAndLock(false);
    co_await town();
    TimingLine("start load teach map ,time=");
    co_await upperMenus();
    flow->StartGameFirstInUlmarch(progress);
}

// Completes only when the menu is gone, which is what makes the pop-ups appear one after another.
// A menu that cannot be opened throws, and LoginPopups catches that.
platform::Task<void> AppManager::ShowActivity(std::string menuName) {
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr)
        throw std::runtime_error("no menus to open " + menuName);
    platform::GameObject* menu = co_await menus->PopMenu(MenuGroup::MainMenu, menuName, true);
    if (menu == nullptr)
        throw std::runtime_error("menu " + menuName + " cannot be opened");
    // Only a menu carrying this component is shown as a daily login, and that happens before the
    // wait, while the menu is still open.
    if (menu->GetComponent<Flint::IDailyLoginMenu>() != nullptr) {
        if (auto* popups = AppSeams::Current().Popups)
            popups->ShowAsDailyLogin(menu);
    }
    co_await WaitForUnpop(menu);
}

// Shows the pop-ups, then the offline reward, then hands over to the guides. An exception in the
// pop-up part is logged and skips just the remaining pop-ups; a LoginCharacterId of 0 afterwards
// ends the chain early.
platform::Task<void> AppManager::LoginPopups() {
    AppSeams& seams = AppSeams::Current();
    IPlayerState* player = seams.Player;
    ILoginPopups* popups = seams.Popups;
    // The town's new-system notices wait behind the whole chain of pop-ups, the offline reward
    // included, however it ends.
    struct NoticeHold {
        IGuides* Guides;
        explicit NoticeHold(IGuides* guides) : Guides(guides) {
            if (Guides != nullptr)
                Guides->HoldNewFunctionNotices(true);
        }
        // Covers the early co_return and any exception that leaves the coroutine, so the notices
        // cannot stay held.
        ~NoticeHold() { Release(); }
        // The pointer is cleared by the exchange before the notices are let go, so the destructor
        // does nothing after an explicit release.
        void Release() {
            if (Guides != nullptr)
                std::exchange(Guides, nullptr)->HoldNewFunctionNotices(false);
        }
    } hold(seams.Guides);
    try {
        if (player == nullptr || popups == nullptr)
            throw std::runtime_error("no player state or pop-up facts in this build");
        bool show = !seams.Settings->IsNotShowActivity() && player->IsSystemUnlocked(ActivityBit) &&
                    !popups->IsActivityHidden("拍脸弹窗");
        // Tested once, before the first pop-up, and not again between them.
        if (show && TownHidden()) {
            Flint::FlintLog::Log("login pop-ups: the town is behind the battle, none shown");
            show = false;
        }
        if (show) {
            // LoginCharacterId is static and can change while a pop-up is being awaited, so it is
            // tested anew for each step; 0 means no character is logged in and nothing more opens.
            if (!player->FirstChargeRewardGet() && LoginCharacterId != 0)
                co_await ShowActivity("FirstCharge");
            // With IsShowShop set, the first-charge menu is the only pop-up left.
            if (!IsShowShop) {
                // A missing entry counts as offered; an entry with any other value switches this
                // pop-up off.
                auto seven = LoginMsgExtraParams.find("Beginning7Day");
                const bool offered =
                    seven == LoginMsgExtraParams.end() || seven->second == "ActivityBeginning7Days";
                // Fractional days since the server opened: 6.9 still shows the menu, 7.0 does not.
                const double days =
                    (Flint::ClientTime::Now() - Flint::ClientTime::ServerOpenTime).TotalDays();
                if (offered && days < 7.0 && player->IsSystemUnlocked(SevenCarnivalBit) &&
                    LoginCharacterId != 0) {
                    co_await ShowActivity("ActivityBeginning7Days");
                }
                if (popups->TreasureRunsNow() && LoginCharacterId != 0)
                    co_await ShowActivity("ActivityTreasureMenu");
                if (popups->HeroExchangeAvailableNow() && LoginCharacterId != 0)
                    co_await ShowActivity("ExchangeHero");
                if (LoginCharacterId != 0) {
                    // The id becomes part of the menu name, so 3 opens "DailyLoginMenu3"; 4 is
                    // passed over.
                    for (std::int32_t id : popups->BigActivitiesNow()) {
                        if (id != 4)
                            co_await ShowActivity("DailyLoginMenu" + std::to_string(id));
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("login pop-ups: ") + e.what());
    }
    // Reached after a caught failure too, and before the character test, so the settings are saved
    // in either case.
    seams.Settings->Save();
    if (LoginCharacterId == 0)
        co_return;
    IOfflineReward* offline = seams.OfflineReward;
    if (offline != nullptr && offline->HasOfflineReward() && seams.Menus != nullptr) {
        platform::GameObject* menu =
            co_await seams.Menus->PopMenu(MenuGroup::Global, "OfflineReward", true);
        if (menu != nullptr) {
            offline->InitOfflineReward(menu);
            if (seams.GameLog != nullptr && player != nullptr)
                seams.GameLog->SetAccountLevel(player->UniqueLevel());
            co_await WaitForUnpop(menu);
        }
    }
    // Released here and not at the end of the scope, so the notices are free again before the
    // guides are enabled and continued below.
    hold.Release();
    if (player != nullptr)
        player->ShowKickMsg();
    if (seams.BottomBar != nullptr)
        seams.BottomBar->ShowRaidState();
    if (seams.Guides != nullptr)
        seams.Guides->SetGuideEnabled(true);
    ContinueGuide();
    if (seams.GameFlow != nullptr)
        seams.GameFlow->EndTimeCannotPop();
}

void AppManager::ContinueGuide() {
    AppSeams& seams = AppSeams::Current();
    if (seams.Guides == nullptr || seams.Player == nullptr) {
        AppSeams::Skipped("GuideManager2", "continuing the guides");
        return;
    }
    if (!seams.Player->HasUnfinishedGuides()) {
        seams.Guides->OnMainMenuActive();
    } else {
        seams.Guides->CheckUnfinishedGuide();
    }
}

// Compares the current guild with the last recorded one, 0 standing for none. Going from 0 to 12
// logs joining 12, from 12 to 0 logs leaving 12, and from 12 to 15 logs only the joining of 15.
void AppManager::CheckLogGuild() {
    IPlayerState* player = AppSeams::Current().Player;
    if (player == nullptr)
        return;
    const std::uint32_t g = player->GuildId();
    const std::uint32_t last = player->LastGuildId();
    if (g == last)
        return;
    if (IGameLog* log = AppSeams::Current().GameLog) {
        if (g != 0) {
            log->LogJoinGuild(std::to_string(g), player->GuildName(), std::to_string(player->Id()));
        } else {
            log->LogLeaveGuild(std::to_string(last), std::string(), std::to_string(player->Id()));
        }
    }
    // Recorded even when there is no game log, so one change is handled once and a repeated call
    // returns early.
    player->SetLastGuildId(g);
}

// Needs a recharge above 0 and a reward not yet taken; without a player state the answer is false.
// The login pop-up asks only whether the reward was taken, so it also appears for a player who has
// paid nothing.
bool AppManager::CanGetFirstCharge() {
    IPlayerState* player = AppSeams::Current().Player;
    return player != nullptr && !player->FirstChargeRewardGet() && player->TotalRecharge() > 0;
}

}  // namespace Orvex::App
