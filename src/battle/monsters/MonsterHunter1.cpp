/*
 * Runs a fleeing monster through coroutines and subscriptions that Init ties to one Monster. HP
 * changes are mapped to bands, and a new band cancels the countdown, moves portal and monster,
 * then starts the countdown afresh; a countdown that runs out publishes the escape. Death goes
 * through MonsterManager, and its visible part runs on the main routine runner because Destroy
 * stops the coroutines owned here. The monster and portal are held weakly, so routines look them
 * up again after a wait. After Destroy the object can be given a new Init.
 */
#include "battle/monsters/MonsterHunter1.h"

#include <cmath>
#include <limits>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/maps/Room.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {
namespace {

using HpType = MessageParamShowPersonHpUpHead::HpType;

Player* Hero() {
    return BattleServices::Flow().ControllPlayer();
}

// Gives null when no prefab loads, so callers have to test the result.
platform::GameObject* Instantiate(const char* path) {
    auto prefab = platform::Resources::Load<platform::Prefab>(path);
    return prefab != nullptr ? prefab->Instantiate() : nullptr;
}

void PlayAt(const char* effect, platform::Transform* at, float duration) {
    if (at != nullptr)
        BattleServices::PlayEffectAtPos(effect, at, duration, 1.0f, false);
}

}  // namespace

MonsterHunter1::~MonsterHunter1() {
    // A monster object destroyed before this woke gets no OnDestroy: the watches end here.
    _sub.Dispose();
    _die.Dispose();
    // The reuse handler captures this, so it must leave the monster's list while that monster
    // still exists. A token of 0 means nothing is registered.
    if (auto* monster = _monster.Get(); monster != nullptr && _reuseToken != 0)
        monster->OnReuse.Unsubscribe(_reuseToken);
    if (auto* portal = _portal.Get())
        platform::GameObject::Destroy(portal);
}

// The monster must not be null, since it is dereferenced at once. Init may run again on the same
// object: the earlier portal is destroyed and the HP, death and reuse subscriptions are replaced
// rather than added to.
void MonsterHunter1::Init(Monster* monster) {
    _monster = monster;
    if (auto* old = _portal.Get())
        platform::GameObject::Destroy(old);
    // Cleared before the load, so a failed Instantiate leaves no portal; the slider set-up at the
    // end is then skipped.
    _portal = nullptr;
    auto* node = monster->GetTransform();
    if (auto* portal = Instantiate(PORTAL)) {
        portal->GetTransform()->SetPosition(node->Position() + node->Forward() * 1.5f);
        _portal = portal;
    }
    // -1 is the band above 75 % HP, so a monster at full health does not trigger a portal change.
    _currentPortIndex = -1;
    StartCoroutine(WaitForDisappear());
    _sub.Dispose();
    if (auto* person = monster->person()) {
        _sub = person->ReactiveHp.Subscribe([this](float hp) { OnHpChange(hp); });
    }
    // The monster's own death handling does not run for a runaway.
    monster->IDie.Dispose();
    _die.Dispose();
    // The death message is broadcast for every Person, so OnDie does its own filtering. With IDie
    // disposed, it is OnDie that has to call KillMonster.
    _die = platform::rx::MessageBroker::Default().Receive<MessageParamDie>().Subscribe(
        [this](const MessageParamDie& e) { OnDie(e); });
    if (_reuseToken != 0)
        monster->OnReuse.Unsubscribe(_reuseToken);
    _reuseToken = monster->OnReuse.Subscribe([this] { Destroy(); });
    if (_portal.Get() != nullptr)
        BattleHudTargets::Current().InitPortalSlider(*_portal.Get(), platform::Vector3(0, 2, 0),
                                                     TimeUsePercent);
}

platform::Routine MonsterHunter1::WaitForDisappear() {
    float distance = 1000;
    while (true) {
        // The test uses the distance measured in the previous pass. The starting value of 1000 is
        // far above NEAR_DISTANCE, so at least one real measurement comes first.
        if (distance <= NEAR_DISTANCE && Hero() != nullptr)
            break;
        Player* hero = Hero();
        Monster* monster = _monster.Get();
        if (hero != nullptr && monster != nullptr) {
            distance = platform::Vector3::Distance(monster->GetTransform()->Position(),
                                                   hero->GetTransform()->Position());
        }
        co_await platform::NextFrame{};
    }
    StartCountDown(OPEN_TIME);
}

void MonsterHunter1::StartCountDown(float time) {
    if (_countDown.IsRunning())
        StopCoroutine(_countDown);
    _countDown = StartCoroutine(Disappear(time));
}

// Plays the cast, fills TimeUsePercent over the given seconds and then carries out the escape.
// Stopping this coroutine during the wait is what prevents the escape, since everything from the
// portal effect onwards comes after the loop.
platform::Routine MonsterHunter1::Disappear(float time) {
    Monster* monster = _monster.Get();
    if (monster == nullptr)
        co_return;
    TimeUsePercent.SetValue(0);
    if (auto* animator = monster->PlayAnim())
        animator->Play("cast3");
    float remaining = time;
    while (remaining > 0) {
        remaining -= platform::Time::deltaTime();
        // The elapsed share: with time 7 and 5.25 s remaining it is 1.75 / 7 = 0.25. A time of 0
        // or less never enters the loop, so there is no division by zero.
        TimeUsePercent.SetValue((time - remaining) / time);
        co_await platform::NextFrame{};
    }
    // The monster may have gone during the countdown, so the pointer from before the loop must not
    // be used here.
    monster = _monster.Get();
    if (monster == nullptr)
        co_return;
    if (auto* portal = _portal.Get()) {
        if (auto* animator = portal->GetComponentInChildren<platform::Animator>(true))
            animator->SetBool("disappear", true);
        PlayAt(PORTAL_DISAPPEAR, portal->GetTransform(), 2.0f);
    }
    if (auto* person = monster->person()) {
        person->ShowView(false);
        person->AddHitLess(1);
    }
    BattleEventLog::Add("hunter", {"escape", monster->GetGameObject()->Name()});
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamHunterMonsterRunAway{monster});
    MessageParamShowPersonHpUpHead head;
    head.isShow = false;
    head.target = monster->person();
    head.hpType = HpType::Elite;
    broker.Publish(head);
    HidePortalSlider(true);
}

// Maps HP to the index of its band in CallPotalHp, or -1 above the first threshold or without a
// usable MaxHp. With MaxHp 1000, 600 HP gives 0.6 and band 0, exactly 500 gives band 1 because the
// lower bound is exclusive, and 200 gives band 2. The last band has no lower bound, so 0 HP is
// still band 2.
int MonsterHunter1::GetPortIndexByHp(float hp) const {
    const Monster* monster = _monster.Get();
    Person* person = monster != nullptr ? const_cast<Monster*>(monster)->person() : nullptr;
    if (person == nullptr || person->PersonAttr() == nullptr || person->PersonAttr()->MaxHp <= 0)
        return -1;
    const float r = hp / person->PersonAttr()->MaxHp;
    const int last = static_cast<int>(CallPotalHp.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (r <= CallPotalHp[i] && (i == last || r > CallPotalHp[i + 1]))
            return i;
    }
    return -1;
}

// Any change of band counts, upwards as well as downwards. One hit from 80 % to 20 % goes from -1
// straight to 2 and starts a single portal change.
void MonsterHunter1::OnHpChange(float hp) {
    const int band = GetPortIndexByHp(hp);
    if (band == _currentPortIndex)
        return;
    // Stored before the routine starts, so further hits inside the same band return early.
    _currentPortIndex = band;
    StartCoroutine(ChangeAPortal());
}

// Moves the portal away, lets the monster run for 1.2 s, then places it at the new portal and
// restarts the countdown. The old countdown is stopped first, otherwise the escape could fire
// during the run.
platform::Routine MonsterHunter1::ChangeAPortal() {
    if (_countDown.IsRunning())
        StopCoroutine(_countDown);
    _countDown = {};
    HidePortalSlider(true);
    Monster* monster = _monster.Get();
    if (monster == nullptr)
        co_return;
    if (auto* portal = _portal.Get()) {
        // Looks for a spawn point about 10 units away; if none is found, the portal stays where it
        // is.
        if (auto* point = FindNearestPointFromPostion(monster->GetTransform()->Position(), 10))
            portal->GetTransform()->SetPosition(point->Position());
    }
    if (auto* person = monster->person()) {
        person->DisableAttack();
        person->ActiveMove(true);
        if (person->PlayerAnim != nullptr)
            person->PlayerAnim->Play("Run");
    }
    if (auto* portal = _portal.Get()) {
        if (auto* mover = monster->AutoMove())
            mover->SetTarget(portal->GetTransform(), 0, platform::Vector3(0, 0, 0));
        // Hidden while the monster runs; its transform still serves as the run target and as the
        // arrival place below.
        portal->SetActive(false);
    }
    co_await platform::WaitForSeconds{1.2f};
    // A killing blow that crossed a band ends the change here; the clean-up at death hid the slider.
    auto* portal = _portal.Get();
    monster = _monster.Get();
    if (portal == nullptr || monster == nullptr)
        co_return;
    PlayAt(MONSTER_DISAPPEAR, monster->GetTransform(), 1.5f);
    auto* portalNode = portal->GetTransform();
    // Restores the layout of Init, with the portal 1.5 units in front of the monster. A portal at
    // z = 10 facing +z puts the monster at z = 8.5, and the copied rotation turns it towards the
    // portal.
    monster->GetTransform()->SetPosition(portalNode->Position() - portalNode->Forward() * 1.5f);
    monster->GetTransform()->SetRotation(portalNode->Rotation());
    if (auto* person = monster->person())
        person->ActiveMove(false);
    co_await platform::WaitForSeconds{0.1f};
    portal = _portal.Get();
    monster = _monster.Get();
    if (portal == nullptr || monster == nullptr)
        co_return;
    portal->SetActive(true);
    PlayAt(MONSTER_APPEAR, monster->GetTransform(), 1.5f);
    HidePortalSlider(false);
    StartCountDown(OPEN_TIME);
}

// Picks the spawn point whose distance from pos lies closest to the wanted distance, not the
// closest point. For a wanted 10, points 4, 9 and 13 units away differ by 6, 1 and 3, so the
// second wins. On a tie the first one found stays. Without a candidate the room supplies a random
// point.
platform::Transform* MonsterHunter1::FindNearestPointFromPostion(const platform::Vector3& pos,
                                                                 float distance) {
    auto* monsters = MonsterManager::Instance();
    Room* room = monsters != nullptr ? monsters->currentRoom.Get() : nullptr;
    if (room == nullptr)
        return nullptr;
    platform::Transform* best = nullptr;
    float bestDiff = std::numeric_limits<float>::max();
    for (auto* group : room->SpawnPosMonsters()) {
        if (group == nullptr)
            continue;
        for (int i = 0; i < group->ChildCount(); ++i) {
            auto* child = group->GetChild(i);
            const float diff =
                std::abs(platform::Vector3::Distance(child->Position(), pos) - distance);
            if (diff < bestDiff) {
                bestDiff = diff;
                best = child;
            }
        }
    }
    return best != nullptr ? best : room->RandomMonsterPos();
}

void MonsterHunter1::OnDie(const MessageParamDie& e) {
    Monster* monster = _monster.Get();
    if (monster == nullptr || e.target == nullptr || e.target != monster->person())
        return;
    auto* node = monster->GetTransform();
    // The place of death has to be read before KillMonster, which hands the monster to the pool;
    // the position read afterwards is where it is put back once the death has been shown.
    const platform::Vector3 oldPos = node->Position();
    const platform::Quaternion oldRot = node->Rotation();
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillMonster(*monster);
    const platform::Vector3 newPos = monster->GetTransform()->Position();
    auto& runner = platform::RoutineRunner::Main();
    // Both routines are static, take their data by value and run on the main runner, because
    // DealyDestroy calls Destroy, which stops all coroutines of this component.
    runner.StartCoroutine(DealyDestroy(_monster, oldPos, oldRot, newPos));
    runner.StartCoroutine(PopBox(oldPos));
    if (_countDown.IsRunning())
        StopCoroutine(_countDown);
    _countDown = {};
}

platform::Routine MonsterHunter1::DealyDestroy(platform::WeakRef<Monster> monster,
                                               platform::Vector3 oldPos,
                                               platform::Quaternion oldRot,
                                               platform::Vector3 newPos) {
    // Only a weak reference is carried across the wait, and it is resolved again after the 2 s
    // before the monster is touched.
    Monster* shown = monster.Get();
    if (shown == nullptr)
        co_return;
    if (auto* runaway = shown->GetComponent<MonsterHunter1>())
        runaway->Destroy();
    Flint::FlintExtensions::SetAllChildLayer(shown->GetTransform(), "Monster", false);
    if (auto* animator = shown->PlayAnim()) {
        // Enabled so that the death clip can play, and disabled again after the wait.
        animator->SetEnabled(true);
        animator->Play("die");
    }
    shown->GetTransform()->SetPosition(oldPos);
    shown->GetTransform()->SetRotation(oldRot);
    BattleEventLog::Add("hunter", {"death", shown->GetGameObject()->Name()});
    co_await platform::WaitForSeconds{2.0f};
    shown = monster.Get();
    if (shown == nullptr)
        co_return;
    if (auto* animator = shown->PlayAnim())
        animator->SetEnabled(false);
    Flint::FlintExtensions::SetAllChildLayer(shown->GetTransform(), "Invisiable", false);
    shown->GetTransform()->SetPosition(newPos);
}

platform::Routine MonsterHunter1::PopBox(platform::Vector3 bossPos) {
    auto request = platform::Resources::LoadAsync(DROP_BOX);
    while (!request->IsDone())
        co_await platform::NextFrame{};
    auto prefab = request->Get<platform::Prefab>();
    if (prefab == nullptr)
        co_return;
    platform::WeakRef<platform::GameObject> box = prefab->Instantiate();
    const platform::Vector3 start{bossPos.x, bossPos.y + 2, bossPos.z};
    // Starts as true, so the wait below ends at once when no flight is started. The flag is shared
    // because the landing callback may outlive this routine.
    auto landed = std::make_shared<bool>(true);
    const auto& fly = BattleFlowSeams::Current().FlyBlessBox;
    Player* hero = Hero();
    if (fly && hero != nullptr) {
        const float ground = hero->GetTransform()->Position().y;
        *landed = !fly(*box.Get(), start, ground, [landed] { *landed = true; });
    } else {
        box.Get()->GetTransform()->SetPosition(start);
    }
    BattleEventLog::Add("hunter", {"box"}, {start.y});
    // Also ends if the box is destroyed by something else before it lands.
    while (!*landed && box.Get() != nullptr)
        co_await platform::NextFrame{};
    if (auto* object = box.Get())
        platform::GameObject::Destroy(object);
}

void MonsterHunter1::HidePortalSlider(bool hide) {
    BattleHudTargets::Current().HidePortalSlider(hide);
}

// Undoes Init: portal, subscriptions, coroutines and slider all go. The monster calls it when it
// is reused, and DealyDestroy calls it at death; a repeated call finds empty references and a zero
// token.
void MonsterHunter1::Destroy() {
    if (auto* portal = _portal.Get())
        platform::GameObject::Destroy(portal);
    _portal = nullptr;
    _sub.Dispose();
    // The pooled object may come back as another kind of monster: nothing of the runaway runs on.
    _die.Dispose();
    StopAllCoroutines();
    _countDown = {};
    HidePortalSlider(true);
    if (auto* monster = _monster.Get(); monster != nullptr && _reuseToken != 0)
        monster->OnReuse.Unsubscribe(_reuseToken);
    // Zero tells the destructor and a later Init that there is nothing left to unsubscribe.
    _reuseToken = 0;
}

}  // namespace Orvex::Data
