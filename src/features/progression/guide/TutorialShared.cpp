/*
 * Holds the steps that the tutorial scripts share: finding battle buttons, showing skill-ready
 * effects, and leaving the tutorial. HandOverToTown quits the tutorial battle and starts
 * GotoBattle as a routine, which removes the scene, opens the loading screen, brings up the town
 * and its menus, and starts the main battle. Services are reached through AppSeams and mostly
 * checked for null, so a missing one skips its step. Objects that may disappear while the routine
 * waits are held by weak references.
 */
#include "features/progression/guide/TutorialShared.h"

#include "features/progression/guide/TutorialScenes.h"

#include <exception>
#include <string>
#include <utility>

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudRecords.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/idle/OnHookManager.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/Skill.h"
#include "battle/team/Player.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiCollider.h"
#include "state/model/UserDataIncludes.h"
#include "ui/popups/CommonMenuLogic.h"

namespace Orvex::Guide {

// Searches the battle menu's colliders by the name of their object. Each matching collider counts,
// so two of them give nullptr, even when both sit on the same object.
platform::GameObject* BattleMenuButton(const char* name) {
    auto* menu = Data::BattleMenuLogic::Instance();
    if (menu == nullptr)
        return nullptr;
    platform::GameObject* found = nullptr;
    for (auto* collider :
         menu->GetGameObject()->GetComponentsInChildren<platform::ui::UiCollider>(true)) {
        if (collider->GetGameObject()->Name() == name) {
            if (found != nullptr)
                return nullptr;  // a single match only
            found = collider->GetGameObject();
        }
    }
    return found;
}

void AddSkillReadyEffects(std::vector<platform::WeakRef<platform::GameObject>>& effects) {
    auto* game = Data::GameManager::Instance();
    Data::Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    // May stay null when there is no game, hero or person. The effects are still created then,
    // only without a cooldown to follow.
    Data::PersonSkill* skills =
        hero != nullptr && hero->person() != nullptr ? hero->person()->personSkill() : nullptr;
    // The buttons are named "0", "1" and "2", and the same number is the index of the skill shown
    // on them.
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::to_string(i);
        platform::GameObject* button = BattleMenuButton(name.c_str());
        // A button that already carries an effect is skipped, so calling this again does not stack
        // a second one. The existing effect is not added to this call's list either.
        if (button == nullptr ||
            button->GetComponentInChildren<Data::UIShowSkillEffect>(true) != nullptr)
            continue;
        auto prefab = platform::Resources::Load<platform::Prefab>(kSkillReadyEffect);
        if (!prefab)
            continue;
        platform::GameObject* effect = prefab->Instantiate(button);
        effect->GetTransform()->SetLocalScale({1, 1, 1});
        effect->SetActive(true);
        Data::Skill* skill = skills != nullptr ? skills->SkillAt(i) : nullptr;
        if (auto* show = effect->GetComponent<Data::UIShowSkillEffect>())
            show->Init(
                Data::ShowSkillData{{}, {}, skill != nullptr ? skill->CurrentCd() : nullptr});
        effects.emplace_back(effect);
    }
}

void DestroySkillReadyEffects(std::vector<platform::WeakRef<platform::GameObject>>& effects) {
    // Effects that were destroyed in the meantime come back as null and are skipped. Clearing the
    // list afterwards lets the caller fill it again.
    for (auto& effect : effects) {
        if (platform::GameObject* object = effect.Get())
            platform::GameObject::Destroy(object);
    }
    effects.clear();
}

platform::Routine GotoBattle(Data::GameMode tutorial) {
    App::AppSeams& seams = App::AppSeams::Current();
    // The tutorial scene goes first, before the routine waits for anything, so its script does not
    // run on behind the loading screen.
    EndTutorialScene();
    App::MapLoadingMenu* loading = nullptr;
    if (seams.Menus != nullptr) {
        platform::Task<platform::GameObject*> open =
            seams.Menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        platform::GameObject* opened = co_await std::move(open);
        loading = opened != nullptr ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    }
    // The loading screen can be closed during any of the waits below, so it is looked up again
    // through this weak reference before each later use.
    platform::WeakRef<App::MapLoadingMenu> screen(loading);
    if (loading != nullptr)
        loading->InitMenu(true);
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopMusic();
    if (seams.Town != nullptr) {
        // A town that does not exist yet is generated and waited for. One that does is given two
        // seconds before its camera and login state are reverted.
        if (!seams.Town->Exists()) {
            co_await seams.Town->GenerateMainSceneAsync(App::AppManager::TownSceneName);
        } else {
            co_await platform::WaitForSeconds{2.0f};
            seams.Town->RevertCameraToMainCastle();
            seams.Town->RevertFromLogin();
        }
    }
    if (App::MapLoadingMenu* menu = screen.Get())
        menu->OnProgress(0.1f);
    if (seams.Menus != nullptr) {
        co_await seams.Menus->PopMenu(App::MenuGroup::Global, "UpperBar", true);
        co_await seams.Menus->PopMenu(App::MenuGroup::MainMenu, "BottomBar", true);
        co_await seams.Menus->PopMenu(App::MenuGroup::MainMenu, "MainMenu", true);
    }
    // The first tenth of the bar was used up by the town, so the battle's progress from 0 to 1 is
    // mapped onto 0.1 to 1: a value of 0.5 shows as 0.55.
    auto progress = [screen](float s) {
        if (App::MapLoadingMenu* menu = screen.Get())
            menu->OnProgress(0.1f + 0.9f * s);
    };
    App::IGameFlow* flow = seams.GameFlow;
    if (flow == nullptr) {
        Flint::FlintLog::LogError("tutorial: no battle flow to start the main battle");
        co_return;
    }
    // Reported first: the battle's start stops the routines of the battle flow, this one too.
    Data::BattleDriverTargets::Current().ModeFinished(tutorial, true);
    // Only a player known to have finished guide 1999 takes the ordinary start. Without a guide
    // service that cannot be known, and the first-time start is used.
    if (seams.Guides != nullptr && seams.Guides->IsGuideFinished(1999))
        flow->StartGameUlmarch(progress, false);
    else
        flow->StartGameFirstInUlmarch(progress);
}

void HandOverToTown(Data::GameMode tutorial) {
    // Hiding the boss bar is cosmetic, so an exception here is logged and the hand-over goes on.
    try {
        auto* menu = Data::BattleMenuLogic::Instance();
        Data::UIShowKillProgress* panel = menu != nullptr ? menu->ShowKillProgress() : nullptr;
        if (platform::GameObject* holder = panel != nullptr ? panel->BossHolder() : nullptr)
            holder->SetActive(false);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("hide boss hp err:") + e.what());
    }
    App::AppSeams& seams = App::AppSeams::Current();
    // The tutorial battle is quit before GotoBattle is started, because that routine ends by
    // starting a new battle through the same game flow.
    if (seams.GameFlow != nullptr)
        seams.GameFlow->RealQuitGame();
    // The routine belongs to the GameManager and spans many frames. The lines below do not wait
    // for it to finish, so they may not rely on the town or the new battle being ready.
    if (auto* game = Data::GameManager::Instance())
        game->StartCoroutine(GotoBattle(tutorial));
    if (auto* idle = Data::OnHookManager::Instance())
        idle->ReportSwitch = true;
    if (seams.GameFlow != nullptr)
        seams.GameFlow->EndTimeCannotPop();
    App::GameLogManager::SwitchLog(true);
    App::GameLogManager::BeginMission(
        "00", static_cast<std::uint32_t>(Data::UserData::Instance().Floor()->Value()), "main");
}

void AskToSkip(UI::CommonMenuLogic& skipMenu) {
    skipMenu.SetText(Flint::FlintExtensions::TextById(kSkipQuestionText, kSkipQuestion));
}

void RegisterTutorialResources() {
    // A portrait holds its drawing with the default expression ("moren") under it.
    for (const char* portrait : {"draw001", "draw002", "portrait_guide"}) {
        const std::string path = std::string("PrefabsForUI/") + portrait;
        // Registration happens once per path, so calling this again is harmless and a portrait
        // registered elsewhere is kept.
        if (!platform::Resources::IsRegistered(path))
            platform::Resources::RegisterPrefab(path, [](platform::GameObject& root) {
                platform::GameObject::Create("moren",
                                             platform::GameObject::Create("Drawing", &root));
            });
    }
    // This return ends the whole function, so any further resource has to be registered above it
    // or it would be skipped on a second call.
    if (platform::Resources::IsRegistered(kSkillReadyEffect))
        return;
    // The component sits on the prefab's root because AddSkillReadyEffects initialises it there
    // with GetComponent; the same component marks a button as already having an effect.
    platform::Resources::RegisterPrefab(kSkillReadyEffect, [](platform::GameObject& root) {
        platform::GameObject::Create("ReadyEffect", &root);
        root.AddComponent<Data::UIShowSkillEffect>();
    });
}

}  // namespace Orvex::Guide
