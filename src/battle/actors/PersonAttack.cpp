/*
 * Chooses an opponent on each update while attacking is switched on, turns towards it and tells
 * listeners whether it can be reached. Damage is not dealt there: animation messages, found by
 * name in the operation table, trigger the hit later and test life and range again, since both may
 * have changed. The target type decides which part of the roster counts as enemy, and two fighters
 * with the same target type count as one side. Init must run before the animation speed follows
 * the attack speed, and again after a reuse, which drops that binding along with the listeners.
 */
#include "battle/actors/PersonAttack.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/Status1.h"
#include "battle/statuses/StatusBase.h"
#include "framework/FlintLog.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Animator.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

// Takes null as not alive, so callers hand over roster entries without a check of their own.
bool Alive(const Person* person) {
    return person != nullptr && !person->isDie();
}

// Height is left out, so a target on a ledge is as near as one straight below it.
float GroundSqrDistance(const platform::Vector3& a, const platform::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The index of the first of the nearest to `at`, leaving out `skip`: what a stable sort by
// distance puts first, each distance computed once instead of at every comparison.
size_t Nearest(const platform::Vector3& at, const std::vector<Person*>& persons, size_t skip) {
    // The list's size stands for "none yet" and is also the answer when nothing qualifies. The
    // strict comparison keeps the earlier entry on a tie: distances 9, 4, 4 give index 1.
    size_t best = persons.size();
    float bestDistance = 0;
    for (size_t i = 0; i < persons.size(); ++i) {
        if (i == skip)
            continue;
        const float d = (persons[i]->GetTransform()->Position() - at).SqrMagnitude();
        if (best == persons.size() || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

PersonAttack::PersonAttack() = default;

PersonAttack::~PersonAttack() {
    _subAtk.Dispose();
}

void PersonAttack::SetTargetPerson(Person* target) {
    // Listeners hear of changes only, a change to no target included; CheckAttack can therefore
    // call this every frame.
    if (_target.Get() == target)
        return;
    _target = target;
    platform::rx::MessageBroker::Default().Publish(
        MessageParamTargetSelect{AttachPerson(), target});
}

Person* PersonAttack::AttachPerson() {
    // Looked up on first use and again whenever the weak reference is empty, so the result can
    // still be null early in the object's life.
    if (!_attachPerson)
        _attachPerson = GetComponent<Person>();
    return _attachPerson.Get();
}

void PersonAttack::Init() {
    startAttack = true;
    AttackCount.SetValue(0);
    if (UseAnimSpeed)
        StartCoroutine(BindAttackSpeed());
}

platform::Routine PersonAttack::BindAttackSpeed() {
    // The person or its attributes may not be there yet when Init runs, so the binding waits frame
    // by frame until both are.
    while (AttachPerson() == nullptr || AttachPerson()->PersonAttr() == nullptr)
        co_await platform::NextFrame{};
    // A second Init would otherwise leave two handlers writing the same animator parameter.
    _subAtk.Dispose();
    // The handler holds a bare pointer to this object, which is why the destructor and OnReuse
    // dispose of the subscription. A speed of 1.5 with a base time of 0.8 sets the parameter to
    // 1.2.
    _subAtk = AttachPerson()->PersonAttr()->AttackSpeed.Subscribe([this](float v) {
        if (AttackAnim != nullptr)
            AttackAnim->SetFloat("AttackSpeed", v * AttackAnimBaseTime);
    });
}

// Listeners from the previous use must not hear the next one, so each event list here is emptied.
// A new event needs its line here too.
void PersonAttack::OnReuse() {
    _subAtk.Dispose();
    _errCheckTime = 0;
    OnAttackTargetSelected.Clear();
    OnAttackTargetFree.Clear();
    OnAttackEnable.Clear();
    OnAttackAnimFinish.Clear();
    OnAttackAnimBegine.Clear();
    OnAttackChance.Clear();
    OnAttackAttachEnable.Clear();
    OnStopAttack.Clear();
    OnHitEnemyNormal.Clear();
    OnCalcCritcal.Clear();
}

void PersonAttack::StartAttack(float /*timeScale*/) {
    // Only the flag changes; the search for a target starts with the next Update.
    startAttack = true;
    if (debug)
        platform::EngineLog::Log("StartAttack");
}

void PersonAttack::StopAttack() {
    // A repeated stop ends here, so OnStopAttack fires once for each change from attacking to
    // stopped.
    if (!startAttack)
        return;
    startAttack = false;
    if (debug)
        platform::EngineLog::Log("StopAttack");
    OnStopAttack.Invoke();
}

void PersonAttack::Update() {
    if (startAttack) {
        CheckAttack();
        return;
    }
    const float now = platform::Time::time();
    // While attacking is off, the test below runs at most once in any span of 3 on the engine's
    // clock. The time is noted even if the test then declines: after a look at 10.0 the next comes
    // later than 13.0.
    if (now - _errCheckTime <= 3)
        return;
    _errCheckTime = now;
    auto* self = AttachPerson();
    // Attacking comes back by itself only for the living player under control, and not while one
    // of the states tested here explains the pause. Alive comes first because it also guards the
    // later reads against null.
    if (!Alive(self) || !BattleServices::Roster().IsControllPlayer(self) || self->IsControlled ||
        self->state() == Person::PersonState::Lock || self->isInSkill)
        return;
    startAttack = true;
    Flint::FlintLog::LogError("PersonAttack ErrCheck success," + GetGameObject()->Name());
}

void PersonAttack::CheckAttack() {
    Person* candidate = nullptr;
    // A living fixed target overrides the choice by target type; once it dies the normal search
    // takes over.
    if (Alive(FixedTargetPerson)) {
        candidate = FixedTargetPerson;
    } else {
        switch (targetType) {
            case TargetType::monster:
                candidate = GetTargetMonster();
                break;
            case TargetType::player:
                candidate = GetTargetPlayer();
                break;
            case TargetType::vsPlayer:
                candidate = GetTargetVsPlayer();
                break;
            case TargetType::playerAndSupport:
                candidate = GetTargetPlayerAndSupport();
                break;
            case TargetType::vsPlayerAndSupport:
                candidate = GetTargetVsPlayerAndSupport();
                break;
        }
    }
    if (candidate == nullptr) {
        SetTargetPerson(nullptr);
        // This fires on every update without a candidate, not just when the target is lost, so
        // listeners must bear repetition.
        OnAttackTargetFree.Invoke();
        return;
    }
    // The swap comes before the target is stored, so that the published target, the range test and
    // the event all speak of the same person.
    if (candidate->GhostPerson != nullptr)
        candidate = candidate->GhostPerson;
    SetTargetPerson(candidate);
    try {
        // A target out of reach stays selected although the free event fires; listeners must not
        // take that event to mean that there is no target.
        if (!IsInAttackRange(candidate)) {
            OnAttackTargetFree.Invoke();
            return;
        }
        // Turning comes before the event, so listeners that start an attack find the fighter
        // already moving towards its target's direction.
        if (CanTurnWhenTargetSelect)
            Turn(candidate->GetTransform()->Position() - GetTransform()->Position());
        OnAttackTargetSelected.Invoke(candidate);
    } catch (const std::exception& e) {
        // No stack trace in this build: the message alone.
        Flint::FlintLog::LogError(std::string(e.what()));
    }
}

bool PersonAttack::IsInAttackRange(Person* target) {
    if (!Alive(target))
        return false;
    // The target's radius widens the reach: 2 plus 0.5 gives 2.5, and squared distances up to 6.25
    // pass. Comparing squares spares the root.
    const float reach = AttackDis + target->PhysicsRadius;
    return GroundSqrDistance(GetTransform()->Position(), target->GetTransform()->Position()) <=
           reach * reach;
}

// The result points to a member list that the next call overwrites, so a caller that may trigger
// another query has to copy it. Null means that the splash does not apply; an empty list means
// that nobody is near. The centre itself is listed if it is a living monster of the roster.
const std::vector<Person*>* PersonAttack::GetEnemyInConAttackRange(Person* center) {
    if (targetType != TargetType::monster || center == nullptr)
        return nullptr;
    _conAttackRangePersons.clear();
    const platform::Vector3 at = center->GetTransform()->Position();
    for (const auto& monster : BattleServices::Roster().CurrentMonsters) {
        auto* person = monster.person;
        if (!Alive(person))
            continue;
        // Both bodies count towards the reach: a connect distance of 1 and two radii of 0.5 reach
        // 2 between centres. Unlike the attack range, this distance includes height.
        const float reach = AttackConnect + person->PhysicsRadius + center->PhysicsRadius;
        if ((person->GetTransform()->Position() - at).SqrMagnitude() <= reach * reach)
            _conAttackRangePersons.push_back(person);
    }
    return &_conAttackRangePersons;
}

// One walk settles four ranks: a boss in range, then the first monster in range, then the first
// living boss anywhere, then the nearest. Range is measured on the ground, nearness in all three
// dimensions.
Person* PersonAttack::GetTargetMonster() {
    using MonsterType = RosterMonster::MonsterType;
    const auto& monsters = BattleServices::Roster().CurrentMonsters;
    const RosterMonster* firstInRange = nullptr;
    const RosterMonster* bossAlive = nullptr;
    // Where this attacker stands, read once for the whole roster.
    const platform::Vector3 at = GetTransform()->Position();
    // The first two of a stable sort by distance, kept in the same walk: the nearest, ties in
    // roster order, and the nearest of the others, for when the nearest is to be ignored.
    Person* nearest = nullptr;
    Person* runnerUp = nullptr;
    float nearestDistance = 0, runnerUpDistance = 0;
    for (const auto& monster : monsters) {
        if (!Alive(monster.person))
            continue;
        const platform::Vector3 position = monster.person->GetTransform()->Position();
        const float reach = AttackDis + monster.person->PhysicsRadius;
        if (GroundSqrDistance(at, position) <= reach * reach) {
            // A boss in range ends the walk even if a common monster in range was met earlier;
            // that one was merely remembered.
            if (monster.type == MonsterType::boss)
                return monster.person;
            if (firstInRange == nullptr)
                firstInRange = &monster;
        }
        if (bossAlive == nullptr && monster.type == MonsterType::boss)
            bossAlive = &monster;
        // The walk goes on rather than stopping, because a boss in range may still follow and
        // outrank both.
        if (firstInRange != nullptr || bossAlive != nullptr)
            continue;  // the nearest is no longer asked for
        const float d = (position - at).SqrMagnitude();
        // A new nearest pushes the old one down to second place. Distances 9, 4, 6 give nearest 9,
        // then 4 with 9 behind it, then 4 with 6 behind it.
        if (nearest == nullptr || d < nearestDistance) {
            runnerUp = nearest;
            runnerUpDistance = nearestDistance;
            nearest = monster.person;
            nearestDistance = d;
        } else if (runnerUp == nullptr || d < runnerUpDistance) {
            runnerUp = monster.person;
            runnerUpDistance = d;
        }
    }
    if (firstInRange != nullptr)
        return firstInRange->person;
    if (bossAlive != nullptr)
        return bossAlive->person;
    if (nearest == nullptr)
        return nullptr;
    auto* ignore = _ignoreTarget.Get();
    // The ignored target gives way only in this last rank and only if another monster lives; a
    // lone one is still chosen.
    if (ignore != nullptr && runnerUp != nullptr && nearest->GetTransform() == ignore)
        return runnerUp;
    return nearest;
}

Person* PersonAttack::GetTargetPlayer() {
    const auto& roster = BattleServices::Roster();
    // With several players the first living one outside the team is taken. The fallback may return
    // a dead person, which IsInAttackRange then turns away.
    if (roster.AllPlayers.size() > 1) {
        for (const auto* player : roster.AllPlayers) {
            if (!player->IsTeamMember && Alive(player->person))
                return player->person;
        }
    }
    return roster.ControllPlayer != nullptr ? roster.ControllPlayer->person : nullptr;
}

Person* PersonAttack::GetTargetVsPlayer() {
    const auto* vs = BattleServices::Roster().VSPlayer;
    return vs != nullptr ? vs->person : nullptr;
}

Person* PersonAttack::GetTargetPlayerAndSupport() {
    return GetPlayerAndSupport(BattleServices::Roster().ControllPlayer);
}

Person* PersonAttack::GetTargetVsPlayerAndSupport() {
    return GetPlayerAndSupport(BattleServices::Roster().VSPlayer);
}

Person* PersonAttack::GetPlayerAndSupport(const RosterPlayer* player) {
    if (player == nullptr)
        return nullptr;
    // The list is a member reused as scratch space, so its content means nothing once this call
    // returns.
    _alive.clear();
    for (auto* support : player->Supports) {
        if (Alive(support))
            _alive.push_back(support);
    }
    // The player goes in after the supports, so at equal distance a support is chosen. Passing the
    // list's size as the index to skip leaves nobody out.
    if (Alive(player->person))
        _alive.push_back(player->person);
    if (_alive.empty())
        return nullptr;
    return _alive[Nearest(GetTransform()->Position(), _alive, _alive.size())];
}

int PersonAttack::SortByPos(Person* a, Person* b) {
    if (a == nullptr)
        return 1;
    if (b == nullptr)
        return -1;
    // A negative result puts the first person nearer to this attacker, measured with height
    // included.
    const platform::Vector3 at = GetTransform()->Position();
    const float da = (a->GetTransform()->Position() - at).SqrMagnitude();
    const float db = (b->GetTransform()->Position() - at).SqrMagnitude();
    return da < db ? -1 : (da > db ? 1 : 0);
}

void PersonAttack::Turn(const platform::Vector3& targetDir) {
    auto* transform = GetTransform();
    // The share of the remaining turn made this frame: a frame of 0.02 covers a fifth, and from
    // 0.1 upwards the turn is completed at once without overshooting.
    const float t = std::min(10 * platform::Time::deltaTime(), 1.0f);
    // Once it faces its target a fighter's turn writes back the rotation it holds, frame after
    // frame; the same ask from the same rotation (its own and its parent's) changes nothing again.
    static_assert(sizeof(platform::Vector3) == 3 * sizeof(float) &&
                  sizeof(platform::Quaternion) == 4 * sizeof(float));
    Settled now;
    const platform::Quaternion local = transform->LocalRotation();
    const platform::Quaternion parent = transform->Parent() != nullptr
                                            ? transform->Parent()->Rotation()
                                            : platform::Quaternion::Identity();
    // The key is filled without gaps, 3 floats of direction, 4 of local rotation, 4 of the
    // parent's and 1 for the share, 12 in all, so the raw bytes can be compared. A changed layout
    // must move these offsets along with it.
    std::memcpy(now.key, &targetDir, sizeof targetDir);
    std::memcpy(now.key + 3, &local, sizeof local);
    std::memcpy(now.key + 7, &parent, sizeof parent);
    now.key[11] = t;
    // Equal input alone is not enough to skip: the last write must also have left the rotation
    // untouched, or a turn still under way would freeze.
    if (_settled.known && std::memcmp(now.key, _settled.key, sizeof now.key) == 0)
        return;
    const platform::Vector3 up = transform->Up();
    const float key[6] = {targetDir.x, targetDir.y, targetDir.z, up.x, up.y, up.z};
    // The wanted yaw depends on direction and up vector alone, so it is kept until one of them
    // changes, even while the fighter is still turning.
    if (!_facing.known || std::memcmp(key, _facing.key, sizeof key) != 0) {
        _facing.yaw =
            platform::Quaternion::LookRotation(targetDir.Normalized(), up).EulerAngles().y;
        std::memcpy(_facing.key, key, sizeof key);
        _facing.known = true;
    }
    float wanted = _facing.yaw;
    const platform::Vector3 current = transform->EulerAngles();
    // Takes the short way round the circle. From 350 to 10 the difference is 340, so the goal
    // becomes 370 and a fifth of the way is 354; without the shift the fighter would swing back
    // through 282.
    if (current.y - wanted > 180)
        wanted += 360;
    if (current.y - wanted < -180)
        wanted -= 360;
    // Pitch and roll are drawn to 0 by the same share, so a tilted fighter also straightens up.
    transform->SetEulerAngles(platform::Vector3::Lerp(current, {0, wanted, 0}, t));
    const platform::Quaternion after = transform->LocalRotation();
    // Compared bit for bit with the rotation before the write; any difference means that the next
    // frame has to do the work again.
    now.known = std::memcmp(&after, &local, sizeof local) == 0;
    _settled = now;
}

// The list is a new one for the caller, but the persons in it are not owned. Filters differ by
// target type: for monsters and the versus player only null is dropped, so the dead can be listed,
// while the other types list the living only.
std::vector<Person*> PersonAttack::GetEnemy() {
    std::vector<Person*> list;
    const auto& roster = BattleServices::Roster();
    auto playerAndSupports = [&list](const RosterPlayer* player) {
        if (player == nullptr)
            return;
        if (Alive(player->person))
            list.push_back(player->person);
        for (auto* support : player->Supports) {
            // Hidden supports are left out here, though GetPlayerAndSupport may still pick one as
            // a target.
            if (Alive(support) && !support->IsHide)
                list.push_back(support);
        }
    };
    switch (targetType) {
        case TargetType::monster:
            for (const auto& monster : roster.CurrentMonsters) {
                if (monster.person != nullptr)
                    list.push_back(monster.person);
            }
            break;
        case TargetType::player:
            // Friend players are listed only if there is a controlled player.
            if (roster.ControllPlayer != nullptr) {
                if (Alive(roster.ControllPlayer->person))
                    list.push_back(roster.ControllPlayer->person);
                for (const auto* friendPlayer : roster.FriendPlayers) {
                    if (Alive(friendPlayer->person))
                        list.push_back(friendPlayer->person);
                }
            }
            break;
        case TargetType::vsPlayer:
            if (roster.VSPlayer != nullptr && roster.VSPlayer->person != nullptr)
                list.push_back(roster.VSPlayer->person);
            break;
        case TargetType::playerAndSupport:
            playerAndSupports(roster.ControllPlayer);
            break;
        case TargetType::vsPlayerAndSupport:
            playerAndSupports(roster.VSPlayer);
            break;
    }
    return list;
}

bool PersonAttack::SameSide(Person* person) const {
    if (person == nullptr)
        return false;
    auto* other = person->personAtk();
    // Sides are not stored anywhere; sharing a target type makes two fighters friends. A person
    // without an attack part belongs to no side.
    return other != nullptr && other->targetType == targetType;
}

std::vector<Person*> PersonAttack::GetFriends() {
    std::vector<Person*> list;
    const auto& roster = BattleServices::Roster();
    if (roster.VSPlayer != nullptr && SameSide(roster.VSPlayer->person) &&
        Alive(roster.VSPlayer->person))
        list.push_back(roster.VSPlayer->person);
    if (roster.ControllPlayer != nullptr && SameSide(roster.ControllPlayer->person))
        list.push_back(roster.ControllPlayer->person);
    for (const auto* friendPlayer : roster.FriendPlayers) {
        if (SameSide(friendPlayer->person) && Alive(friendPlayer->person))
            list.push_back(friendPlayer->person);
    }
    // An attacker of monsters skips this walk over the monster roster altogether.
    if (targetType != TargetType::monster) {
        for (const auto& monster : roster.CurrentMonsters) {
            if (SameSide(monster.person) && Alive(monster.person))
                list.push_back(monster.person);
        }
    }
    // Counted by index because the body appends to the same list, which can move its storage and
    // would break iterators. Supports are added without a SameSide test, on the strength of their
    // player.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto* player = roster.PlayerOf(list[i]);
        if (player == nullptr)
            continue;
        for (auto* support : player->Supports) {
            if (Alive(support))
                list.push_back(support);
        }
    }
    return list;
}

bool PersonAttack::IsCritcal(Person* target) {
    const bool raw =
        AttachPerson()->PersonAttr()->IsCritcalNormal(*target->PersonAttr(), _unCritcalCount);
    // Each call moves the counter that feeds the next roll, so ask once per hit. A critical sets
    // it to 1 and two misses after that bring it to 3.
    _unCritcalCount = raw ? 1 : _unCritcalCount + 1;
    if (OnCalcCritcal.Empty())
        return raw;
    // A listener may overrule the roll, and one that gives no answer leaves it as it was. The
    // counter above follows the roll, not the overruled result.
    return OnCalcCritcal.Invoke(target, raw).value_or(raw);
}

void PersonAttack::StopAllEnemy() {
    // The loop runs over a copy of the roster's entries, so an effect that changes the roster does
    // not disturb it.
    for (auto* enemy : GetEnemy()) {
        if (!enemy->isInSkill)
            enemy->TryAddEffect(StatusBase::STOP_STATUS_ID, {});
    }
}

void PersonAttack::StartAllEnemy() {
    // There is no skill test here, unlike in StopAllEnemy: an enemy that has entered a skill since
    // loses the status too.
    for (auto* enemy : GetEnemy())
        enemy->DestroyStatus<Status1>();
}

void PersonAttack::DisableAllEnemyAtt() {
    for (auto* enemy : GetEnemy()) {
        if (!enemy->isInSkill)
            enemy->DisableAttack();
    }
}

void PersonAttack::EnableAllEnemyAtt() {
    for (auto* enemy : GetEnemy()) {
        if (enemy->isInSkill)
            continue;
        // An enemy without an attack part is passed over. StartAttack makes no use of its
        // argument, so the 0 carries no meaning.
        if (auto* attack = enemy->personAtk())
            attack->StartAttack(0);
    }
}

void PersonAttack::AnimMsgAttackBegine(int animIndex) {
    OnAttackAnimBegine.Invoke(animIndex);
}

void PersonAttack::AnimMsgEnableDamage(int animIndex) {
    auto* owner = AttachPerson();
    auto* target = TargetPerson();
    // The target may have died, left or been cleared since the swing began. The message then ends
    // with no damage, no count and no event.
    if (!Alive(owner) || !IsInAttackRange(target))
        return;
    const bool isCritical = IsCritcal(target);
    auto* attr = owner->PersonAttr();
    const bool physical = AtkType == Config::AttackType::Physical;
    const float base = physical
                           ? (isCritical ? attr->AttackValueCritcal : attr->AttackValue)
                           : (isCritical ? attr->AttackValueSkillCritcal : attr->AttackValueSkill);
    const float damage = PersonAttribute::RandomAttackValue(base);
    // Counted before the damage lands, so whatever reacts to the hit already reads the new number.
    AttackCount.SetValue(AttackCount.Value() + 1);
    float dealt = target->TakeDamage(damage, owner, isCritical, _isSupport, physical);
    // The splash is worked out once from what the main target really took, so each victim is dealt
    // the same amount before its own defence of the call.
    const float connect = attr->CalcConnectDamage(dealt);
    if (connect > 0) {
        if (const auto* around = GetEnemyInConAttackRange(target)) {
            // The splash list is ours until the next query; the hits below may start one.
            const std::vector<Person*> victims = *around;
            for (auto* victim : victims) {
                // The main target is in the list too and has had its hit. Life is tested again
                // because an earlier victim's hit may have had effects on this one.
                if (victim != target && Alive(victim))
                    dealt += victim->TakeConnectDamage(connect, owner, false, _isSupport, physical);
            }
        }
    }
    // The steal counts splash as well: 100 on the target and 20 on each of two victims make 140,
    // and a ratio of 0.1 gives back 14.
    if (attr->HpStealRatio > 0)
        owner->SetHP(owner->HP() + dealt * attr->HpStealRatio);
    // Listeners get the total with splash included, after the owner's health has been raised.
    OnHitEnemyNormal.Invoke(target, dealt);
    OnAttackEnable.Invoke(animIndex);
}

void PersonAttack::AnimMsgEnableDistantAttack(int attIndex) {
    auto* owner = AttachPerson();
    if (!Alive(owner) || !IsInAttackRange(TargetPerson()))
        return;
    // The cache component wins if both are present. The owner is set before each shot, so the
    // shooter never fires with one left from earlier use.
    if (auto* cache = GetComponent<DistantAttackCache>()) {
        cache->Owner = owner;
        cache->Fire(TargetPerson(), _isSupport, attIndex, AtkType);
    } else if (auto* shooter = GetComponent<DistantAttack>()) {
        shooter->Owner = owner;
        shooter->Fire(TargetPerson(), _isSupport, AtkType);
    }
    // This fires once the checks above are passed, even if neither component was there to shoot.
    OnAttackEnable.Invoke(attIndex);
}

void PersonAttack::AnimMsgEnableAttachDamage(int animIndex) {
    OnAttackAttachEnable.Invoke(animIndex);
}

void PersonAttack::AnimMsgAttackChance(float attChance) {
    OnAttackChance.Invoke(attChance);
}

void PersonAttack::AnimMsgAttackFinish(int index) {
    OnAttackAnimFinish.Invoke(index);
}

const platform::OperationTable* PersonAttack::Operations() const {
    // Built once, on the first call, and shared by all instances. It starts as a copy of the base
    // class's table, so the inherited operations stay reachable.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgAttackBegine", &PersonAttack::AnimMsgAttackBegine)
            .Add("AnimMsgEnableDamage", &PersonAttack::AnimMsgEnableDamage)
            .Add("AnimMsgEnableDistantAttack", &PersonAttack::AnimMsgEnableDistantAttack)
            .Add("AnimMsgEnableAttachDamage", &PersonAttack::AnimMsgEnableAttachDamage)
            .Add("AnimMsgAttackChance", &PersonAttack::AnimMsgAttackChance)
            .Add("AnimMsgAttackFinish", &PersonAttack::AnimMsgAttackFinish);
    return &table;
}

}  // namespace Orvex::Data
