/*
 * Connects the guide managers to the menus and the battle through hooks that other code calls: an
 * IGuides object for the main menu, plus entries in BattleGuideSeam and MenuSeams. Each hook looks
 * its manager up when it is called and does nothing while there is none, so the hooks can be set
 * before either manager exists. The managers themselves are made by factories registered by name
 * with AppManager. Uninstall empties the hooks and takes the two factories out again.
 */
#include "features/guide/GuideFeature.h"

#include <memory>

#include "app/AppManager.h"
#include "battle/flow/BattleGuideSeam.h"
#include "features/guide/GuideTriggerManager.h"
#include "features/guide/IGuides.h"
#include "features/guide/NewFunctionLogic.h"
#include "features/guide/NewFunctionManager.h"
#include "features/guide/SecretaryMenuLogic.h"
#include "features/guide/SystemUnlock.h"
#include "state/updates/StateTargets.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::Guide {
namespace {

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
    // The pointer leads into the NewFunctionManager itself, so it is good for no longer than that
    // manager lives. Callers must expect null while no manager exists, and can read the property
    // but not set it.
    const platform::rx::ReactiveProperty<std::int64_t>* SystemUnlockLocal() override {
        auto* notices = NewFunctionManager::Instance();
        return notices ? &notices->SystemUnlockLocal : nullptr;
    }
};

// Install puts the address of this one function into both the battle seam and the menu seam, so a
// call through either runs the same trigger pass.
void OnBattleMenuActive() {
    if (auto* triggers = GuideTriggerManager::Instance())
        triggers->OnBattleMenuActive();
}

}  // namespace

void GuideFeature::Install() {
    SystemUnlock::Install();
    IGuides::Install(std::make_shared<Guides>());

    Data::BattleGuideSeam& battle = Data::BattleGuideSeam::Current();
    battle.InitBattleTrigger = [] {
        if (auto* triggers = GuideTriggerManager::Instance())
            triggers->InitBattleTrigger();
    };
    battle.OnBattleMenuActive = &OnBattleMenuActive;
    battle.CheckNewFunOnBattle = [] {
        if (auto* notices = NewFunctionManager::Instance())
            notices->CheckNewFunOnBattle();
    };
    UI::MenuSeams::Current().OnBattleMenuActive = &OnBattleMenuActive;

    // Added after login (the notices) and by the guide manager's Init (the triggers); each starts
    // watching when added.
    App::AppManager::InstallManager("NewFunctionManager", [](App::AppManager& app) {
        // Init runs before the pointer is returned, so AppManager receives a manager that is
        // already initialised.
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
}

void GuideFeature::Uninstall() {
    Data::StateTargets::InstallUnlockWatchers({});
    IGuides::Install(nullptr);
    Data::BattleGuideSeam& battle = Data::BattleGuideSeam::Current();
    battle.InitBattleTrigger = {};
    battle.OnBattleMenuActive = {};
    battle.CheckNewFunOnBattle = {};
    UI::MenuSeams::Current().OnBattleMenuActive = {};
    App::AppManager::RemoveManagerInstaller("NewFunctionManager");
    App::AppManager::RemoveManagerInstaller("GuideTriggerManager");
}

}  // namespace Orvex::Guide
