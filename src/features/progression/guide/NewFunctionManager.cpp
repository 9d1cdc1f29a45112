/*
 * Compares the player's unlocked flags with the set stored on the device and plays a notice for a
 * flag that is only in the first. Changes of the unlocked set or of a menu depth run the town
 * check, which starts at most one notice. The Notice routine opens the menu, waits until it has
 * closed and runs the check of its layout again, so several unlocks play one after another.
 * _noticeRunning covers that whole stretch and turns away checks that fire meanwhile. After
 * ClearAndReset there are no subscriptions until Init runs again.
 */
#include "features/progression/guide/NewFunctionManager.h"

#include <exception>
#include <string>

#include "battle/flow/BattleGuideSeam.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/progression/guide/GuideScreens.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/progression/guide/NewFunctionLogic.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitFrames.h"
#include "platform/engine/NextFrame.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Guide {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;

// The systems announced over the main menu, in the order they are tried.
constexpr SystemUnlockType MainMenuSystems[] = {SystemUnlockType::Trial, SystemUnlockType::Raid,
                                                SystemUnlockType::Rune, SystemUnlockType::Guild,
                                                SystemUnlockType::GuildBoss};

bool Has(std::int64_t set, SystemUnlockType flag) {
    return SystemUnlockConfigTable::IsSystemUnlocked(set, flag);
}

// A group that does not exist counts as one with no menu open, so it does not block a notice.
int Depth(UI::UIManager* group) {
    return group ? group->MenuDepth.Value() : 0;
}

// A reader nobody has set counts as no button; the notice then shows without a flight target.
platform::Transform* Call(const std::function<platform::Transform*()>& read) {
    return read ? read() : nullptr;
}

// The notice's text: the NewFunction of the system's first condition.
std::string NoticeName(SystemUnlockType flag) {
    const auto table = SystemUnlockConfigTable::Instance();
    if (!table)
        throw std::logic_error("the system unlock table SystemUnlockConfig is not loaded");
    const auto& row = table->GetSystemUnlock(flag);
    return row.unlock_size() > 0 ? row.unlock(0).newfunction() : std::string();
}

}  // namespace

void NewFunctionManager::Init() {
    // Ends the subscriptions of an earlier login first, otherwise each change would run the check
    // several times.
    _disposables->Dispose();
    // A disposed composite ends at once whatever is added to it, so the new subscriptions need a
    // fresh one.
    _disposables = std::make_shared<platform::rx::CompositeDisposable>();
    platform::WeakRef<NewFunctionManager> self(this);
    auto check = [self](const auto&) {
        if (auto* me = self.Get())
            me->CheckNewFunOnMainMenu();
    };
    _disposables->Add(Data::UserData::Instance().SystemUnlock()->Subscribe(check));
    if (auto* main = UI::MainMenuUIGroupManager::Instance())
        _disposables->Add(main->MenuDepth.Subscribe(check));
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        _disposables->Add(global->MenuDepth.Subscribe(check));
    SystemUnlockLocal.SetValue(Data::LocalData::Instance().SystemUnlockLocal());
}

void NewFunctionManager::CheckNewFunOnMainMenu() {
    // The notice menu is no stacked menu for the depths, so a notice in progress holds the next
    // one back itself; the chain checks again once it has closed.
    if (_held || _noticeRunning || Depth(UI::MainMenuUIGroupManager::Instance()) != 0 ||
        Depth(UI::GlobalMenuUIGroupManager::Instance()) != 0 ||
        GuideScreens::ShownMainMenu() == nullptr)
        return;
    // Stops at the first system that is due. With Trial and Raid both new, Trial is announced now
    // and Raid by the check that follows Trial's notice.
    for (SystemUnlockType flag : MainMenuSystems) {
        if (CheckOneOnMainMenu(flag))
            return;
    }
}

void NewFunctionManager::CheckNewFunOnBattle() {
    if (GuideScreens::BattleMenu() == nullptr)
        return;
    StartCoroutine(DelayedBattleCheck());
}

platform::Routine NewFunctionManager::DelayedBattleCheck() {
    co_await platform::WaitFrames{2};
    // Read again after the wait, since the HUD tested by the caller may have closed or been hidden
    // in those two frames. A hint reader that is not set counts as a closed hint.
    UI::MenuBase* battle = GuideScreens::BattleMenu();
    const auto& hint = Data::BattleGuideSeam::Current().FullEquipHintShown;
    if (_noticeRunning || Data::BattleGuideSeam::Mode() != Data::GameMode::Ulmarch ||
        battle == nullptr || !battle->GetGameObject()->ActiveInHierarchy() || (hint && hint()))
        co_return;
    CheckOneOnBattleMenu(SystemUnlockType::Search);
}

bool NewFunctionManager::CheckOneOnMainMenu(SystemUnlockType flag) {
    return Announce(flag, Layout::Town);
}

bool NewFunctionManager::CheckOneOnBattleMenu(SystemUnlockType flag) {
    return Announce(flag, Layout::Battle);
}

bool NewFunctionManager::Announce(SystemUnlockType flag, Layout layout) {
    Data::LocalData& local = Data::LocalData::Instance();
    // Due means unlocked for the player and not yet stored here. With Trial and Rune unlocked and
    // Trial stored, Trial returns false, while Rune is stored and announced.
    if (!Has(Data::UserData::Instance().SystemUnlock()->Value(), flag) ||
        Has(local.SystemUnlockLocal(), flag))
        return false;
    // Stored before the notice shows: a notice cut short by closing the game is not shown again.
    local.SetSystemUnlockLocal(
        SystemUnlockConfigTable::UnlockSystem(local.SystemUnlockLocal(), {flag}));
    local.Save();
    // Set before the routine starts. If the routine ended at once, its guard would clear the flag
    // first, and setting it afterwards would block later notices for good.
    _noticeRunning = true;
    StartCoroutine(Notice(flag, layout));
    return true;
}

platform::Routine NewFunctionManager::Notice(SystemUnlockType flag, Layout layout) {
    // Ends the hold on the next notice however this routine ends.
    struct Running {
        explicit Running(NewFunctionManager* owner) : Owner(owner) {}
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        ~Running() {
            if (auto* owner = Owner.Get())
                owner->_noticeRunning = false;
        }
        // Weak, because the routine's frame may be torn down after the manager has gone.
        platform::WeakRef<NewFunctionManager> Owner;
    };
    // Kept on the heap so that it can be released before the routine ends, as the last check
    // needs.
    auto running = std::make_unique<Running>(this);

    platform::WeakRef<NewFunctionLogic> menu;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    // The battle layout takes over a notice menu the group already has; the town layout goes
    // straight to opening one.
    if (layout == Layout::Battle && global != nullptr)
        menu = global->getMenu<NewFunctionLogic>();
    if (!menu && global != nullptr) {
        // Built outside the co_await: g++ 12 destroys temporaries of a co_await expression twice.
        std::function<void(NewFunctionLogic*)> opened = [&menu](NewFunctionLogic* m) { menu = m; };
        platform::Routine open = global->popMenuAsync<NewFunctionLogic>(
            std::string(NewFunctionLogic::MenuName), std::move(opened), true);
        co_await std::move(open);
    }
    // If no menu came up, the flag stays stored, so this system is not tried again, and the
    // routine moves on to the next check.
    if (menu) {
        std::string name;
        try {
            // The row names the system by a term of the language sheet ("func_Trial").
            name = Flint::FlintExtensions::ToLocalization(NoticeName(flag));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("new-function notice: ") + e.what(),
                                      Flint::FlintLogType::UI);
            co_return;
        }
        if (layout == Layout::Town)
            menu->InitAsMain(name, GetNewBtnByType(flag));
        else
            menu->InitAsBattle(name, GetNewBtnByType(flag), flag);
        // The weak reference also ends the wait when the menu is destroyed without having closed
        // itself.
        while (menu && !menu->IsUnpoped())
            co_await platform::NextFrame{};
        SystemUnlockLocal.SetValue(Data::LocalData::Instance().SystemUnlockLocal());
    }
    co_await platform::WaitForSeconds{NextCheckSeconds};
    // Has to come before the checks below, which return early or skip the notice while
    // _noticeRunning is set. The chain ends by itself, since each notice has stored its flag and a
    // pass that finds none due starts nothing.
    running.reset();
    if (layout == Layout::Town)
        CheckNewFunOnMainMenu();
    else
        CheckNewFunOnBattle();
}

// Systems entered through the same button share a case. Null is a valid answer: the notice still
// shows and closes, without moving its icon.
platform::Transform* NewFunctionManager::GetNewBtnByType(SystemUnlockType flag) {
    const GuideSeams& seams = GuideSeams::Current();
    switch (flag) {
        case SystemUnlockType::Trial:
        case SystemUnlockType::Raid:
            return Call(seams.PortalButton);
        case SystemUnlockType::Rune:
            return Call(seams.LibraryButton);
        case SystemUnlockType::Guild:
        case SystemUnlockType::GuildBoss:
            return Call(seams.LeagueButton);
        case SystemUnlockType::Search:
            return Call(Data::BattleGuideSeam::Current().SearchMapButton);
        default:
            return nullptr;
    }
}

void NewFunctionManager::OnDestroy() {
    _disposables->Dispose();
}

void NewFunctionManager::HoldTownNotices(bool held) {
    _held = held;
    if (!held)
        CheckNewFunOnMainMenu();
}

void NewFunctionManager::ClearAndReset() {
    _held = false;
    _disposables->Dispose();
    // Replaced as in Init, so that later additions do not land in a disposed composite.
    _disposables = std::make_shared<platform::rx::CompositeDisposable>();
    // Buttons that wait for this set lose their flags until the next Init reads the stored set
    // again.
    SystemUnlockLocal.SetValue(0);
}

}  // namespace Orvex::Guide
