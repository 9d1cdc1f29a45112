// The battle's interfaces of other areas answered by functions a test sets; an unset function
// answers as the stand-in does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleHubTargets.h"

namespace Orvex::Data {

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
        return showStoryDialog ? showStoryDialog(storyId) : platform::Routine{};
    }
    platform::PlayableDirector* BuildStoryScene(const std::string& text) override {
        return buildStoryScene ? buildStoryScene(text) : nullptr;
    }
    std::function<void()> checkUnfinishedGuides;
    std::function<platform::Routine(std::uint32_t)> showStoryDialog;
    std::function<platform::PlayableDirector*(const std::string&)> buildStoryScene;
};

// The installed fake guide area, installed first when there is none.
inline FakeGuide& Guides() {
    if (auto* fake = dynamic_cast<FakeGuide*>(&BattleGuideTargets::Current()))
        return *fake;
    auto fake = std::make_shared<FakeGuide>();
    BattleGuideTargets::Install(fake);
    return *fake;
}

class FakeHub final : public BattleHubTargets {
public:
    void ShowMainMenuButton(bool active) override {
        if (showMainMenuButton)
            showMainMenuButton(active);
    }
    bool MainMenuOnTop() override { return mainMenuOnTop && mainMenuOnTop(); }
    platform::Routine PopUpBar() override { return popUpBar ? popUpBar() : platform::Routine{}; }
    bool MagicBookPressed() override {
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
    if (auto* fake = dynamic_cast<FakeHub*>(&BattleHubTargets::Current()))
        return *fake;
    auto fake = std::make_shared<FakeHub>();
    BattleHubTargets::Install(fake);
    return *fake;
}

}  // namespace Orvex::Data
