/*
 * Runs the battle as one long coroutine, waitForGameStart, which alternates timelines with fights
 * and polls flags that event handlers raise. Clearing a fight goes through the kill-all message:
 * OnKillAllMonster starts the portals' waves or walks the hero to the centre, and OnMoveCompleted
 * plays the following timeline and raises its flag, on which the coroutine goes on. Both handlers
 * read _currentPlayStory to know the stage, so a change to when it is set changes what they do.
 * Begin has to run first. The last story, a skip and a timeline event all end in OnTutorialFinish,
 * which does its work once.
 */
#include "features/progression/guide/FirstLoginTutorial2.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "app/AppSeams.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/HitlessWhenHpLow.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/camera/CameraHelpers.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/idle/OnHookManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "features/progression/guide/TutorialRequests.h"
#include "features/progression/guide/TutorialShared.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/progression/guide/timeline/TimelineSpawns.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "state/tutorial/ChangeUserData.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/CommonMenuLogic.h"

namespace Orvex::Guide {
namespace {

// Keeps the running script weakly in a function-local static, so being registered here does not
// keep the component alive.
platform::WeakRef<FirstLoginTutorial2>& TheTutorial2() {
    static platform::WeakRef<FirstLoginTutorial2> instance;
    return instance;
}

Data::Player* Tutorial2Hero() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

// A missing or destroyed director counts as not playing. The loops that wait for a story's end
// then pass straight on instead of waiting for ever.
bool IsPlaying(const platform::WeakRef<platform::PlayableDirector>& story) {
    const platform::PlayableDirector* director = story.Get();
    return director != nullptr && director->state() == platform::PlayState::Playing;
}

}  // namespace

FirstLoginTutorial2::FirstLoginTutorial2() = default;
FirstLoginTutorial2::~FirstLoginTutorial2() = default;

FirstLoginTutorial2* FirstLoginTutorial2::Instance() {
    return TheTutorial2().Get();
}

UI::CommonMenuLogic* FirstLoginTutorial2::SkipMenu() const {
    return _skipMenu.Get();
}

// Writes only while the scene's `debug` setting is on; it is off by default.
void FirstLoginTutorial2::Log(const std::string& text) const {
    if (debug)
        Flint::FlintLog::Log(text);
}

void FirstLoginTutorial2::LogTimed(const std::string& text) const {
    Log(text + std::to_string(platform::Time::time()));
}

// Puts the preset user data in before it starts the main routine, and keeps the changer in
// _changerData because OnTutorialFinish needs the same object to restore the player's data. The
// kill-all subscription captures a weak reference, so a message that comes after the script is
// gone does nothing.
void FirstLoginTutorial2::Begin() {
    TheTutorial2() = this;
    App::GameLogManager::RigisterUserAccount();
    App::GameLogManager::SwitchLog(false);
    _changerData = std::make_unique<Data::ChangeUserData>();
    _changerData->ChangeData();
    App::AppSeams& seams = App::AppSeams::Current();
    if (seams.Town != nullptr && seams.Town->Exists())
        seams.Town->SetCameraEnabled(false);
    StartCoroutine(waitForGameStart());
    if (auto* idle = Data::OnHookManager::Instance())
        idle->ReportSwitch = false;
    if (seams.GameFlow != nullptr)
        seams.GameFlow->BeginTimeCannotPop();
    platform::WeakRef<FirstLoginTutorial2> self(this);
    _killAll = platform::rx::MessageBroker::Default()
                   .Receive<Data::MessageParamKillAllMonster>()
                   .Subscribe([self](const Data::MessageParamKillAllMonster&) {
                       if (auto* me = self.Get())
                           me->OnKillAllMonster();
                   });
}

// Drops the kill-all and the arrival subscriptions. The instance is cleared only if it is still
// this script: one whose Begin ran later has already taken the place and must stay.
void FirstLoginTutorial2::OnDestroy() {
    _killAll.Dispose();
    RegisterMoveCompleted(false);
    if (TheTutorial2().Get() == this)
        TheTutorial2() = nullptr;
}

// `index` counts from 0 while the stories count from 1, so PlayStory(3) plays Story4. The object
// is switched on before Play, as the scene may hold it inactive. A missing director is passed
// over, and IsPlaying then reports the story as over.
void FirstLoginTutorial2::PlayStory(int index) {
    platform::PlayableDirector* story = Stories[static_cast<std::size_t>(index)].Get();
    if (story == nullptr)
        return;
    story->GetGameObject()->SetActive(true);
    story->Play();
}

void FirstLoginTutorial2::ActivateBattleGroup(bool active) {
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        if (platform::GameObject* root = menus->GroupRoot(App::MenuGroup::Battle))
            root->SetActive(active);
    }
}

// The main line of the battle, polling once a frame at its waits. It plays Story1 and Story4
// itself; Story2, Story3 and Story5 are played by OnMoveCompleted when the hero reaches the
// centre, and this routine only waits for their flags. Skip ends it at whichever wait it has
// reached.
platform::Routine FirstLoginTutorial2::waitForGameStart() {
    auto started = [] {
        const auto* game = Data::GameManager::Instance();
        return game != nullptr && game->isGameStart();
    };
    // A missing GameManager counts as not started, so the routine may begin before the battle
    // exists.
    while (!started())
        co_await platform::NextFrame{};
    LogTimed("Story1 begine,time=");
    PlayStory(0);
    // Stays 1 through the whole first fight, until Story2 begins; OnKillAllMonster and
    // OnMoveCompleted choose their first-fight branches by it.
    _currentPlayStory = 1;
    co_await platform::WaitForSeconds{kStory1Lead};

    // Runs beside this routine so that its own delay does not hold up the story: the skip menu is
    // asked for 3.5 + 6 = 9.5 seconds after Story1 starts.
    StartCoroutine(PopSkipMenu());
    if (App::ITownScene* town = App::AppSeams::Current().Town)
        town->SetTeachMode(true);
    LogTutorialGuide(kTutorialStep1);
    while (IsPlaying(Stories[0]))
        co_await platform::NextFrame{};

    LogTutorialGuide(kTutorialStep2);
    LogTimed("Story1 Finish,time=");
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<platform::GameObject*> open =
            menus->PopMenu(App::MenuGroup::Battle, "BattleMenu", true);
        // Awaited so that the menu has been opened before Instance() is asked for it and faded in.
        co_await std::move(open);
    }
    if (auto* menu = Data::BattleMenuLogic::Instance())
        menu->FadeIn();
    ActivateBattleGroup(true);
    if (Data::Player* hero = Tutorial2Hero()) {
        hero->StartRun();
        if (Data::Person* person = hero->person()) {
            auto* guard = hero->GetGameObject()->AddComponent<Data::HitlessWhenHpLow>();
            const float maxHp = person->PersonAttr() != nullptr ? person->PersonAttr()->MaxHp : 0;
            // Half the maximum HP with the fraction cut off: 1001 gives 500. A hero without
            // attributes gets 0. OnTutorialFinish takes the component off again.
            guard->HitlessHp = static_cast<std::int32_t>(std::trunc(0.5f * maxHp));
        }
    }
    SwitchCameraToBattle();
    if (platform::PlayableDirector* guide = SkillGuideStroy.Get()) {
        guide->GetGameObject()->SetActive(true);
        guide->Play();
    }

    // Lasts through the first fight and the portals' waves. OnMoveCompleted plays the timeline
    // before it raises the flag, so the loop for Story2's end below does not find it still
    // unstarted.
    while (!_story2Started)
        co_await platform::NextFrame{};
    SwitchCameraToStory();
    _currentPlayStory = 2;
    LogTimed("Story2 begine,time=");
    while (IsPlaying(Stories[1]))
        co_await platform::NextFrame{};

    LogTimed("Story2 finish,time=");
    SwitchCameraToBattle();
    LogTutorialGuide(kTutorialStep3);
    ActivateBattleGroup(true);
    // Answers the GotoLock(true) that OnMoveCompleted made when the hero arrived; the same pair
    // encloses Story3.
    if (Data::Player* hero = Tutorial2Hero())
        hero->GotoLock(false);

    while (!_story3Started)
        co_await platform::NextFrame{};
    SwitchCameraToStory();
    _currentPlayStory = 3;
    LogTimed("Story3 begine,time=");
    while (IsPlaying(Stories[2]))
        co_await platform::NextFrame{};

    LogTimed("Story3 finish,time=");
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlayMusic(Flint::AudioManager::MusicType::BattleBoss);
    SwitchCameraToBattle();
    ActivateBattleGroup(true);
    if (Data::Player* hero = Tutorial2Hero())
        hero->GotoLock(false);
    // Story4 comes by time alone, 15 seconds into the fight. _currentPlayStory is 3 until then, a
    // value for which OnMoveCompleted has no case, so an arrival at the centre starts no story.
    co_await platform::WaitForSeconds{kStory4Delay};

    SwitchCameraToStory();
    PlayStory(3);
    _currentPlayStory = 4;
    LogTimed("Story4 begine,time=");
    auto monstersLeft = [] {
        auto* monsters = Data::MonsterManager::Instance();
        return monsters != nullptr && !monsters->CurrentMonsters().empty();
    };
    // Two waits in turn: first for the last monster, then for the timeline. A fight that outlasts
    // Story4 holds the routine here, and so does a Story4 that outlasts the fight. Without a
    // MonsterManager no monsters count as left.
    while (monstersLeft())
        co_await platform::NextFrame{};
    while (IsPlaying(Stories[3]))
        co_await platform::NextFrame{};

    LogTimed("Story4 end,time=");
    SwitchCameraToBattle();
    // _currentPlayStory is 4 here, so the arrival plays Story5 and raises the flag awaited below.
    MoveToCenter(true);
    for (const auto& portal : portals) {
        if (SpawnPortaInfo* info = portal.Get())
            info->DestroyPortal();
    }
    LogTutorialGuide(kTutorialStep4);

    while (!_story5Started)
        co_await platform::NextFrame{};
    _currentPlayStory = 5;
    ActivateBattleGroup(false);
    LogTimed("Story5 begine,time=");
    while (IsPlaying(Stories[4]))
        co_await platform::NextFrame{};

    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopMusic();
    OnTutorialFinish();
}

// Opens the skip menu after its delay and ties its OK button to Skip. If the menus, the menu
// object or its logic are missing, it ends quietly and the battle runs on without a skip button.
// _skipMenu is kept so that OnTutorialFinish can close the menu.
platform::Routine FirstLoginTutorial2::PopSkipMenu() {
    co_await platform::WaitForSeconds{kSkipMenuDelay};
    App::IAppMenus* menus = App::AppSeams::Current().Menus;
    if (menus == nullptr)
        co_return;
    platform::Task<platform::GameObject*> open =
        menus->PopMenu(App::MenuGroup::Base, "SkipMenu", true);
    platform::GameObject* opened = co_await std::move(open);
    auto* menu = opened != nullptr ? opened->GetComponent<UI::CommonMenuLogic>() : nullptr;
    if (menu == nullptr)
        co_return;
    platform::WeakRef<FirstLoginTutorial2> self(this);
    AskToSkip(*menu);
    menu->OnOKClicked = [self] {
        if (auto* me = self.Get())
            me->Skip();
    };
    _skipMenu = menu;
}

// Decides what a cleared field means. In stage 1 with neither portal started, the opening monsters
// are dead and both portals get their waves. Once both have started, the clearing belongs to a
// wave and the hero is sent to the centre, where the arrival starts the next story. With just one
// portal started nothing happens.
void FirstLoginTutorial2::OnKillAllMonster() {
    SpawnWaveMonsterInfo* first = port1.Get();
    SpawnWaveMonsterInfo* second = port2.Get();
    const bool started1 = first != nullptr && first->HasStarted();
    const bool started2 = second != nullptr && second->HasStarted();
    Log("OnKillAllMonster: port1.HasStoped=" + std::string(started1 ? "True" : "False") +
        ",port2.HasStoped=" + (started2 ? "True" : "False") +
        ",_currentPlayStory=" + std::to_string(_currentPlayStory));
    if (_currentPlayStory == 1 && !started1 && !started2) {
        if (first != nullptr)
            first->StartSpawnManual(2);
        if (second != nullptr)
            second->StartSpawnManual(2);
        // Without the arrival hook: this walk must not start Story2 while the waves just ordered
        // are still to be fought.
        MoveToCenter(false);
    } else if (started1 && started2) {
        MoveToCenter(true);
        if (_currentPlayStory == 4) {
            for (const auto& portal : portals) {
                if (SpawnPortaInfo* info = portal.Get())
                    info->DestroyPortal();
            }
        }
    }
}

// Keeps at most one arrival subscription: the old one is removed first, whether `on` is true or
// false, and _moveHook 0 stands for none. Calling it twice with true therefore does not make
// OnMoveCompleted run twice for one arrival.
void FirstLoginTutorial2::RegisterMoveCompleted(bool on) {
    Data::Player* hero = Tutorial2Hero();
    Data::AutoMoveHero* mover = hero != nullptr ? hero->AutoMove() : nullptr;
    if (mover != nullptr && _moveHook != 0)
        mover->OnMoveCompleted.Unsubscribe(_moveHook);
    _moveHook = 0;
    if (!on || mover == nullptr)
        return;
    platform::WeakRef<FirstLoginTutorial2> self(this);
    _moveHook = mover->OnMoveCompleted.Subscribe([self] {
        if (auto* me = self.Get())
            me->OnMoveCompleted();
    });
}

// Walks the hero to PlayerProtectPoint. The animator flags and the person's state are set by hand
// before the mover gets its target. With `withMoveComplete` the arrival is also reported to
// OnMoveCompleted; without it a hook from an earlier call is left as it is.
void FirstLoginTutorial2::MoveToCenter(bool withMoveComplete) {
    Log("kill all monster, move to center,_currentPlayStory=" + std::to_string(_currentPlayStory));
    Data::Player* hero = Tutorial2Hero();
    platform::GameObject* centre = PlayerProtectPoint.Get();
    if (hero == nullptr || centre == nullptr)
        return;
    if (Data::Person* person = hero->person()) {
        if (auto* anim = person->PlayerAnim) {
            anim->SetBool("IsRun", true);
            anim->SetBool("IsAttack", false);
        }
        person->SetState(Data::Person::PersonState::Moveing);
    }
    if (Data::AutoMoveHero* mover = hero->AutoMove())
        mover->SetTarget(centre->GetTransform(), 0.5f, {});
    if (withMoveComplete)
        RegisterMoveCompleted(true);
}

// Starts the story that follows the current stage, one higher than _currentPlayStory: stage 1
// plays index 1 (Story2), 2 plays Story3 and 4 plays Story5. It leaves _currentPlayStory to
// waitForGameStart, which sets it on seeing the flag.
void FirstLoginTutorial2::OnMoveCompleted() {
    Data::Player* hero = Tutorial2Hero();
    Data::AutoMoveHero* mover = hero != nullptr ? hero->AutoMove() : nullptr;
    platform::GameObject* centre = PlayerProtectPoint.Get();
    // An arrival at some other target is ignored and the hook stays on for the right one.
    if (mover == nullptr || centre == nullptr || mover->target() != centre->GetTransform())
        return;
    // One arrival starts one story, so the hook goes before anything is played.
    RegisterMoveCompleted(false);
    hero->GotoLock(true);
    switch (_currentPlayStory) {
        case 1:
            PlayStory(1);
            _story2Started = true;
            break;
        case 2:
            PlayStory(2);
            _story3Started = true;
            break;
        case 4:
            PlayStory(4);
            _story5Started = true;
            // For Story5 the camera is switched here; for Story2 and Story3 waitForGameStart does
            // it after seeing the flag.
            SwitchCameraToStory();
            break;
        default:
            break;
    }
}

// Stops the follow view by disabling its component. Before the first SwitchCameraToBattle there is
// none, and nothing happens.
void FirstLoginTutorial2::SwitchCameraToStory() {
    if (auto* follow = _cameraFollow.Get())
        follow->SetEnabled(false);
}

// Adds the follow component on first use and reuses it afterwards. Init runs at each switch, so
// the view takes up the hero who is controlled now.
void FirstLoginTutorial2::SwitchCameraToBattle() {
    platform::GameObject* camera = UseCamera.Get();
    Data::Player* hero = Tutorial2Hero();
    if (camera == nullptr)
        return;
    if (!_cameraFollow)
        _cameraFollow = camera->AddComponent<Data::PlayerCameraSimpleFollow>();
    if (hero != nullptr)
        _cameraFollow->Init(hero->GetTransform(), {kFollowX, kFollowY, kFollowZ});
    _cameraFollow->SetEnabled(true);
}

void FirstLoginTutorial2::OnGuideSkillFinish() {
    Flint::FlintLog::Log("OnGuideSkillFinish");
    AddSkillReadyEffects(_uiSkillEffect);
}

// Starts a separate ShowBossHit for each living monster. Those routines change no HP before their
// first wait, so no monster dies from them while this loop walks the list.
void FirstLoginTutorial2::SupportUseSkill() {
    Log("SupportUseSkill");
    ActivateBattleGroup(true);
    auto* monsters = Data::MonsterManager::Instance();
    if (monsters == nullptr)
        return;
    for (Data::Monster* monster : monsters->CurrentMonsters()) {
        Data::Person* person = monster != nullptr ? monster->person() : nullptr;
        if (person != nullptr && !person->isDie())
            StartCoroutine(ShowBossHit(-12.0f, person));
    }
}

// Spreads a kill over four equal hits, at 0.3, 1.2, 2.1 and 3.0 seconds, and then calls Death
// itself. The monster is held weakly and looked up again after each wait, as it may vanish between
// hits.
platform::Routine FirstLoginTutorial2::ShowBossHit(float bossFinalHp,
                                                   platform::WeakRef<Data::Person> monster) {
    if (!monster)
        co_return;
    // The total to take, fixed before the first wait. With 988 HP and a final value of -12 it is
    // 1000, so each hit takes 250: 738, 488, 238, -12.
    const float h = monster->ReactiveHp.Value() - bossFinalHp;
    co_await platform::WaitForSeconds{0.3f};
    for (int hit = 0; hit < 4; ++hit) {
        Data::Person* target = monster.Get();
        if (target == nullptr)
            co_return;
        const float d = 0.25f * h;
        target->SetHP(target->ReactiveHp.Value() - d);
        Data::Player* hero = Tutorial2Hero();
        platform::rx::MessageBroker::Default().Publish(
            Data::PersonAttackArgs(hero != nullptr ? hero->person() : nullptr, target, d,
                                   Data::DamageType::SkillCritical, true, 0));
        if (hit < 3)
            co_await platform::WaitForSeconds{0.9f};
    }
    Data::Person* target = monster.Get();
    if (target == nullptr)
        co_return;
    Data::Player* hero = Tutorial2Hero();
    target->Death(hero != nullptr ? hero->person() : nullptr,
                  Data::Person::DeathReason::TeacherMap);
    // Asks for the HP display of the dead target to be hidden.
    Data::MessageParamShowPersonHpUpHead hide;
    hide.target = target;
    hide.isShow = false;
    hide.hpType = Data::MessageParamShowPersonHpUpHead::HpType::Elite;
    platform::rx::MessageBroker::Default().Publish(hide);
}

// The single end of the tutorial, reached from the last story, from Skip or from a timeline event.
// _hasFinished lets the first call through and turns later ones away, so the hand-over and the
// finish report are not repeated.
void FirstLoginTutorial2::OnTutorialFinish() {
    if (_hasFinished)
        return;
    _hasFinished = true;
    App::AppSeams& seams = App::AppSeams::Current();
    if (seams.Town != nullptr && seams.Town->Exists()) {
        seams.Town->SetCameraEnabled(true);
        seams.Town->SetTeachMode(false);
    }
    Data::Player* hero = Tutorial2Hero();
    if (hero != nullptr) {
        if (auto* guard = hero->GetGameObject()->GetComponent<Data::HitlessWhenHpLow>())
            platform::Component::Destroy(guard);
    }
    Log("OnTutorialFinish");
    DestroySkillReadyEffects(_uiSkillEffect);
    // The player's own data goes back in before the hand-over to the town.
    if (_changerData)
        _changerData->RestoreUserdata();
    HandOverToTown(Data::GameMode::Tutorial2);
    FinishTutorial();
    if (auto* ui = UI::UIManager::BaseInstance())
        ui->OnTimelineDialogMenuDisable();
    if (UI::CommonMenuLogic* menu = _skipMenu.Get()) {
        if (seams.Menus != nullptr)
            seams.Menus->CloseMenu(menu->GetGameObject());
    }
}

// The coroutines stop first. If waitForGameStart still ran, it would take the stopped timeline for
// a finished one and go on to its next stage.
void FirstLoginTutorial2::Skip() {
    StopAllCoroutines();
    LogTutorialGuide(kTutorialSkipped);
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopMusic();
    StopTimeLine();
    OnTutorialFinish();
}

// Stops the timeline of the current stage: stage 1 is index 0, and 5 or more is index 4. Stage 0
// means that no story has begun.
void FirstLoginTutorial2::StopTimeLine() {
    if (_currentPlayStory <= 0)
        return;
    const int index = _currentPlayStory >= 5 ? 4 : _currentPlayStory - 1;
    if (platform::PlayableDirector* story = Stories[static_cast<std::size_t>(index)].Get())
        story->Stop();
}

// The names are what callers look the operations up by, so renaming a method must leave its string
// alone. The table starts from the base class's operations and is built once, on the first call.
const platform::OperationTable* FirstLoginTutorial2::Operations() const {
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("OnGuideSkillFinish", &FirstLoginTutorial2::OnGuideSkillFinish)
            .Add("SupportUseSkill", &FirstLoginTutorial2::SupportUseSkill)
            .Add("OnTutorialFinish", &FirstLoginTutorial2::OnTutorialFinish)
            .Add("Skip", &FirstLoginTutorial2::Skip)
            .Add("SwitchCameraToStory", &FirstLoginTutorial2::SwitchCameraToStory)
            .Add("SwitchCameraToBattle", &FirstLoginTutorial2::SwitchCameraToBattle);
    return &table;
}

// Builds the script from the scene's settings. The keys are the names in the scene data, and each
// required one that is absent is reported through Fail under its own key.
void RegisterFirstLoginTutorial2Kind() {
    TimelineSceneKinds::Register("FirstLoginTutorial2", [](platform::GameObject& object,
                                                           SceneReader& settings) {
        auto* script = object.AddComponent<FirstLoginTutorial2>();
        static constexpr std::array<const char*, 5> kStories{"Story1", "Story2", "Story3", "Story4",
                                                             "Story5"};
        for (std::size_t i = 0; i < kStories.size(); ++i) {
            script->Stories[i] = settings.Director(kStories[i]);
            if (!script->Stories[i])
                settings.Fail(kStories[i], "missing");
        }
        script->SkillGuideStroy = settings.Director("SkillGuideStroy");
        if (!script->SkillGuideStroy)
            settings.Fail("SkillGuideStroy", "missing");
        const auto port = [&settings](const char* key) {
            platform::GameObject* holder = settings.Object(key);
            auto* info = holder != nullptr ? holder->GetComponent<SpawnWaveMonsterInfo>() : nullptr;
            if (info == nullptr)
                settings.Fail(key, "missing or without a wave spawner");
            return info;
        };
        script->port1 = port("port1");
        script->port2 = port("port2");
        for (platform::GameObject* holder : settings.Objects("portals")) {
            auto* info = holder->GetComponent<SpawnPortaInfo>();
            if (info == nullptr)
                settings.Fail("portals", "\"" + holder->Name() + "\" has no portal");
            // An entry without a portal component would be stored as an empty reference; the loops
            // over `portals` pass over those.
            script->portals.emplace_back(info);
        }
        script->PlayerProtectPoint = settings.Object("PlayerProtectPoint");
        if (!script->PlayerProtectPoint)
            settings.Fail("PlayerProtectPoint", "missing");
        script->UseCamera = settings.Object("UseCamera");
        if (!script->UseCamera)
            settings.Fail("UseCamera", "missing");
        script->debug = settings.Bool("debug", false);
        return script;
    });
}

}  // namespace Orvex::Guide
