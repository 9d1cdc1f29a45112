/*
 * Connects the guide code to the app, the menus, the battle and other features by filling function
 * slots and installing target objects that they call. Where such a call needs a manager, it looks
 * up the singleton at that moment, so a slot can be filled before its manager exists; until then
 * the call does nothing or gives an empty answer. Questions about finished guides go to the
 * player's data instead and need no manager. Install sets up the wiring and names installers with
 * which the app can add the managers, and Uninstall takes wiring down again.
 */
#include "features/progression/guide/GuideFeature.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/idle/IdleGuideTargets.h"
#include "data/progression/MenuRouteTable.h"
#include "features/progression/guide/GuideDialogMenu2.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/progression/guide/GuideTriggerManager.h"
#include "features/progression/guide/IGuides.h"
#include "features/progression/guide/NewFunctionLogic.h"
#include "features/progression/guide/NewFunctionManager.h"
#include "features/progression/guide/SecretaryMenuLogic.h"
#include "features/progression/guide/StoryManager.h"
#include "features/progression/guide/StoryMenu.h"
#include "features/progression/guide/SystemUnlock.h"
#include "features/progression/guide/SpecialGuides.h"
#include "features/progression/guide/TutorialScenes.h"
#include "features/progression/guide/plot/PlotFeature.h"
#include "features/shop/draw/DrawSeams.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineDialog.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/progression/tasks/TaskSeams.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/SinkTargets.h"
#include "state/updates/StateTargets.h"
#include "ui/menu/MenuSeams.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "features/progression/guide/GuideRequests.h"

namespace Orvex::Guide {
namespace {

// Each call tests for its manager and drops the request when there is none. Nothing is queued, so
// a main menu event that arrives before the trigger manager is added is not replayed later.
class Guides final : public IGuides {
public:
    void OnMainMenuActive() override {
        if (auto* triggers = GuideTriggerManager::Instance())
            triggers->OnMainMenuActive();
    }
    void OnMainMenuInactive() override {
        if (auto* triggers = GuideTriggerManager::Instance())
            triggers->OnMainMenuInactive();
    }
    void CheckNewFunOnMainMenu() override {
        if (auto* notices = NewFunctionManager::Instance())
            notices->CheckNewFunOnMainMenu();
    }
    // The pointer leads into the notices manager itself, so it is valid only while that manager
    // lives. Callers have to handle null, which they get until the manager has been added.
    const platform::rx::ReactiveProperty<std::int64_t>* SystemUnlockLocal() override {
        auto* notices = NewFunctionManager::Instance();
        return notices ? &notices->SystemUnlockLocal : nullptr;
    }
};

// The app's reach to the guide manager (start-up, login, logout).
class AppGuides final : public App::IGuides {
public:
    void Init() override {
        if (auto* manager = GuideManager2::Instance())
            manager->Init();
    }
    void CheckUnfinishedGuide() override {
        if (auto* manager = GuideManager2::Instance())
            manager->CheckUnfinishedGuide();
    }
    // Asks the player's data, so the answer does not depend on the guide manager being there. The
    // cast wraps negative ids: -1 is looked up as 4294967295.
    bool IsGuideFinished(std::int32_t guideId) override {
        return Data::UserData::Instance().IsGuideFinished(static_cast<std::uint32_t>(guideId));
    }
    void ForceMarkGuideComplete(std::int32_t guideId) override {
        if (auto* manager = GuideManager2::Instance())
            manager->ForceMarkGuideComplete(static_cast<std::uint32_t>(guideId));
    }
    // Only the flag changes. A current guide stays current while guides are off, and switching
    // them on again does not redraw its mask; that waits for the next call that reaches
    // continueGuide. Without a manager the setting is lost, and the manager's Init sets the flag
    // to true in any case.
    void SetGuideEnabled(bool enabled) override {
        if (auto* manager = GuideManager2::Instance())
            manager->GuideEnabled = enabled;
    }
    void OnMainMenuActive() override {
        if (auto* triggers = GuideTriggerManager::Instance())
            triggers->OnMainMenuActive();
    }
    void HoldNewFunctionNotices(bool held) override {
        if (auto* notices = NewFunctionManager::Instance())
            notices->HoldTownNotices(held);
    }
};

// The app's seam keeps a plain pointer to this object, so it is a static that outlives the
// installation. Its fixed address also lets UninstallManagerSeams recognise its own entry.
AppGuides& TheAppGuides() {
    static AppGuides guides;
    return guides;
}

bool ManagerExists() {
    return GuideManager2::Instance() != nullptr;
}

void ResumeGuides() {
    if (auto* manager = GuideManager2::Instance())
        manager->CheckUnfinishedGuide();
}

bool GuideFinished(std::uint32_t guideId) {
    return Data::UserData::Instance().IsGuideFinished(guideId);
}

void TriggerGuide(std::uint32_t guideId) {
    if (auto* manager = GuideManager2::Instance())
        manager->TriggerGuide(guideId);
}

// Does not look at GuideEnabled: a guide kept while guides are switched off still counts as
// current.
bool HasCurrentGuide() {
    auto* manager = GuideManager2::Instance();
    return manager != nullptr && manager->CurrentGuide() != nullptr;
}

// The idle battle's question: a running guide keeps the offline reward menu away.
class IdleGuides final : public Data::IdleGuideTargets {
public:
    bool GuideRunning() override { return HasCurrentGuide(); }
};

void InstallManagerSeams() {
    App::AppSeams::Current().Guides = &TheAppGuides();
    GuideSeams& guides = GuideSeams::Current();
    guides.TriggerGuide = [](std::uint32_t id) {
        if (auto* manager = GuideManager2::Instance())
            manager->TriggerGuide(id);
    };
    guides.GuideEnabled = [] {
        auto* manager = GuideManager2::Instance();
        return manager != nullptr && manager->GuideEnabled;
    };
    guides.HasCurrentGuide = &HasCurrentGuide;
    UI::MenuSeams& menus = UI::MenuSeams::Current();
    menus.GuideManagerExists = &ManagerExists;
    menus.HideGuideMask = [] {
        if (auto* manager = GuideManager2::Instance())
            manager->hideGuideMask();
    };
    menus.CheckUnfinishedGuide = &ResumeGuides;
    menus.HasCurrentGuide = &HasCurrentGuide;
    // The second function only sends the request, and only if a client exists. It does not pass
    // through the manager's ForceMarkGuideComplete, which also calls FinishGuide on the player's
    // data.
    Data::StateTargets::InstallGuideRecords(
        {[](std::uint32_t id) { return Data::UserData::Instance().IsGuideFinished(id); },
         [](std::uint32_t id) {
             if (auto* rest = Net::OXRestClient::Instance())
                 Guide::ForceMarkGuideFinish(*rest, id);
         }});
    // The story manager starts the routine on itself, so the caller has nothing to run or wait
    // for. BattleGuide::ShowStoryDialog hands the same routine back instead.
    Data::SinkTargets::InstallStoryPlayer([](std::uint32_t storyId) {
        if (auto* stories = StoryManager::Instance())
            stories->StartCoroutine(
                stories->ShowStoryDialog(static_cast<std::int32_t>(storyId), {}, true));
    });
    // The manager has more than one base class, so the cast to IManager is a real conversion that
    // may adjust the address. Unlike the two installers in Install, this one and the next do not
    // call Init.
    App::AppManager::InstallManager("GuideManager2", [](App::AppManager& app) {
        return static_cast<Flint::IManager*>(app.AddMissingManagerObject<GuideManager2>());
    });
    App::AppManager::InstallManager("StoryManager", [](App::AppManager& app) {
        return static_cast<Flint::IManager*>(app.AddMissingManagerObject<StoryManager>());
    });
    GuideDialogMenu2::Register();
    StoryMenu::Register();
}

void UninstallManagerSeams() {
    // Clears the pointer only while it is still ours, so an object that someone else has put there
    // since stays in place.
    if (App::AppSeams::Current().Guides == &TheAppGuides())
        App::AppSeams::Current().Guides = nullptr;
    GuideSeams& guides = GuideSeams::Current();
    guides.TriggerGuide = {};
    guides.GuideEnabled = {};
    guides.HasCurrentGuide = {};
    UI::MenuSeams& menus = UI::MenuSeams::Current();
    menus.GuideManagerExists = {};
    menus.HideGuideMask = {};
    menus.CheckUnfinishedGuide = {};
    menus.HasCurrentGuide = {};
    Data::StateTargets::InstallGuideRecords({});
    Data::SinkTargets::InstallStoryPlayer({});
    App::AppManager::RemoveManagerInstaller("GuideManager2");
    App::AppManager::RemoveManagerInstaller("StoryManager");
}

// The guides and stories the battle shows.
class BattleGuide final : public Data::BattleGuideTargets {
public:
    void CheckUnfinishedGuides() override { ResumeGuides(); }
    // Returns the routine without starting it, so the battle decides when it runs. Without a story
    // manager the battle gets an empty routine, not a story.
    platform::Routine ShowStoryDialog(std::uint32_t storyId) override {
        StoryManager* stories = StoryManager::Instance();
        return stories != nullptr
                   ? stories->ShowStoryDialog(static_cast<std::int32_t>(storyId), {}, true)
                   : platform::Routine{};
    }
    // The scene's objects stay until the story's player destroys its root.
    platform::PlayableDirector* BuildStoryScene(const std::string& text) override {
        // A scene text that cannot be loaded ends as a log entry and a null director, which the
        // caller has to handle. The catch covers exceptions derived from std::exception; others
        // pass through.
        try {
            return TimelineScene::Load(text)->Director();
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("branch story: ") + e.what(),
                                      Flint::FlintLogType::Guide);
            return nullptr;
        }
    }
};

// Shared by two slots, the battle's and the menu framework's, so both lead to the same trigger
// pass.
void OnBattleMenuActive() {
    if (auto* triggers = GuideTriggerManager::Instance())
        triggers->OnBattleMenuActive();
}

}  // namespace

void GuideFeature::Install() {
    SystemUnlock::Install();
    IGuides::Install(std::make_shared<Guides>());
    InstallManagerSeams();

    Data::BattleGuideSeam& battle = Data::BattleGuideSeam::Current();
    battle.InitBattleTrigger = [] {
        if (auto* triggers = GuideTriggerManager::Instance())
            triggers->InitBattleTrigger();
    };
    battle.OnBattleMenuActive = &OnBattleMenuActive;
    // Stricter than HasCurrentGuide, as guides must also be switched on. While a GuideController
    // has them off, a guide that is still current gives true there and false here.
    battle.GuideShown = [] {
        const GuideManager2* guides = GuideManager2::Instance();
        return guides != nullptr && guides->GuideEnabled && guides->CurrentGuide() != nullptr;
    };
    Data::IdleGuideTargets::Install(std::make_shared<IdleGuides>());
    battle.CheckNewFunOnBattle = [] {
        if (auto* notices = NewFunctionManager::Instance())
            notices->CheckNewFunOnBattle();
    };
    battle.IsGuideFinished = &GuideFinished;
    battle.TriggerGuide = &TriggerGuide;
    Data::BattleGuideTargets::Install(std::make_shared<BattleGuide>());
    // The draw and task screens ask and start guides through the guide manager.
    Draw::DrawSeams& draw = Draw::DrawSeams::Current();
    draw.IsGuideFinished = &GuideFinished;
    draw.TriggerGuide = &TriggerGuide;
    Tasks::TaskSeams::Current().TriggerGuide = &TriggerGuide;
    UI::MenuSeams::Current().OnBattleMenuActive = &OnBattleMenuActive;
    Artifacts::VaultSeams::Current().TriggerGuide = [](std::uint32_t id) {
        if (auto* guides = GuideManager2::Instance())
            guides->TriggerGuide(id);
    };
    Supporters::SupporterCardSeams& cards = Supporters::SupporterCardSeams::Current();
    // These card slots take signed ids, so negative ones are refused before the cast: -1 counts as
    // not finished and triggers nothing, where a bare cast would turn it into 4294967295.
    cards.IsGuideFinished = [](std::int32_t id) {
        return id >= 0 &&
               Data::UserData::Instance().IsGuideFinished(static_cast<std::uint32_t>(id));
    };
    cards.TriggerGuide = [](std::int32_t id) {
        if (auto* guides = GuideManager2::Instance(); guides != nullptr && id >= 0)
            guides->TriggerGuide(static_cast<std::uint32_t>(id));
    };

    // Added after login (the notices) and by the guide manager's Init (the triggers); each starts
    // watching when added.
    App::AppManager::InstallManager("NewFunctionManager", [](App::AppManager& app) {
        auto* manager = app.AddMissingManagerObject<NewFunctionManager>();
        manager->Init();
        return static_cast<Flint::IManager*>(manager);
    });
    App::AppManager::InstallManager("GuideTriggerManager", [](App::AppManager& app) {
        auto* manager = app.AddMissingManagerObject<GuideTriggerManager>();
        manager->Init();
        return static_cast<Flint::IManager*>(manager);
    });

    NewFunctionLogic::Register();
    SecretaryMenuLogic::Register();
    PlotFeature::Install();

    TimelineClips::Register();
    TimelineDialogMenuLogic::Register();
    InstallTutorialScenes();
    RegisterSpecialGuides();
    // The menu jumps by route id (GotoMenu) name their menu from the route table the guides lead by.
    UI::MenuSeams::Current().MenuRouteName = [](std::uint32_t id) -> std::optional<std::string> {
        const auto routes = Config::MenuRouteTable::Instance();
        const auto* row = routes ? routes->GetMenuConfigById(id) : nullptr;
        if (row == nullptr)
            return std::nullopt;
        return Config::MenuRouteTable::GetMenuName(*row);
    };
    // The menu framework passes its base type, so the cast picks out the timeline dialog; a menu
    // of another type is left alone.
    UI::MenuSeams::Current().InitTimelineDialog = [](UI::MenuBase& dialog) {
        if (auto* menu = dynamic_cast<TimelineDialogMenuLogic*>(&dialog))
            menu->InitMenu();
    };
}

// Slots are emptied and targets set to null, so callers must test them before use. Managers that
// the app has already added are not destroyed here: removing an installer only takes away the way
// to add one by that name.
void GuideFeature::Uninstall() {
    UninstallManagerSeams();
    Data::StateTargets::InstallUnlockWatchers({});
    IGuides::Install(nullptr);
    Data::BattleGuideSeam& battle = Data::BattleGuideSeam::Current();
    battle.InitBattleTrigger = {};
    battle.OnBattleMenuActive = {};
    battle.CheckNewFunOnBattle = {};
    battle.GuideShown = {};
    battle.IsGuideFinished = {};
    battle.TriggerGuide = {};
    Data::BattleGuideTargets::Install(nullptr);
    Draw::DrawSeams::Current().IsGuideFinished = {};
    Draw::DrawSeams::Current().TriggerGuide = {};
    Tasks::TaskSeams::Current().TriggerGuide = {};
    Data::IdleGuideTargets::Install(nullptr);
    UI::MenuSeams::Current().OnBattleMenuActive = {};
    UI::MenuSeams::Current().InitTimelineDialog = {};
    UI::MenuSeams::Current().MenuRouteName = {};
    Supporters::SupporterCardSeams::Current().IsGuideFinished = {};
    Supporters::SupporterCardSeams::Current().TriggerGuide = {};
    App::AppManager::RemoveManagerInstaller("NewFunctionManager");
    App::AppManager::RemoveManagerInstaller("GuideTriggerManager");
    UninstallTutorialScenes();
    App::AppManager::RemoveManagerInstaller("PlotManager");
}

}  // namespace Orvex::Guide
