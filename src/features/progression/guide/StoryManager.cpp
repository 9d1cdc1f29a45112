/*
 * Runs a story as a coroutine that ends when the story does. ShowStoryDialog turns away calls it
 * will not serve, picks a menu group and starts a second coroutine that opens the story menu and
 * begins the story in it. The first then polls the menu once a frame. The two share the finish
 * action and an opened flag through shared pointers, and reach the manager through weak
 * references.
 */
#include "features/progression/guide/StoryManager.h"

#include <memory>

#include "data/progression/StoryTable.h"
#include "features/progression/guide/StoryMenu.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Guide {

platform::Routine StoryManager::ShowStoryDialog(std::int32_t storyId,
                                                std::function<void()> showFinish, bool canRepeat) {
    const auto table = Config::StoryTable::Instance();
    const bool known =
        storyId > 0 && table && table->GetStory(static_cast<std::uint32_t>(storyId)) != nullptr;
    // A skipped story still runs showFinish, so a caller that goes on from there is not left
    // hanging. With currentId 7, asking for 7 again finishes at once and leaves the running story
    // alone.
    if (storyId == 0 || storyId == currentId || !canRepeat || !known) {
        if (showFinish)
            showFinish();
        co_return;
    }
    UI::UIManager* group = nullptr;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // The main menu group counts only while its root is active in the hierarchy; otherwise the
    // battle group is tried.
    if (main != nullptr && main->GroupRoot && main->GroupRoot->GetGameObject()->ActiveInHierarchy())
        group = main;
    else
        group = UI::BattleMenuUIGroupManager::Instance();
    if (group == nullptr) {
        Flint::FlintLog::LogError("story " + std::to_string(storyId) + ": no menu group to show it",
                                  Flint::FlintLogType::Guide);
        if (showFinish)
            showFinish();
        co_return;
    }
    // A story menu left from an earlier story must not end this wait before the new one opens.
    storyMenu = nullptr;
    // Tells a menu that is still opening from one that failed to open: storyMenu is null in both
    // cases.
    auto opened = std::make_shared<bool>(false);
    auto finish = std::make_shared<std::function<void()>>(std::move(showFinish));
    platform::WeakRef<StoryManager> self(this);
    auto open = [](platform::WeakRef<StoryManager> me, UI::UIManager* in, std::int32_t id,
                   std::shared_ptr<std::function<void()>> finish,
                   std::shared_ptr<bool> done) -> platform::Routine {
        // Named outside the co_await: g++ 12 destroys a lambda temporary of a co_await
        // expression twice, which released the shared finish action once too often.
        std::function<void(StoryMenu*)> begin = [me, id, finish](StoryMenu* menu) {
            StoryManager* manager = me.Get();
            if (manager == nullptr || menu == nullptr)
                return;
            manager->storyMenu = menu;
            menu->BeginStory(id, *finish);
            manager->currentId = id;
        };
        co_await in->popMenuAsync<StoryMenu>(MenuName, std::move(begin), false, {});
        *done = true;
    };
    StartCoroutine(open(self, group, storyId, finish, opened));
    for (;;) {
        StoryManager* me = self.Get();
        if (me == nullptr)
            co_return;
        StoryMenu* menu = me->storyMenu.Get();
        // The second half covers a menu destroyed after its story began: the weak reference is
        // null but currentId is still set. Clearing currentId lets the same story be shown again.
        if ((menu != nullptr && menu->isFinish) || (menu == nullptr && me->currentId != 0)) {
            me->currentId = 0;
            co_return;
        }
        if (menu == nullptr && *opened) {
            Flint::FlintLog::LogError(
                "story " + std::to_string(storyId) + ": the menu \"" + MenuName + "\" did not open",
                Flint::FlintLogType::Guide);
            if (*finish)
                (*finish)();
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

void StoryManager::StopShowStory() {
    // Without a live menu the time scale is left untouched.
    if (StoryMenu* menu = storyMenu.Get()) {
        menu->unpopMe();
        platform::Time::SetTimeScale(1.0f);
    }
}

void StoryManager::ClearAndReset() {
    StopShowStory();
    currentId = 0;
}

}  // namespace Orvex::Guide
