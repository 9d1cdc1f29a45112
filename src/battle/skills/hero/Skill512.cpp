/*
 * Carries the hero to its target, strikes and brings it back into view, using coroutines that span
 * several frames. SkillBegineS hides the hero and Move chooses moveToTargetBack or, without a
 * target, moveForward; the approach also falls back to the dash. Path answers arrive in
 * OnSearchPathComplete, which just sets two flags that the approach polls once per frame. Both
 * routes close through SkillExitS, where isFinish prevents a second closing, and Reset and
 * SkillDestroy clean up after a routine that was cut.
 */
#include "battle/skills/hero/Skill512.h"
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <array>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/team/AutoMoveHero.h"
#include "framework/FlintUtils.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/NavPath.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(512, Skill512)

using platform::Vector3;

// The subscribed lambda captures this, so it must be gone from the mover before the skill is.
Skill512::~Skill512() {
    DetachPathHandler();
}

void Skill512::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    auto* circle = owner->GetGameObject()->AddComponent<SkillRangeCircle>();
    circle->Center = owner->GetTransform();
    // The range is read here because cfgData is moved into the base Init below.
    circle->Radius = cfgData->range();
    _skillRange = circle;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill512::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        // This rune and 1062 bring a callback and no parameter is read, so there is no Carries
        // check.
        case 1060:
            OnPresonHit = message.CallBack;
            break;
        case 1061:
            if (HeroRuneLink::Carries(message, 1, 512))
                _runeSr = message.param[0];
            break;
        case 1062:
            OnSkillFinished = message.CallBack;
            break;
        default:
            break;
    }
}

void Skill512::Used() {
    SkillBase::Used();
    // EnableDamageS is empty in this class, so a damage message has no effect; the hit is dealt
    // inside moveToTargetBack.
    _skillMsg.SendMsgOneDamage(0, 0.1f, 0.2f, 0.6f, 0.7f, this);
}

void Skill512::SkillBegineS() {
    // Re-arms the exit. If it stayed true from the previous use, SkillExitS would return at once
    // and leave the hero hidden.
    isFinish = false;
    _person->ShowView(false);
    BattleServices::PlayEffectAtPos(EffectDisappearName, _person->cachedTransform(), 1, 1, true);
    Move();
}

void Skill512::Move() {
    auto* attack = _person->personAtk();
    const auto inRange = _skillRange->GetEnemyInRange(attack != nullptr ? attack->GetEnemy()
                                                                        : std::vector<Person*>{});
    Person* target = nullptr;
    // The hero's current target wins if it stands in the circle; otherwise the first enemy in
    // range is taken.
    Person* current = attack != nullptr ? attack->TargetPerson() : nullptr;
    for (Person* p : inRange) {
        if (p == current)
            target = p;
    }
    if (target == nullptr && !inRange.empty())
        target = inRange.front();
    if (target == nullptr)
        StartCoroutine(moveForward(DASH_SPEED, DisAppear_Time));
    else
        StartCoroutine(moveToTargetBack(target));
}

// The target is held weakly and fetched again after the waits, since it may die or vanish in any
// frame between.
platform::Routine Skill512::moveToTargetBack(platform::WeakRef<Person> target) {
    auto* attack = _person->personAtk();
    if (attack != nullptr)
        attack->StopAllEnemy();
    if (tmpTarget.Get() == nullptr)
        tmpTarget = platform::GameObject::Create("tmpTarget");
    Person* struck = target.Get();
    const float d = (attack != nullptr ? attack->AttackDis : 0) + struck->PhysicsRadius;
    const float start = platform::Time::time();
    _person->AddHitLess(HIT_LESS_BIT);
    const Vector3 p = struck->GetTransform()->Position();
    const Vector3 f = struck->GetTransform()->Forward();
    const Vector3 r = struck->GetTransform()->Right();
    // Computed once, so the spots do not follow a target that moves. With d = 2, the target at
    // (10, 0, 10), forward +z and right +x, they are (10, 0, 8), (12, 0, 10), (8, 0, 10) and (10,
    // 0, 12).
    const std::array<Vector3, 4> spots{p - f * d, p + r * d, p - r * d, p + f * d};
    AttachPathHandler();
    bool found = false;
    for (const Vector3& spot : spots) {
        // Both flags are cleared before the search starts; a leftover pathFinish would pass the
        // previous spot's answer off as this one's.
        pathFinish = pathSuccess = false;
        tmpTarget.Get()->GetTransform()->SetPosition(spot);
        struck = target.Get();
        auto* mover = _searcher.Get();
        // Leaving the loop here keeps found false, which leads to the forward dash below.
        if (struck == nullptr || struck->isDie() || mover == nullptr)
            break;
        mover->SetTarget(tmpTarget.Get()->GetTransform(), 0, Vector3::Zero());
        mover->SearchPath();
        do {
            co_await platform::NextFrame{};
        } while (!pathFinish);
        if (pathSuccess) {
            found = true;
            break;
        }
    }
    // Detached before the exit, because SkillExitS starts another search on the mover whose answer
    // does not belong to this approach.
    DetachPathHandler();
    // Keeps the hero away for at least DisAppear_Time: a search of 0.1 s waits about 0.3 s more,
    // one of 0.6 s does not wait.
    while (platform::Time::time() < start + DisAppear_Time)
        co_await platform::NextFrame{};
    struck = target.Get();
    if (!found || struck == nullptr || struck->isDie()) {
        StartCoroutine(moveForward(DASH_SPEED, DisAppear_Time));
    } else {
        auto* marker = tmpTarget.Get()->GetTransform();
        Vector3 look = struck->GetTransform()->Position() - marker->Position();
        // Dropping the height keeps the hero upright. A zero vector has no direction, so in that
        // case the old rotation stays.
        look.y = 0;
        if (look != Vector3::Zero())
            _person->GetTransform()->SetRotation(
                platform::Quaternion::LookRotation(look.Normalized()));
        // The rune's ratio is meant for this one hit. It is set and put back without a co_await
        // between, so a routine cut while waiting cannot leave it in _skillAttr.
        const float old = _skillAttr._SkillRatio.Value();
        attack = _person->personAtk();
        const bool changed = _runeSr > 0 && attack != nullptr && attack->GetEnemy().size() == 1;
        if (changed)
            _skillAttr._SkillRatio.SetValue(_runeSr);
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, struck, isDie, _cfgData->skillid(), true,
                                   false, false);
        BattleServices::PlayEffectAtPos(EffectHitName, struck->cachedTransform(), 1, 1, true);
        if (OnPresonHit)
            OnPresonHit(std::any(struck));
        JumpToPosition(marker);
        if (changed)
            _skillAttr._SkillRatio.SetValue(old);
        co_await platform::WaitForSeconds(0.5f);
        SkillExitS();
    }
    _person->RemoveHitless(HIT_LESS_BIT);
    if (auto* enemies = _person->personAtk())
        enemies->StartAllEnemy();
}

// The clone does the moving while the hero stays where it is until the jump, so whatever stops the
// clone shortens the dash. Unhindered it covers 20 × 0.4 = 8 units.
platform::Routine Skill512::moveForward(float speed, float time) {
    auto* controller = _person->CloneCharacterController();
    _clone = controller->GetGameObject();
    _clone.Get()->SetLayer(platform::LayerMask::NameToLayer("Player"));
    const Vector3 velocity = _person->GetTransform()->Forward() * speed;
    const float start = platform::Time::time();
    while (start + time > platform::Time::time()) {
        controller->SimpleMove(velocity);
        co_await platform::NextFrame{};
    }
    JumpToPosition(_clone.Get()->GetTransform());
    DropClone();
    SkillExitS();
}

void Skill512::JumpToPosition(platform::Transform* position) {
    _person->GetTransform()->SetPosition(position->Position());
    BattleServices::PlayEffectAtPos(EffectAppearName, position, 1, 1, true);
    ShakeCamera(nullptr);
}

void Skill512::OnSearchPathComplete(const platform::NavPath& path) {
    // Set before the early return, because the approach waits for this flag: a failed search must
    // count as answered too.
    pathFinish = true;
    auto* marker = tmpTarget.Get();
    if (path.error || path.vectorPath.empty() || marker == nullptr)
        return;
    // A path may end short of the marker, so its last point is measured, ignoring height: 0.2 away
    // is accepted, 0.5 sends the routine to the next spot.
    pathSuccess = Flint::FlintUtils::DistanceIgnoreY(path.vectorPath.back(),
                                                     marker->GetTransform()->Position()) < REACHED;
}

void Skill512::AttachPathHandler() {
    // Dropping an earlier handler first keeps the skill at one subscription. Without a mover
    // _searcher stays empty, and the approach gives up at its first spot.
    DetachPathHandler();
    auto* mover = _person->AutoMove();
    if (mover == nullptr)
        return;
    _searcher = mover;
    _pathToken = mover->OnSearchPathComplete.Subscribe(
        [this](platform::Transform*, const platform::NavPath& path) {
            OnSearchPathComplete(path);
        });
}

// Unsubscribes from the mover that was subscribed to, not from whatever AutoMove returns now. A
// repeated call does nothing.
void Skill512::DetachPathHandler() {
    if (auto* mover = _searcher.Get(); mover != nullptr && _pathToken != 0)
        mover->OnSearchPathComplete.Unsubscribe(_pathToken);
    _searcher.Reset();
    _pathToken = 0;
}

void Skill512::DropClone() {
    if (auto* clone = _clone.Get())
        platform::GameObject::Destroy(clone);
    _clone.Reset();
}

void Skill512::SkillExitS() {
    // Lets the exit run once per use, so the rune callback at the end is not called twice.
    if (isFinish)
        return;
    SkillBase::SkillExitS();
    isFinish = true;
    _person->ShowView(true);
    if (auto* mover = _person->AutoMove())
        mover->SearchPath();
    if (OnSkillFinished)
        OnSkillFinished(std::any{});
}

void Skill512::Reset() {
    SkillBase::Reset();
    _skillMsg.StopAllCoroutine();
    _person->ShowView(true);
    _person->RemoveHitless(HIT_LESS_BIT);
    DetachPathHandler();
    DropClone();
    if (auto* attack = _person->personAtk())
        attack->StartAllEnemy();
}

// The two helpers at the end do nothing when no handler or clone is left, so this may follow a
// Reset or a finished cast.
void Skill512::SkillDestroy() {
    SkillBase::SkillDestroy();
    _skillMsg.StopAllCoroutine();
    _person->RemoveHitless(HIT_LESS_BIT);
    DetachPathHandler();
    DropClone();
}

}  // namespace Orvex::Data
