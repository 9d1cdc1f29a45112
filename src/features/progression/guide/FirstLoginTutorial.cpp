/*
 * Runs the scripted first battle. Begin changes the user data and starts a routine that waits for
 * the battle and plays the main timeline; the methods listed in Operations can then be called by
 * name to freeze the boss, show its hits, spawn small monsters and guide the player to the
 * artifact button. After the guided clicks the closing timeline plays, and OnTutorialFinish
 * restores the data and hands over to the town. Skip reaches the same end early. StartBattleGuide
 * fills the shared state of a guided click and OnGuideBtnClicked clears it, so each guide must end
 * there before the next begins.
 */
#include "features/progression/guide/FirstLoginTutorial.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Configs/BossFightConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/idle/OnHookManager.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "features/progression/guide/GuideMaskWidget.h"
#include "features/progression/guide/TutorialRequests.h"
#include "features/progression/guide/TutorialShared.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "state/tutorial/ChangeUserData.h"
#include "ui/popups/CommonMenuLogic.h"

namespace Orvex::Guide {
namespace {

using platform::GameObject;
using platform::ui::UiCollider;

constexpr const char* kBossMadEffect = "Client/Characters/skilleffect_3000_1";
constexpr const char* kSmallMonsterEffect = "Client/Characters/skilleffect_3000_2";
// The finger's panel: over the battle menus, under the stories (800) and the guide overlay (900).
constexpr int kFingerDepth = 790;

// The one current tutorial, set by Begin. The reference is weak and does not keep the script
// alive, so users have to check it for null.
platform::WeakRef<FirstLoginTutorial>& TheFirstTutorial() {
    static platform::WeakRef<FirstLoginTutorial> instance;
    return instance;
}

// The widget a finger on the button follows: its own, or for a button made of its pictures (the
// battle menu's skill buttons) the first of them; without one the finger stayed at the screen's
// centre.
platform::ui::UiWidget* ButtonWidget(GameObject& button) {
    if (auto* own = button.GetComponent<platform::ui::UiWidget>())
        return own;
    return button.GetComponentInChildren<platform::ui::UiWidget>();
}

// Looked up at each use and not stored, as the game manager or its controlled player may be
// missing; null stands for both cases.
Data::Player* FirstTutorialHero() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

Data::Person* FirstTutorialHeroPerson() {
    Data::Player* hero = FirstTutorialHero();
    return hero != nullptr ? hero->person() : nullptr;
}

// The automatic click belongs to the app manager (the main runner where there is none): it is
// stopped by the click, not by the end of the guiding routine.
platform::RoutineHost& AutoClickHost() {
    // Starting and stopping the automatic click both go through this function, so that the stop
    // reaches the runner that holds the routine.
    if (auto* app = App::AppManager::Instance())
        return *app;
    return platform::RoutineRunner::Main();
}

// The lock is published as a message, so no battle menu is needed here. waitForGameStart locks the
// button before the first story and BeginArtifactGuide unlocks it for the guided clicks.
void LockArtifactButton(bool locked) {
    Data::MessageParamLockSkill lock;
    lock.index = 3;
    lock.lockState = locked;
    platform::rx::MessageBroker::Default().Publish(lock);
}

// Stops the monster where it stands: no attacks, no moves, no hurt, no skills of its own.
void FreezeBoss(Data::Monster& boss, const std::string& animation) {
    // Each part of the monster is optional and checked by itself, so a boss without, say, a mover
    // is still frozen in all the rest.
    if (Data::Person* person = boss.person()) {
        person->ActiveAttack(false);
        person->ActiveMove(false);
        person->AddHitLess(1);
    }
    if (auto* attack = boss.PesonAtk())
        attack->SetEnabled(false);
    if (auto* mover = boss.AutoMove())
        mover->SetEnabled(false);
    // An empty name leaves the current animation alone; this is the case when SupportUseSkill gets
    // no HitBossInfo.
    if (platform::Animator* anim = boss.PlayAnim(); anim != nullptr && !animation.empty())
        anim->Play(animation);
    boss.SetEnabled(false);
    if (auto* skills = boss.GetComponent<Data::AutoUseSkill>())
        skills->CanUse = false;
}

}  // namespace

FirstLoginTutorial::FirstLoginTutorial() = default;
FirstLoginTutorial::~FirstLoginTutorial() = default;

FirstLoginTutorial* FirstLoginTutorial::Instance() {
    return TheFirstTutorial().Get();
}

// Null until TakeBossDragon has succeeded, so callers must check it.
Data::Monster* FirstLoginTutorial::BossDragon() const {
    return _bossDragon.Get();
}

// Entries whose effect is gone are not counted, so the result can be lower than the size of the
// list.
std::size_t FirstLoginTutorial::SkillEffectCount() const {
    std::size_t count = 0;
    for (const auto& effect : _uiSkillEffect)
        count += effect ? 1 : 0;
    return count;
}

// Starts the tutorial; to be called once per script. The user data is changed before the waiting
// routine starts, because later steps read from it, such as the level that picks the boss row.
// _changerData is kept in a member since OnTutorialFinish needs the same object to restore the
// data.
void FirstLoginTutorial::Begin() {
    TheFirstTutorial() = this;
    App::GameLogManager::RigisterUserAccount();
    App::GameLogManager::SwitchLog(false);
    _changerData = std::make_unique<Data::ChangeUserData>();
    _changerData->ChangeDataOld();
    StartCoroutine(waitForGameStart());
    if (auto* idle = Data::OnHookManager::Instance())
        idle->ReportSwitch = false;
    if (App::IGameFlow* flow = App::AppSeams::Current().GameFlow)
        flow->BeginTimeCannotPop();
}

void FirstLoginTutorial::OnDestroy() {
    // Zero stands for "no subscription". The listener belongs to the button, which can outlive
    // this script, so the subscription has to be taken back here.
    if (UiCollider* button = _guidedBtn.Get(); button != nullptr && _guidedTap != 0)
        platform::ui::UiEventListener::Get(button->GetGameObject())
            ->onClick.Unsubscribe(_guidedTap);
    _guidedTap = 0;
    // The automatic click runs on another host and would not end with this object, so it is
    // stopped by hand.
    if (_cor)
        AutoClickHost().StopCoroutine(_cor);
    // Cleared only if it still points here: a newer tutorial that has called Begin in the meantime
    // keeps its entry.
    if (TheFirstTutorial().Get() == this)
        TheFirstTutorial() = nullptr;
}

// Makes the dragon on the first successful call and returns the same one afterwards. Without a
// monster manager, a mark or a config row it returns null and stores nothing, so a later call
// tries again.
Data::Monster* FirstLoginTutorial::TakeBossDragon() {
    if (Data::Monster* boss = _bossDragon.Get())
        return boss;
    auto* monsters = Data::MonsterManager::Instance();
    GameObject* mark = BossDragonMark.Get();
    if (monsters == nullptr || mark == nullptr)
        return nullptr;
    try {
        const auto table = Config::BossFightConfigTable::Instance();
        // The row depends on the player's level at this moment, which is the level of the changed
        // user data while the tutorial runs.
        const auto& row =
            table->GetBossConfigByDifficulty(table->GetBossConfigById(BOSS_FIGHT_ID),
                                             Data::UserData::Instance().Level()->Value(), 0);
        const auto& props =
            Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(row.bossid());
        Data::Monster* boss = monsters->TakeMonster(props);
        if (boss == nullptr)
            return nullptr;
        // Placed 0.1 above the mark: a mark at height 2 puts the dragon at 2.1.
        boss->GetTransform()->SetPosition(mark->GetTransform()->Position() +
                                          platform::Vector3{0, 0.1f, 0});
        boss->GetTransform()->SetRotation(mark->GetTransform()->Rotation());
        _bossDragon = boss;
        return boss;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tutorial dragon: ") + e.what());
        return nullptr;
    }
}

platform::Routine FirstLoginTutorial::waitForGameStart() {
    // Both the started game and the battle menu are needed, as the steps below use the menu.
    // Everything is looked up again in each frame because neither may exist at first.
    auto ready = [] {
        const auto* game = Data::GameManager::Instance();
        return game != nullptr && game->isGameStart() &&
               Data::BattleMenuLogic::Instance() != nullptr;
    };
    while (!ready())
        co_await platform::NextFrame{};
    App::IAppMenus* menus = App::AppSeams::Current().Menus;
    if (App::AppManager::IsJapanese() && menus != nullptr) {
        // The routine waits until the menu has been opened, not until the player answers it; the
        // story starts behind it.
        platform::Task<GameObject*> open = menus->PopMenu(App::MenuGroup::Base, "SkipMenu", true);
        GameObject* opened = co_await std::move(open);
        if (auto* menu =
                opened != nullptr ? opened->GetComponent<UI::CommonMenuLogic>() : nullptr) {
            // The menu may outlive this script, so its handler holds a weak reference and does
            // nothing once the script is gone.
            platform::WeakRef<FirstLoginTutorial> self(this);
            AskToSkip(*menu);
            menu->OnOKClicked = [self] {
                if (auto* me = self.Get())
                    me->Skip();
            };
            // Kept so that OnTutorialFinish can close the menu when the player never used it.
            _skipMenu = menu;
        }
    }
    if (auto* menu = Data::BattleMenuLogic::Instance())
        menu->HidePlayerHp(true);
    if (Data::Person* hero = FirstTutorialHeroPerson())
        hero->AddHitLess(8);
    co_await platform::WaitForSeconds{0.1f};
    LockArtifactButton(true);
    // Looked up anew, since the menu found before the wait may have been destroyed during it.
    if (auto* menu = Data::BattleMenuLogic::Instance()) {
        if (platform::Animator* anim = menu->HudAnimator()) {
            anim->SetEnabled(true);
            anim->Play("outState");
        }
    }
    if (platform::PlayableDirector* story = MainSequencer.Get()) {
        // The object is activated before Play, since the timeline may be inactive in the scene.
        // _currentStory then tells SkilTimeLine which timeline to stop.
        story->GetGameObject()->SetActive(true);
        story->Play();
        _currentStory = story;
    }
}

void FirstLoginTutorial::Dialog1End() {
    Flint::FlintLog::Log("Dialog1End");
}

void FirstLoginTutorial::OnGuideSkillFinish() {
    Flint::FlintLog::Log("OnGuideSkillFinish");
    // The effects are collected in _uiSkillEffect, through which BeginArtifactGuide or Skip
    // destroys them later.
    AddSkillReadyEffects(_uiSkillEffect);
}

// Reads the animation and the HP to end with from the HitBossInfo on `hitInfo`. SetBossHp is what
// the boss has left after the hits, not the damage. Without that component the animation is empty
// and the value 0, so the hits take all of the boss's HP.
void FirstLoginTutorial::SupportUseSkill(GameObject* hitInfo) {
    const HitBossInfo* hit = hitInfo != nullptr ? hitInfo->GetComponent<HitBossInfo>() : nullptr;
    const std::string animation = hit != nullptr ? hit->BossPlayAnim : std::string();
    const std::int32_t bossHp = hit != nullptr ? hit->SetBossHp : 0;
    Flint::FlintLog::Log("SupportUseSkill:" + animation + "," + std::to_string(bossHp));
    auto* monsters = Data::MonsterManager::Instance();
    Data::Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr;
    if (boss == nullptr)
        return;
    // Frozen before the hits start, so that the boss neither moves nor attacks while its HP goes
    // down.
    FreezeBoss(*boss, animation);
    StartCoroutine(ShowBossHit(static_cast<float>(bossHp)));
}

platform::Routine FirstLoginTutorial::ShowBossHit(float bossFinalHp) {
    auto* monsters = Data::MonsterManager::Instance();
    Data::Monster* monster = monsters != nullptr ? monsters->Boss() : nullptr;
    platform::WeakRef<Data::Person> boss(monster != nullptr ? monster->person() : nullptr);
    if (!boss)
        co_return;
    // Taken once, before the first hit; computed anew in the loop, the shares would apply to an
    // ever smaller rest.
    const float total = boss->ReactiveHp.Value() - bossFinalHp;
    co_await platform::WaitForSeconds{0.4f};
    static constexpr float kShares[3] = {0.2f, 0.3f, 0.5f};
    for (int hit = 0; hit < 3; ++hit) {
        // Checked again in each round because the boss may be destroyed during a wait.
        Data::Person* target = boss.Get();
        if (target == nullptr)
            co_return;
        // Each share is cut to a whole number, so the end can lie slightly above the target: from
        // 1000 to 101 the hits take 179, 269 and 449 and leave 103.
        target->SetHP(target->ReactiveHp.Value() - std::trunc(total * kShares[hit]));
        // The number sent with the hit comes from kShownHits and is independent of the HP taken
        // above; changing one does not change the other. The table needs an entry for each of the
        // three hits.
        platform::rx::MessageBroker::Default().Publish(
            Data::PersonAttackArgs(FirstTutorialHeroPerson(), target, kShownHits[hit],
                                   Data::DamageType::SkillCritical, true, 0));
        if (hit < 2)
            co_await platform::WaitForSeconds{0.8f};
    }
}

void FirstLoginTutorial::BossSpawnMonsters() {
    Flint::FlintLog::Log("BossSpawnMonsters:");
    StartCoroutine(BossMad());
}

// Plays the boss's effect, then puts one small monster on each spawn point. The effect needs a
// boss, the spawning does not.
platform::Routine FirstLoginTutorial::BossMad() {
    co_await platform::WaitForSeconds{0.5f};
    auto* monsters = Data::MonsterManager::Instance();
    if (monsters == nullptr)
        co_return;
    if (Data::Monster* boss = monsters->Boss())
        Data::BattleServices::PlayEffectAtPos(kBossMadEffect, boss->GetTransform(), 2, 1, true);
    // Declared outside the try block because the loop below uses them. A failed lookup ends the
    // routine there, so neither is null further down.
    const Config::BossFightConfigTable::Difficulty* row = nullptr;
    const Config::OneMonsterProperty* props = nullptr;
    try {
        const auto table = Config::BossFightConfigTable::Instance();
        row = &table->GetBossConfigByDifficulty(table->GetBossConfigById(SMALL_MONSTER_ID),
                                                Data::UserData::Instance().Level()->Value(), 0);
        props = &Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(row->bossid());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tutorial small monsters: ") + e.what());
        co_return;
    }
    const auto extra = Config::BossFightConfigTable::GetBossExtraSkill(*row);
    // The group follows the index of the point and not the number of monsters made: if the second
    // of three points is missing, the others still get groups 1 and 3.
    for (std::size_t i = 0; i < SpawnPosForSmallMonsters.size(); ++i) {
        GameObject* point = SpawnPosForSmallMonsters[i].Get();
        if (point == nullptr)
            continue;
        Data::Monster* monster = monsters->TakeMonster(*props);
        if (monster == nullptr)
            continue;
        platform::Transform* at = point->GetTransform();
        monster->GetTransform()->SetPosition(at->Position() + platform::Vector3{0, 0.1f, 0});
        monster->GetTransform()->SetRotation(at->Rotation());
        monster->GetGameObject()->SetName(platform::SafeFormat("{0}", props->name()));
        monster->SetGroupId(static_cast<int>(i) + 1);
        monster->moveRule = Data::Monster::MoveRule::near;
        monster->type = Data::Monster::MonsterType::normal;
        // Group, move rule and type are set before this call, and AwakeMonster comes after it, so
        // that no half-prepared monster wakes. If the preparation fails, this one is neither woken
        // nor given an effect, and the loop goes on with the next point.
        if (!monsters->MonsterInitData(*monster, *props, &extra, row->bosslv(), row->bossrank(),
                                       nullptr, 1, 1, 1))
            continue;
        monster->AwakeMonster();
        Data::BattleServices::PlayEffectAtPos(kSmallMonsterEffect, at, 2, 1, true);
    }
}

void FirstLoginTutorial::BeginArtifactGuide() {
    Flint::FlintLog::Log("BeginArtifactGuide:");
    // Unlocked before the guide starts, because the guided clicks go to this very button.
    LockArtifactButton(false);
    DestroySkillReadyEffects(_uiSkillEffect);
    StartCoroutine(ArtifactGuide());
}

// Guides the same button kArtifactClicks times, each round starting only when the one before is
// over. A round that finds no button returns at once, so the story goes on to BeginStory5 in
// either case.
platform::Routine FirstLoginTutorial::ArtifactGuide() {
    for (int i = 0; i < kArtifactClicks; ++i)
        co_await StartBattleGuide(kGuideDelay, kArtifactButton, kAutoClickTime, kGuideFinger, true);
    BeginStory5();
}

// Points the finger at one button of the battle menu and returns once it has been clicked by the
// player or by the timer. The strings are taken by value because the routine is suspended and
// resumes after the caller's temporaries may be gone.
platform::Routine FirstLoginTutorial::StartBattleGuide(float delayTime, std::string btnName,
                                                       float autoClickTime,
                                                       std::string effectPrefab,
                                                       bool onlyGuideBtnCanClick) {
    if (delayTime > 0)
        co_await platform::WaitForSeconds{delayTime};
    auto* menu = Data::BattleMenuLogic::Instance();
    // `true` includes inactive objects, so a button that is hidden at the moment is found as well.
    const std::vector<UiCollider*> colliders =
        menu != nullptr ? menu->GetGameObject()->GetComponentsInChildren<UiCollider>(true)
                        : std::vector<UiCollider*>{};
    UiCollider* guided = nullptr;
    bool single = true;
    for (UiCollider* collider : colliders) {
        if (collider->GetGameObject()->Name() != btnName)
            continue;
        // True only for the first match. A second button of the same name makes it false, and
        // `guided` being set keeps it false for any further one; an ambiguous name is refused like
        // an unknown one.
        single = guided == nullptr;
        guided = collider;
    }
    // Also covers a missing menu: the list is then empty and `guided` null. Below this point
    // `menu` is therefore not null.
    if (guided == nullptr || !single) {
        Flint::FlintLog::LogError("no btn  named:" + btnName);
        co_return;
    }
    // Stored before the listener and the timer are set up, since OnGuideBtnClicked and autoClick
    // both work on this member.
    _guidedBtn = guided;
    _btnDisenabled.clear();
    for (UiCollider* collider : colliders) {
        GameObject* object = collider->GetGameObject();
        if (collider == guided) {
            platform::WeakRef<FirstLoginTutorial> self(this);
            _guidedTap =
                platform::ui::UiEventListener::Get(object)->onClick.Subscribe([self](GameObject*) {
                    if (auto* me = self.Get())
                        me->OnGuideBtnClicked();
                });
            // With a time of 0 or less there is no automatic click, and the guide waits for the
            // player without limit.
            if (autoClickTime > 0)
                _cor = AutoClickHost().StartCoroutine(autoClick(autoClickTime));
            if (!effectPrefab.empty()) {
                if (auto prefab = platform::Resources::Load<platform::Prefab>(effectPrefab)) {
                    GameObject* effect = prefab->Instantiate();
                    // Attached to the menu's parent, which makes the finger a sibling of the menu
                    // and not a part of it.
                    Flint::FlintExtensions::setParent(
                        effect, menu->GetGameObject()->GetTransform()->Parent(), 1);
                    effect->SetActive(true);
                    if (auto* follower = effect->GetComponent<GuideWidgetFollower>())
                        follower->target = ButtonWidget(*object);
                    _effect = effect;
                }
            }
        } else if (onlyGuideBtnCanClick && collider->Enabled()) {
            // Only colliders that are enabled now are switched off and remembered. One that was
            // already disabled is not in the list and so is not enabled by mistake after the
            // click.
            collider->SetEnabled(false);
            _btnDisenabled.emplace_back(collider);
        }
    }
    // Nothing above suspends after the subscription, so no click can arrive before this reset and
    // be lost. OnGuideBtnClicked sets the flag again.
    _isFinished = false;
    while (!_isFinished)
        co_await platform::NextFrame{};
}

// Clicks the guided button after `time` seconds unless a click came earlier, which stops this
// routine through _cor. Its own click leads to OnGuideBtnClicked as well, so no further work
// should be placed after it.
platform::Routine FirstLoginTutorial::autoClick(float time) {
    co_await platform::WaitForSeconds{time};
    // As a click by the player: the guide's listener and the button's own handling.
    if (UiCollider* button = _guidedBtn.Get())
        platform::ui::UiEventListener::Get(button->GetGameObject())->OnClick();
}

// Ends the running guide and undoes what StartBattleGuide set up. It is called by the button's
// listener and by Skip; with no guided button it returns at once, so Skip may call it at any time.
void FirstLoginTutorial::OnGuideBtnClicked() {
    UiCollider* button = _guidedBtn.Get();
    if (button == nullptr)
        return;
    if (_guidedTap != 0)
        platform::ui::UiEventListener::Get(button->GetGameObject())
            ->onClick.Unsubscribe(_guidedTap);
    _guidedTap = 0;
    _guidedBtn = nullptr;
    if (_cor)
        AutoClickHost().StopCoroutine(_cor);
    _cor = {};
    // The colliders are held weakly: those destroyed during the guide are passed over and the
    // others take clicks again.
    for (const auto& collider : _btnDisenabled) {
        if (UiCollider* c = collider.Get())
            c->SetEnabled(true);
    }
    _btnDisenabled.clear();
    if (GameObject* effect = _effect.Get())
        GameObject::Destroy(effect);
    _effect = nullptr;
    // Set last, so that StartBattleGuide goes on only after the clean-up and the next round finds
    // fresh members.
    _isFinished = true;
}

void FirstLoginTutorial::BeginStory5() {
    Flint::FlintLog::Log("BeginStory5:");
    StartCoroutine(delayPlay5());
}

// Clears the stage for the closing story after kStory5Delay seconds: menu, monsters and hero are
// put out of the way before the timeline starts.
platform::Routine FirstLoginTutorial::delayPlay5() {
    co_await platform::WaitForSeconds{kStory5Delay};
    if (auto* menu = Data::BattleMenuLogic::Instance()) {
        menu->FadeOut();
        menu->HidePlayerHp(true);
    }
    // Uses the stored dragon and does not make one: if TakeBossDragon never succeeded, there is
    // nothing to stop here.
    if (Data::Monster* boss = _bossDragon.Get()) {
        if (auto* attack = boss->PesonAtk())
            attack->SetEnabled(false);
        if (auto* mover = boss->AutoMove())
            mover->SetEnabled(false);
    }
    Flint::FlintLog::Log("开始播放剧情5");
    if (auto* monsters = Data::MonsterManager::Instance())
        monsters->StopAllMonster();
    if (Data::Player* hero = FirstTutorialHero()) {
        if (Data::Person* person = hero->person())
            person->ShowView(false);
        hero->GotoLock(true);
    }
    if (platform::PlayableDirector* main = MainSequencer.Get()) {
        // Stopped and hidden before the closing timeline starts, so that the two do not play at
        // once.
        main->Stop();
        main->GetGameObject()->SetActive(false);
    }
    if (platform::PlayableDirector* closing = SubSequencer.Get()) {
        if (!closing->GetGameObject()->ActiveSelf())
            closing->GetGameObject()->SetActive(true);
        closing->Play();
        // From now on a skip has to stop this timeline and no longer the main one.
        _currentStory = closing;
    }
}

void FirstLoginTutorial::OnTutorialFinish() {
    // Both the operation table and Skip lead here. The flag makes a second call do nothing, so the
    // data is not restored twice and the town is not entered twice.
    if (_isTutorailFinished)
        return;
    _isTutorailFinished = true;
    Flint::FlintLog::Log("剧情结束");
    // The player's own data is put back before the handover, so that the town does not start with
    // the tutorial's values.
    if (_changerData)
        _changerData->RestoreUserdataOld();
    HandOverToTown(Data::GameMode::Tutorial);
    App::AppSeams& seams = App::AppSeams::Current();
    if (UI::CommonMenuLogic* menu = _skipMenu.Get()) {
        if (seams.Menus != nullptr)
            seams.Menus->CloseMenu(menu->GetGameObject());
    }
}

// There is nothing to stop if the skip menu is answered before waitForGameStart has reached the
// story.
void FirstLoginTutorial::SkilTimeLine() {
    if (platform::PlayableDirector* story = _currentStory.Get())
        story->Stop();
}

void FirstLoginTutorial::Skip() {
    // Must come first. Otherwise OnGuideBtnClicked below would let a waiting ArtifactGuide go on,
    // and it would start the closing story after the tutorial has ended.
    StopAllCoroutines();
    LogTutorialGuide(kTutorialSkipped);
    if (auto* audio = Flint::AudioManager::Instance())
        audio->StopMusic();
    SkilTimeLine();
    // Also stops the automatic click, which runs on another host and is not covered by
    // StopAllCoroutines.
    OnGuideBtnClicked();
    DestroySkillReadyEffects(_uiSkillEffect);
    OnTutorialFinish();
}

// Built once, on the first call, from the base class's operations plus those of this script. The
// strings are what callers look up, so they must stay as they are even if a method is renamed.
const platform::OperationTable* FirstLoginTutorial::Operations() const {
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("Dialog1End", &FirstLoginTutorial::Dialog1End)
            .Add("OnGuideSkillFinish", &FirstLoginTutorial::OnGuideSkillFinish)
            .Add("SupportUseSkill", &FirstLoginTutorial::SupportUseSkill)
            .Add("BossSpawnMonsters", &FirstLoginTutorial::BossSpawnMonsters)
            .Add("BeginArtifactGuide", &FirstLoginTutorial::BeginArtifactGuide)
            .Add("BeginStory5", &FirstLoginTutorial::BeginStory5)
            .Add("OnTutorialFinish", &FirstLoginTutorial::OnTutorialFinish)
            .Add("Skip", &FirstLoginTutorial::Skip);
    return &table;
}

void RegisterFirstLoginTutorialKind() {
    // The finger prefab is registered only if its name is still free, so a repeated call does not
    // register it again.
    if (!platform::Resources::IsRegistered(FirstLoginTutorial::kGuideFinger)) {
        platform::Resources::RegisterPrefab(FirstLoginTutorial::kGuideFinger, [](GameObject& root) {
            // A panel of its own over the battle menu it points into (in the battle group's
            // panel it drew under the menu's buttons), below the guide overlay and the stories.
            root.AddComponent<platform::ui::UiPanel>()->SetDepth(kFingerDepth);
            auto* finger = root.AddComponent<platform::ui::UiSprite>();
            finger->SetSpriteName("guide_finger");
            finger->SetDimensions(96, 96);
            // The follower starts without a target; StartBattleGuide sets it on each instance to
            // the widget of the guided button.
            root.AddComponent<GuideWidgetFollower>();
        });
    }
    // Builds the script from a scene's settings. Each of the four entries is required and reported
    // under its own name when absent. "BossDragon" names the mark where the dragon is placed, not
    // the monster itself, and "SpawnPosForSmallMonsters" needs at least one point.
    TimelineSceneKinds::Register(
        "FirstLoginTutorial", [](GameObject& object, SceneReader& settings) {
            auto* script = object.AddComponent<FirstLoginTutorial>();
            script->MainSequencer = settings.Director("MainSequencer");
            if (!script->MainSequencer)
                settings.Fail("MainSequencer", "missing");
            script->SubSequencer = settings.Director("SubSequencer");
            if (!script->SubSequencer)
                settings.Fail("SubSequencer", "missing");
            script->BossDragonMark = settings.Object("BossDragon");
            if (!script->BossDragonMark)
                settings.Fail("BossDragon", "missing");
            for (GameObject* point : settings.Objects("SpawnPosForSmallMonsters"))
                script->SpawnPosForSmallMonsters.emplace_back(point);
            if (script->SpawnPosForSmallMonsters.empty())
                settings.Fail("SpawnPosForSmallMonsters", "missing");
            return script;
        });
}

}  // namespace Orvex::Guide
