/*
 * Runs the tower menu, its weekly login and reward panel, and the way into the tower battle, plus
 * a smaller menu with the same tabs for use during the battle. Opening the tower menu sends a
 * login and holds the opening back until a tower character exists or the login is refused. The
 * login reply fills the button text and last week's panel, while the enter button either requests
 * the offline settlement and starts the battle behind a loading screen, or brings a running tower
 * back. Replies, timers and clicks hold weak references, since the menu may be gone when they
 * arrive.
 */
#include "features/idle/tower/TestTowerMenuLogic.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "battle/flow/GameManager.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerReplyRules.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "features/idle/tower/TowerRequests.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/idle/tower/TowerOfflineRewardMenu.h"
#include "features/idle/tower/TowerTabLayers.h"
#include "features/idle/tower/TowerWeekClock.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using UI::TranslationManager;

// When the loading of the tower battle has ended: the offline reward menu for a settlement of more
// than 5 minutes.
void ShowOfflineReport(const Message::TowerResponseMsg& reply) {
    if (!Data::TowerReplyRules::OpensOfflineRewardPanel(reply))
        return;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    auto* menu =
        global != nullptr
            ? global->popMenuImmediate<TowerOfflineRewardMenu>(TowerOfflineRewardMenu::MenuName)
            : nullptr;
    // A missing group manager and a menu that fails to open both end here, so the report is
    // dropped with a log entry and the battle is not disturbed.
    if (menu == nullptr) {
        Flint::FlintLog::LogError("tower: the offline reward menu cannot be opened");
        return;
    }
    menu->Initialize(reply);
}

// Closes the menu once its opening has shown it.
platform::Routine CloseOnceOpen(platform::WeakRef<TestTowerMenuLogic> menu) {
    // A menu destroyed while waiting also ends the wait; otherwise the routine would keep polling
    // for an object that can no longer become active.
    const auto shownOrGone = [menu] { return !menu || menu->GetGameObject()->ActiveSelf(); };
    co_await platform::WaitUntil{shownOrGone};
    // Checked again because the wait also ends when the menu is gone.
    if (menu)
        menu->unpopMe();
}

}  // namespace

TestTowerMenuLogic::~TestTowerMenuLogic() = default;

platform::Routine TestTowerMenuLogic::Init() {
    platform::WeakRef<TestTowerMenuLogic> self = this;
    _tabs.ShowLabels();
    // Set before the timer below starts, because its first tick has no delay and RedrawCountdown
    // uses the word.
    _dayWord = TranslationManager::GetTermTranslation("天");
    platform::rx::TimerRealtime(0, 1)
        .Subscribe([self](std::int64_t) {
            if (TestTowerMenuLogic* me = self.Get())
                me->RedrawCountdown();
        })
        .AddTo(this);
    if (auto* rest = Net::OXRestClient::Instance()) {
        Tower::TowerLogin(
            *rest,
            [self](const Message::TowerLoginMsg& reply) {
                if (TestTowerMenuLogic* me = self.Get())
                    me->OnLogin(reply);
            },
            [self](const std::string& message) {
                if (TestTowerMenuLogic* me = self.Get())
                    me->OnLoginRefused(message);
            });
    }
    // Polls once a frame. With a character already held the loop ends at once and the menu opens
    // without waiting for the reply, which OnLogin then applies to the open menu. The self test
    // comes first in each round because the menu can be destroyed between frames.
    while (self && Data::TowerUserData::Instance() == nullptr && !self->_refused)
        co_await platform::NextFrame{};
    if (!self)
        co_return;
    if (Data::TowerUserData::Instance() == nullptr) {
        // Refused without a tower character: the opening ends and the menu closes once it is up.
        co_await UI::MenuBase::Init();
        // Runs on the main runner and not inside this routine, because it waits for the menu to
        // become active while this routine is still part of the opening.
        platform::RoutineRunner::Main().StartCoroutine(CloseOnceOpen(self));
        co_return;
    }
    // Reached only with a tower character, so a refused opening gets no click handlers and does
    // not switch the button bar to the tower.
    AddClickEvent();
    if (auto* bar = Hub::AllButtonMenuLogic::Instance())
        bar->OnEnterTowerUlmarch();
    co_await UI::MenuBase::Init();
}

void TestTowerMenuLogic::OnLoginRefused(const std::string& message) {
    // A refusal matters only while no character is held. Otherwise Init has stopped waiting or is
    // about to, and the menu stays open without a message.
    if (Data::TowerUserData::Instance() != nullptr)
        return;
    // Ends the wait in Init, which then takes the closing branch.
    _refused = true;
    UI::KZExtensions::PopFloatingBar(message);
}

void TestTowerMenuLogic::RedrawCountdown() {
    UI::SetText(_remainingTime, TowerWeekClock::Countdown(Flint::ClientTime::Now(), _dayWord));
}

void TestTowerMenuLogic::OnLogin(const Message::TowerLoginMsg& reply) {
    if (_testTowerLayer != nullptr)
        _testTowerLayer->Init();
    // Copied, so the message stays available after the callback that lent the reference returns.
    _msg = std::make_shared<const Message::TowerLoginMsg>(reply);
    const auto& week = reply.weekmsg();
    _isdrawn = week.isdrawn();
    const auto& tower = Data::TowerUserData::Instance();
    if (_btnContinueTestLabel != nullptr) {
        // A best floor of 1 still reads as a start; from 2 on the button offers to continue.
        // Without a character it is a start too.
        const bool climbed = tower != nullptr && tower->BestFloor()->Value() >= 2;
        _btnContinueTestLabel->SetText(
            TranslationManager::GetTransResultById(climbed ? ContinueText : StartText));
    }
    // With the reward already drawn, or week 0, last week's panel is left untouched.
    if (_isdrawn || week.week() == 0)
        return;
    const Config::OneWeekTowerTask* row = nullptr;
    // A failed lookup is logged and leaves row null, so the test below returns instead of the
    // exception leaving the reply handler.
    try {
        if (auto tasks = Config::TowerWeeklyTaskTable::Instance())
            row = &tasks->GetTask(week.week());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tower menu: ") + e.what());
    }
    // The panel needs a ticket week and either some progress or a week change. With progress 0 and
    // weekupdated set it still opens, but without a draw.
    if (row == nullptr || !row->isticket() || !(week.progress() >= 1 || week.weekupdated()))
        return;
    if (auto* atlases = Flint::AtlasManager::Instance()) {
        // Caught separately, so a missing icon does not keep the panel from opening.
        try {
            atlases->SetSpriteByItemId(LastWeekRewardItem, _rewardIcon);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower menu: no reward icon: ") + e.what());
        }
    }
    UI::Show(_lastWeekMenu, true);
    // The reward can be drawn only in the week right after the one it belongs to: for week 7 with
    // progress 3, currentweek 8 allows the draw and currentweek 9 does not. The drawn and ticket
    // conditions already hold here because of the returns above.
    const bool drawable = week.currentweek() == week.week() + 1 && !week.isdrawn() &&
                          row->isticket() && week.progress() > 0;
    UI::Show(_lastWeekReward, drawable);
    UI::Show(_doBetterNext, !drawable);
    UI::SetText(_lastWeekFloor, std::to_string(week.lastfloor()));
    platform::WeakRef<TestTowerMenuLogic> self = this;
    if (drawable) {
        try {
            const auto buffs = Config::TowerWeeklyBuffTable::Instance();
            const auto skills = Config::SkillTable::Instance();
            // Thrown to share the handler below with failing lookups, so each of these failures
            // hides the buff part in the same way.
            if (buffs == nullptr || skills == nullptr)
                throw std::runtime_error("the buff or skill table is not loaded");
            // Without a character the buff for progress 0 is shown.
            const std::uint32_t buff =
                buffs->GetWeekBuff(tower ? tower->GetWeeklyBuffProgress() : 0);
            const Config::OneSkill& skill = skills->GetSkillInfoById(buff);
            UI::SetText(_rewardBuffName, skills->GetName(skill));
            UI::SetText(_rewardBuffDesc, skills->GetDescription(skill, 1, 1));
            if (_buffIcon != nullptr) {
                const std::string icon = Config::SkillTable::GetIconName(skill);
                if (auto* atlases = Flint::AtlasManager::Instance())
                    atlases->SetSpriteBySkillSpriteName(icon, _buffIcon);
                _buffIcon->SetSpriteName(icon);
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower menu: no buff to show: ") + e.what());
            // Only the buff display is hidden; the confirm button is still wired below, so the
            // draw stays available.
            UI::Show(_buffReward, false);
        }
        UI::SetText(_btnLastWeekSureLabel, TranslationManager::GetTransResultById(DrawNowText));
        if (_lastWeekBtnSure != nullptr) {
            _lastWeekBtnSure->SetOnClick([self] {
                if (TestTowerMenuLogic* me = self.Get())
                    me->OnGetReward();
            });
        }
    } else {
        UI::SetText(_btnLastWeekSureLabel, TranslationManager::GetTransResultById(OkText));
        if (_lastWeekBtnSure != nullptr) {
            // With nothing to draw, the same button only closes the panel.
            _lastWeekBtnSure->SetOnClick([self] {
                if (TestTowerMenuLogic* me = self.Get())
                    UI::Show(me->_lastWeekMenu, false);
            });
        }
    }
}

void TestTowerMenuLogic::AddClickEvent() {
    // Wires the handlers once per menu object, however often Init runs.
    if (_wired)
        return;
    _wired = true;
    platform::WeakRef<TestTowerMenuLogic> self = this;
    _tabs.Wire([self] {
        if (TestTowerMenuLogic* me = self.Get())
            me->OnTabChange();
    });
    // Wires one button to one member function. A button that is absent is skipped, and a click
    // after the menu has gone does nothing.
    const auto click = [self](platform::ui::UiButton* button, void (TestTowerMenuLogic::*act)()) {
        if (button != nullptr) {
            button->SetOnClick([self, act] {
                if (TestTowerMenuLogic* me = self.Get())
                    (me->*act)();
            });
        }
    };
    if (_btnBack != nullptr) {
        _btnBack->SetOnClick([self] {
            if (TestTowerMenuLogic* me = self.Get())
                me->unpopMe();
        });
    }
    click(_btnEternalBlessing, &TestTowerMenuLogic::OnBtnEternalBlessingClicked);
    click(_btnContinueTest, &TestTowerMenuLogic::EnterGame);
}

void TestTowerMenuLogic::OnTabChange() {
    const int index = _tabs.OnTabChange();
    // A negative index leaves the button as it was; otherwise it shows on the first tab only.
    if (index >= 0 && _btnEternalBlessing != nullptr)
        _btnEternalBlessing->GetGameObject()->SetActive(index == 0);
}

void TestTowerMenuLogic::OnBtnEternalBlessingClicked() {
    UI::Show(_eternalBlessingMenu, true);
}

void TestTowerMenuLogic::OnGetReward() {
    // Hidden first, so the panel does not remain over this menu when the player returns from the
    // draw.
    UI::Show(_lastWeekMenu, false);
    Draw::DrawMenuLogic::OpenTowerDraw(UI::MenuGroup::Base);
}

platform::Routine TestTowerMenuLogic::ShowTowerUpperBar() {
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        co_await global->popMenuAsync<UI::MenuBase>("TowerUpperBar", UI::MenuGroup::Global);
}

platform::Routine TestTowerMenuLogic::ShowTowerUpperBarInFront() {
    // A missing game manager counts as not in the background, so the wait cannot hang on it. The
    // instance is fetched anew at each check instead of being kept across frames.
    co_await platform::WaitUntil{[] {
        auto* game = Data::GameManager::Instance();
        return game == nullptr || !game->isRunBackGround();
    }};
    co_await ShowTowerUpperBar();
}

// Two cases act: the mode may be entered, which starts a new battle once the settlement arrives,
// or the tower is already the current mode, which only swaps the bars. In other cases this method
// changes nothing.
void TestTowerMenuLogic::EnterGame() {
    auto* game = Data::GameManager::Instance();
    auto* base = UI::UIManager::BaseInstance();
    // The base manager runs the routine, so showing the bar does not depend on this menu staying
    // alive.
    const auto showBar = [base] {
        if (auto* upper = Hub::UpperBarLogic::Instance())
            upper->Show(false);
        if (base != nullptr)
            base->StartCoroutine(ShowTowerUpperBar());
    };
    if (UI::MenuBaseExtensions::CanEnterPlayMode(
            static_cast<std::int32_t>(Data::GameMode::TowerUlmarch))) {
        if (auto* bar = Hub::AllButtonMenuLogic::Instance())
            bar->OnEnterTowerUlmarch();
        showBar();
        if (auto* rest = Net::OXRestClient::Instance()) {
            Tower::TowerOffline(*rest,
                                [](const Message::TowerResponseMsg& reply) {
                                    // The routine outlives the callback, so it gets its own shared
                                    // copy of the reply. It runs on the main runner and captures
                                    // nothing of this menu, which may close in the meantime.
                                    platform::RoutineRunner::Main().StartCoroutine(StartTowerBattle(
                                        std::make_shared<const Message::TowerResponseMsg>(reply)));
                                },
                                {});
        }
    } else if (game != nullptr && game->CurrentMode() == Data::GameMode::TowerUlmarch) {
        // The tower left running comes back behind a fading mask: its bar waits for it, or it
        // would lie over this menu while the town still shows.
        if (auto* upper = Hub::UpperBarLogic::Instance())
            upper->Show(false);
        if (base != nullptr)
            base->StartCoroutine(ShowTowerUpperBarInFront());
    }
}

// Opens the loading screen, ties the offline report to its end, then starts the battle. Without a
// loading screen the battle starts all the same, with no progress shown.
platform::Routine TestTowerMenuLogic::StartTowerBattle(
    std::shared_ptr<const Message::TowerResponseMsg> reply) {
    GameObject* opened = nullptr;
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<GameObject*> open =
            menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        opened = co_await open;
    }
    auto* loading = opened != nullptr ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    // Progress can still be reported after the screen is destroyed, so the callback below holds it
    // weakly.
    platform::WeakRef<App::MapLoadingMenu> screen(loading);
    Data::GameManager::Progress progress;
    if (loading != nullptr) {
        loading->InitMenu(true);
        // Added before the battle starts, so even a very short load cannot destroy the screen
        // before the handler is in place.
        loading->AddDestroyHandler([reply] { ShowOfflineReport(*reply); });
        progress = [screen](float p) {
            if (App::MapLoadingMenu* m = screen.Get())
                m->OnProgress(p);
        };
    }
    if (auto* game = Data::GameManager::Instance())
        game->StartGameTowerUlmarch(std::move(progress));
    // No screen means no destroy handler, so the report is shown directly. Exactly one of the two
    // paths calls it for a reply.
    if (loading == nullptr)
        ShowOfflineReport(*reply);
}

// Unlike the tower menu, this opening sends no login and waits for no character.
platform::Routine TestTowerBattleMenuLogic::Init() {
    _tabs.ShowLabels();
    // Over the battle no login reply comes: the weekly tasks are shown from the character held.
    if (_testTowerLayer != nullptr)
        _testTowerLayer->Init();
    AddClickEvent();
    co_await UI::MenuBase::Init();
}

void TestTowerBattleMenuLogic::AddClickEvent() {
    // Weak, because tab and button handlers can be called after the menu is gone.
    platform::WeakRef<TestTowerBattleMenuLogic> self = this;
    _tabs.Wire([self] {
        if (TestTowerBattleMenuLogic* me = self.Get())
            me->OnTabChange();
    });
    if (_btnBack != nullptr) {
        _btnBack->SetOnClick([self] {
            if (TestTowerBattleMenuLogic* me = self.Get())
                me->unpopMe();
        });
    }
}

}  // namespace Orvex::Tower
