// The battle's interfaces of other areas answered by functions a test sets; an unset function
// answers as the stand-in does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleResultTargets.h"

namespace Orvex::Data {

// Passes the battle's calls to its driver, guide, hub and result screens on to std::function
// members, so a test sets only the ones it wants to hear or answer. With an empty member the call
// does nothing or returns false, null or an empty Routine. Guides, Hub and Results return the fake
// already installed, or install one, so settings made at different places in a test meet in the
// same object. OnModeFinished instead builds a new driver on each call.
class FakeDriver final : public BattleDriverTargets {
public:
    void ModeFinished(GameMode mode, bool won) override {
        if (modeFinished)
            modeFinished(mode, won);
    }
    std::function<void(GameMode, bool)> modeFinished;
};

// Installs a driver that hears each finished mode.
inline void OnModeFinished(std::function<void(GameMode, bool)> finished) {
    // A later call does not add to the function given earlier; it brings its own driver. The
    // pointer is moved away, so the function cannot be changed through this helper afterwards.
    auto driver = std::make_shared<FakeDriver>();
    driver->modeFinished = std::move(finished);
    BattleDriverTargets::Install(std::move(driver));
}

class FakeGuide final : public BattleGuideTargets {
public:
    void CheckUnfinishedGuides() override {
        if (checkUnfinishedGuides)
            checkUnfinishedGuides();
    }
    platform::Routine ShowStoryDialog(std::uint32_t storyId) override {
        // The member is tested first because calling an empty std::function throws.
        return showStoryDialog ? showStoryDialog(storyId) : platform::Routine{};
    }
    platform::PlayableDirector* BuildStoryScene(const std::string& text) override {
        // A test that leaves this unset gives the battle no director to play.
        return buildStoryScene ? buildStoryScene(text) : nullptr;
    }
    std::function<void()> checkUnfinishedGuides;
    std::function<platform::Routine(std::uint32_t)> showStoryDialog;
    std::function<platform::PlayableDirector*(const std::string&)> buildStoryScene;
};

// The installed fake guide area, installed first when there is none.
inline FakeGuide& Guides() {
    // The cast gives null for any other installed type, so a target that is not this fake is
    // replaced, while a fake keeps the functions already set on it.
    if (auto* fake = dynamic_cast<FakeGuide*>(&BattleGuideTargets::Current()))
        return *fake;
    auto fake = std::make_shared<FakeGuide>();
    // Installed by copy because the local pointer is still needed for the return. The reference
    // stays good after this function only through the share that was installed, so do not keep it
    // once something else is installed.
    BattleGuideTargets::Install(fake);
    return *fake;
}

class FakeHub final : public BattleHubTargets {
public:
    void ShowMainMenuButton(bool active) override {
        if (showMainMenuButton)
            showMainMenuButton(active);
    }
    // The empty test comes first and also decides the answer: unset means the menu is not on top.
    bool MainMenuOnTop() override { return mainMenuOnTop && mainMenuOnTop(); }
    platform::Routine PopUpBar() override { return popUpBar ? popUpBar() : platform::Routine{}; }
    bool MagicBookPressed() override {
        // The function returns nothing, so its presence is the answer: set, the press is reported
        // as taken; unset, as not taken.
        if (!magicBookPressed)
            return false;
        magicBookPressed();
        return true;
    }
    std::function<void(bool)> showMainMenuButton;
    std::function<bool()> mainMenuOnTop;
    std::function<platform::Routine()> popUpBar;
    std::function<void()> magicBookPressed;
};

// The installed fake hub, installed first when there is none.
inline FakeHub& Hub() {
    // Works as Guides() does: functions set earlier on an installed fake survive.
    if (auto* fake = dynamic_cast<FakeHub*>(&BattleHubTargets::Current()))
        return *fake;
    auto fake = std::make_shared<FakeHub>();
    BattleHubTargets::Install(fake);
    return *fake;
}

class FakeResults final : public BattleResultTargets {
public:
    platform::Routine OpenFloorLoading() override {
        return openFloorLoading ? openFloorLoading() : platform::Routine{};
    }
    void FloorLoadingProgress(float progress) override {
        if (floorLoadingProgress)
            floorLoadingProgress(progress);
    }
    void CloseFloorLoading() override {
        if (closeFloorLoading)
            closeFloorLoading();
    }
    platform::Routine PlayBattleMask() override {
        return playBattleMask ? playBattleMask() : platform::Routine{};
    }
    // The rewards arrive by reference. A coroutine set here keeps only that reference when it
    // suspends, so it should copy what it needs later.
    platform::Routine FloorBossSettlement(const Rewards& rewards) override {
        return floorBossSettlement ? floorBossSettlement(rewards) : platform::Routine{};
    }
    void PopFloorReward(const Rewards& rewards) override {
        if (popFloorReward)
            popFloorReward(rewards);
    }
    platform::Routine ModeSettlement(std::int32_t type, bool victory, const Rewards& rewards,
                                     std::function<void()> onDestroyed) override {
        // With no function set, onDestroyed is dropped without being called. A function that is
        // set takes it over and has to call it itself if the test needs the screen to count as
        // closed.
        return modeSettlement ? modeSettlement(type, victory, rewards, std::move(onDestroyed))
                              : platform::Routine{};
    }
    platform::Routine WorldBossSettlement(float damage, const Message::WorldBossMsg* world,
                                          const Message::SingleBossMsg* single) override {
        // Both message pointers are handed on unchecked, so a test's function has to look before
        // it reads them.
        return worldBossSettlement ? worldBossSettlement(damage, world, single)
                                   : platform::Routine{};
    }
    platform::Routine DuelSettlement(bool victory, const Message::PVPMsg& reply,
                                     std::function<void()> onDestroyed) override {
        // The same rule for onDestroyed as in ModeSettlement: it is lost unless duelSettlement is
        // set and calls it.
        return duelSettlement ? duelSettlement(victory, reply, std::move(onDestroyed))
                              : platform::Routine{};
    }
    platform::Routine ActivitySettlement(bool victory, const ActivityRewards& rewards) override {
        return activitySettlement ? activitySettlement(victory, rewards) : platform::Routine{};
    }
    void OpenDrugReward(bool battleGroup, const std::array<std::int64_t, 5>& counts) override {
        if (openDrugReward)
            openDrugReward(battleGroup, counts);
    }
    // These stay set for as long as this object is installed, so a lambda capturing a test's
    // locals or its fixture must not be called after they are gone.
    std::function<platform::Routine()> openFloorLoading;
    std::function<void(float)> floorLoadingProgress;
    std::function<void()> closeFloorLoading;
    std::function<platform::Routine()> playBattleMask;
    std::function<platform::Routine(const Rewards&)> floorBossSettlement;
    std::function<void(const Rewards&)> popFloorReward;
    std::function<platform::Routine(std::int32_t, bool, const Rewards&, std::function<void()>)>
        modeSettlement;
    std::function<platform::Routine(float, const Message::WorldBossMsg*,
                                    const Message::SingleBossMsg*)>
        worldBossSettlement;
    std::function<platform::Routine(bool, const Message::PVPMsg&, std::function<void()>)>
        duelSettlement;
    std::function<platform::Routine(bool, const ActivityRewards&)> activitySettlement;
    std::function<void(bool, const std::array<std::int64_t, 5>&)> openDrugReward;
};

// The installed fake result screens, installed first when there are none.
inline FakeResults& Results() {
    // Set the functions on the returned object before the battle step that opens the screen; until
    // then the calls get the empty answers.
    if (auto* fake = dynamic_cast<FakeResults*>(&BattleResultTargets::Current()))
        return *fake;
    auto fake = std::make_shared<FakeResults>();
    BattleResultTargets::Install(fake);
    return *fake;
}

}  // namespace Orvex::Data
