/*
 * Hands short-lived feedback to the pop-up managers, merges five kinds of reward records into one
 * list of item descriptions, and keeps one program-wide back-navigation state. QueueMenus appends
 * names to a pending queue and to a route; DoBack takes from the queue and can refill it from the
 * route. Because both grow together, the queue is at every moment the tail of the route. Two
 * coroutines work across frames: one holds back the combat-power list while another pop-up plays,
 * the other follows a timeline to its end.
 */
#include "ui/popups/KZExtensionsPopups.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/core/ItemTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SleepTimeout.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiPanel.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/IPlayableTime.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"

namespace Orvex::UI {
namespace {

// Queue loses its front name at each reopening, while Route keeps it until the reset, so a name
// already reopened can still be found and resumed from.
struct BackNavigation {
    std::deque<std::string> Queue;   // _menus
    std::vector<std::string> Route;  // Menus
};

// The state is built on the first call and lives until the program ends, so a reference into it
// stays valid across resets.
BackNavigation& Back() {
    static BackNavigation back;
    return back;
}

// Counts by id in the order the ids first appear.
class OrderedCounter {
public:
    // emplace leaves an id already present alone, so its first position stands: adding 7, 3, 7
    // gives (7, 2), (3, 1). The size is read before the append and is therefore the new entry's
    // position.
    void Add(std::uint32_t id) {
        auto [it, added] = index_.emplace(id, entries_.size());
        if (added)
            entries_.emplace_back(id, 1);
        else
            ++entries_[it->second].second;
    }
    const std::vector<std::pair<std::uint32_t, std::int32_t>>& Entries() const { return entries_; }

private:
    // Maps an id to its position in entries_; the positions hold because entries are only
    // appended.
    std::map<std::uint32_t, std::size_t> index_;
    std::vector<std::pair<std::uint32_t, std::int32_t>> entries_;
};

Data::ItemDesc Desc(std::uint32_t id, std::int64_t count, std::int32_t type) {
    Data::ItemDesc d;
    d.set_id(id);
    d.set_count(count);
    d.set_type(type);
    return d;
}

}  // namespace

// Returns null when there is no global manager or the menu does not open; the callbacks are then
// dropped without being run.
CommonMenuLogic* KZExtensions::PopCommonMenu(const std::string& message,
                                             std::function<void()> callback, bool isShowCloseBtn,
                                             std::function<void()> cancelCallback,
                                             std::int32_t depthOffset) {
    PopupMenus::RegisterAll();
    auto* global = GlobalMenuUIGroupManager::Instance();
    CommonMenuLogic* menu =
        global ? global->popMenuImmediate<CommonMenuLogic>("CommonMenu", true) : nullptr;
    if (!menu)
        return nullptr;
    menu->SetText(message);
    menu->OnOKClicked = std::move(callback);
    menu->OnCancelClicked = std::move(cancelCallback);
    // The offset is added to the depth the menu opened with, so a panel at 30 with an offset of 5
    // goes to 35, and the default 0 changes nothing.
    if (auto* depth = menu->GetGameObject()->GetComponent<AutoDepth>())
        depth->SetRelativeDepth(depth->RelativeDepth() + depthOffset);
    if (auto* panel = menu->GetGameObject()->GetComponent<platform::ui::UiPanel>())
        panel->SetDepth(panel->Depth() + depthOffset);
    if (menu->BtnClose)
        menu->BtnClose->SetActive(isShowCloseBtn);
    return menu;
}

void KZExtensions::PopFloatingBar(const std::string& message) {
    UIPopMenuManager::Instance().PopFloatingBar(message);
}

void KZExtensions::PopFloatingTitleBar(const std::string& title, const std::string& message) {
    // The manager takes the message before the title. Both are strings, so the compiler would not
    // notice a swap.
    UIPopMenuManager::Instance().PopFloatingRewardMenuText(message, title);
}

void KZExtensions::PopFloatingTitleBarFromTop(const std::string& title,
                                              const std::vector<BattlePointChange>& msg) {
    UIPopMenuManager::Instance().PopFloatingRewardMenuTop(msg, title);
}

void KZExtensions::PopReward(const std::string& title,
                             const std::vector<Data::ItemProto>& rewards) {
    if (!rewards.empty())
        UIPopMenuManager::Instance().PopFloatingRewardMenu(title, rewards);
}
void KZExtensions::PopReward(const std::string& title, const std::vector<Data::ItemDesc>& rewards) {
    // The five-list form ends here too, so a merge that leaves nothing, such as one holding only
    // items of type 36, also shows nothing.
    if (!rewards.empty())
        UIPopMenuManager::Instance().PopFloatingRewardMenu(title, rewards);
}
void KZExtensions::PopReward(const std::string& title,
                             const FloatingRewardHint::ItemPairs& rewards) {
    if (!rewards.empty())
        UIPopMenuManager::Instance().PopFloatingRewardMenu(title, rewards);
}

// A null list counts as empty. The result runs items, fashions, supporters, artifacts, whatever
// the order of the parameters.
std::vector<Data::ItemDesc> KZExtensions::MergeRewards(
    const std::vector<Data::ItemProto>* rewards,
    const std::vector<Data::SupporterProto>* supporters,
    const std::vector<Data::SuperfluousSupporterProto>* superfluousSupporters,
    const std::vector<Data::SupporterArtifactProto>* supporterArtifacts,
    const std::vector<Data::FashionProto>* fashions) {
    std::vector<Data::ItemDesc> result;
    if (rewards) {
        const auto items = Config::ItemTable::Instance();
        for (const Data::ItemProto& r : *rewards) {
            // The type comes from the item's table row, not from the record. A missing row throws
            // out of the whole merge, so none of the other rewards are shown either.
            const std::uint32_t type = Config::ItemTable::GetItemType(items->GetItemById(r.id()));
            if (type != 36 && type != 37)
                result.push_back(Desc(r.id(), r.count(), 1));
        }
    }
    // Both supporter lists feed one counter: id 12 twice among the supporters and once among the
    // superfluous ones gives a single entry with count 3. Artifacts have their own counter, so an
    // equal number there is not mixed in.
    OrderedCounter supporterCount, artifactCount;
    if (supporters)
        for (const auto& s : *supporters)
            supporterCount.Add(s.id());
    if (superfluousSupporters)
        for (const auto& s : *superfluousSupporters)
            supporterCount.Add(s.id());  // one duplicate record counts as one
    if (supporterArtifacts)
        for (const auto& a : *supporterArtifacts)
            artifactCount.Add(a.eid());
    if (fashions)
        for (const auto& f : *fashions)
            result.push_back(Desc(f.id(), 1, 4));
    for (const auto& [id, count] : supporterCount.Entries())
        result.push_back(Desc(id, count, 2));
    for (const auto& [id, count] : artifactCount.Entries())
        result.push_back(Desc(id, count, 3));
    return result;
}

void KZExtensions::PopReward(
    const std::string& title, const std::vector<Data::ItemProto>* rewards,
    const std::vector<Data::SupporterProto>* supporters,
    const std::vector<Data::SuperfluousSupporterProto>* superfluousSupporters,
    const std::vector<Data::SupporterArtifactProto>* supporterArtifacts,
    const std::vector<Data::FashionProto>* fashions) {
    PopReward(title, MergeRewards(rewards, supporters, superfluousSupporters, supporterArtifacts,
                                  fashions));
}

void KZExtensions::PopRewardBox(const Data::ItemProto& item, std::uint32_t type,
                                const std::optional<std::string>& title) {
    UIPopMenuManager::Instance().PopBoxRewardHint(item, type, title);
}

void KZExtensions::AddBattlePointChangeToPop(const std::string& title,
                                             std::vector<BattlePointChange> message) {
    // Without a base manager there is nothing to run the coroutine and the list is dropped.
    if (UIManager* base = UIManager::BaseInstance())
        base->StartCoroutine(TryPopBattlePointChange(title, std::move(message)));
}

// The title and the list are taken by value because the coroutine goes on after its caller has
// returned.
platform::Routine KZExtensions::TryPopBattlePointChange(std::string title,
                                                        std::vector<BattlePointChange> msg) {
    // The budget counts waits, not measured time. Taking 0.1f five times from 0.5f leaves a tiny
    // positive rest in float arithmetic, which allows a sixth wait. After that the list is shown
    // even if a pop-up still plays.
    float budget = 0.5f;
    while (UIPopMenuManager::Instance().IsPlaying() && budget > 0.0f) {
        co_await platform::WaitForSeconds{0.1f};
        budget -= 0.1f;
    }
    // The hook may be unset, so it is tested before the call.
    if (PopupSeams::Current().HideArtFontBurst)
        PopupSeams::Current().HideArtFontBurst();
    PopFloatingTitleBarFromTop(title, msg);
    co_await platform::NextFrame{};
}

void KZExtensions::QueueMenus(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Back().Queue.push_back(name);
        Back().Route.push_back(name);
    }
}

// A live reference that later calls to QueueMenus and the reset change; PendingMenus gives a copy
// instead.
const std::vector<std::string>& KZExtensions::Menus() {
    return Back().Route;
}

std::vector<std::string> KZExtensions::PendingMenus() {
    return {Back().Queue.begin(), Back().Queue.end()};
}

void KZExtensions::ResetBackNavigation() {
    Back() = BackNavigation{};
}

// With the route A, B, C and menuName A, the queue becomes B, C and B is opened, even if B had
// been reopened before. Null means nothing was left, the menu did not open or has no MenuBase, or
// an exception was caught.
MenuBase* KZExtensions::DoBack(UIManager& manager, const std::optional<std::string>& menuName) {
    BackNavigation& back = Back();
    // Tested before the route is searched, so once the queue has run out a menuName does not
    // refill it.
    if (back.Queue.empty())
        return nullptr;
    try {
        // The first match counts when a name was queued twice. No name, or one not in the route,
        // leaves the queue as it is and the next pending menu opens.
        const auto at = menuName ? std::find(back.Route.begin(), back.Route.end(), *menuName)
                                 : back.Route.end();
        if (at != back.Route.end()) {
            back.Queue.assign(at + 1, back.Route.end());
            if (back.Queue.empty())
                return nullptr;
        }
        // The name is copied because pop_front destroys the front element. It leaves the queue
        // before the menu opens, so a menu that fails is not tried again by the next call.
        const std::string name = back.Queue.front();
        back.Queue.pop_front();
        Flint::FlintLog::Log("DoBack:" + name);
        platform::GameObject* go = manager.popMenuImmediate(name, true);
        return go ? go->GetComponent<MenuBase>() : nullptr;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string(e.what()), Flint::FlintLogType::UI);
        return nullptr;
    }
}

void KZExtensions::LoadMainMenuUI(const std::string&, const std::string&) {
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
}

void KZExtensions::UnloadMainMenuUI() {}

void KZExtensions::FloatBar(const std::string&) {}

// The player is held by reference and read again after each frame, so it must outlive the routine.
platform::Routine KZExtensions::WaitFinish(const IPlayableTime& playable) {
    const double start = platform::Time::timeAsDouble();
    double elapsed = 0;
    // Keeps the highest position seen, so a player that jumps back to 0 at its end does not undo
    // the progress. For a 2 s timeline the wait ends at about 1.8 s, or after 2 s on the clock if
    // the position stalls.
    double furthest = playable.time();
    const double margin = static_cast<double>(0.2f);
    while (furthest < playable.duration() - margin && elapsed < playable.duration()) {
        co_await platform::NextFrame{};
        elapsed = platform::Time::timeAsDouble() - start;
        if (playable.time() > furthest)
            furthest = playable.time();
    }
    // Even a timeline too short to enter the loop costs one frame.
    co_await platform::NextFrame{};
}

}  // namespace Orvex::UI
