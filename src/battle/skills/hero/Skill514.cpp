/*
 * Moves the hero by handing a velocity to its mover and damages enemies from two sources: circle
 * sweeps during the dash and a lane list taken at its start. Used calls MoveBegine, which raises
 * moveBegine; while that flag is up, Update looks for a reason to stop and FixedUpdate sweeps.
 * StopDash halts the mover and sends the exit message; SkillExitS restores layer and avoidance,
 * hits the lane enemies that were missed and publishes the kills. The sweeps and the exit share
 * _damagedPersons, which is emptied only at the exit, so a use has to exit before the next one
 * starts.
 */
#include "battle/skills/hero/Skill514.h"
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/team/AutoMoveHero.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/RaycastHit.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(514, Skill514)

using platform::Vector3;

namespace {

std::vector<Person*> Enemies(Person& owner) {
    auto* attack = owner.personAtk();
    return attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
}

bool Contains(const std::vector<Person*>& list, const Person* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

void Skill514::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    auto* center = platform::GameObject::Create("skill514Center");
    Flint::FlintExtensions::setParent(center, owner->GetTransform(), 1);
    center->GetTransform()->SetLocalPosition(center->GetTransform()->LocalPosition() +
                                             owner->GetTransform()->Forward() * CENTER_AHEAD);
    _Center = center;
    // Both shape values are read while cfgData is still held; the base call below moves it away.
    const auto area = SkillRange::ShapeValues(*cfgData, 2);
    auto* circle = owner->GetGameObject()->AddComponent<SkillRangeCircle>();
    circle->Center = center->GetTransform();
    // An A[0] of 2 gives a half of 1, widened by half again to a radius of 1.5.
    circle->Radius = area[0] * 0.5f * 1.5f;
    _skillRange = circle;
    distance = area[1];
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
    _rangeRectangle = owner->GetGameObject()->AddComponent<SkillRangeRectangle>();
    // Width takes A[1], the dash distance, so it is the extent along the dash; Length is the
    // extent across it.
    _rangeRectangle->Length = area[0] + owner->PhysicsRadius;
    _rangeRectangle->Width = area[1];
    _rangeRectangle->Center = owner->GetTransform();
}

void Skill514::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1070:
            if (HeroRuneLink::Carries(message, 1, 514))
                _skillAttr._SkillRatio.SetValue(message.param[0]);
            break;
        case 1071:
            if (HeroRuneLink::Carries(message, 1, 514))
                _firstEnemySrAdd = message.param[0];
            break;
        case 1072:
            if (HeroRuneLink::Carries(message, 1, 514)) {
                // Runes 1070 and 1072 write the same ratio, so the one announced last wins.
                _skillAttr._SkillRatio.SetValue(message.param[0]);
                OnSkillUsed = message.CallBack;
            }
            break;
        default:
            break;
    }
}

void Skill514::OnCasting() {
    SkillBase::OnCasting();
    // Kept from the start of the cast, so turning before Used does not change the direction of the
    // dash.
    _moveDir = _person->GetTransform()->Forward();
}

void Skill514::Used() {
    SkillBase::Used();
    // Zeroed before MoveBegine, whose first sweep can already kill.
    killCount = 0;
    moveBegine = false;
    DestroyEffect();
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                Vector3::Zero(), _person->ViewScale());
    MoveBegine();
    ShakeCamera(nullptr);
    PlaySound();
    if (OnSkillUsed)
        OnSkillUsed(std::any(static_cast<Skill*>(this)));
}

void Skill514::MoveBegine() {
    moveBegine = true;
    startPos = _person->GetTransform()->Position();
    // The lane is read before the mover gets its velocity, so it is measured from the starting
    // point. The exit uses this list for enemies that slipped between two sweeps: at 45 per second
    // and a physics step of 0.02 s, the hero moves 0.9 from one sweep to the next.
    _enemyInRange = _rangeRectangle->GetEnemyInRange(Enemies(*_person));
    _person->SetPhysicalLayer("OnlyGround");
    // A mask of 0 makes avoidance ignore every layer; the exit sets -1, which has all bits set, to
    // bring them back.
    if (auto* rvo = _person->rvoController())
        rvo->collidesWith = 0;
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(_moveDir * velocity());
    // Sweeps at once, so enemies already inside the circle are hit without waiting for a physics
    // step.
    EnableDamageS();
}

void Skill514::Update() {
    if (!moveBegine)
        return;
    // Measured as the straight line from startPos. The return after the stop keeps the checks
    // below from sending a second exit message in the same frame.
    if (Vector3::Distance(startPos, _person->GetTransform()->Position()) >= distance) {
        StopDash();
        return;
    }
    if (auto* controller = _person->characterController()) {
        // Only the side bit counts, so standing on the ground does not stop the dash.
        if ((controller->collisionFlags() & platform::CollidedSides) != 0)
            StopDash();
    } else if (auto* rvo = _person->rvoController()) {
        auto* transform = _person->GetTransform();
        platform::RaycastHit hit;
        const Vector3 origin = transform->Position() + Vector3::Up() * (rvo->height * 0.5f);
        if (platform::Physics::Raycast(
                origin, transform->Forward(), hit, rvo->radius * 2,
                static_cast<int>(platform::LayerMask::GetMask({"Ground", "GroundWall"}).Value())))
            StopDash();
    }
}

void Skill514::StopDash() {
    // Cleared before the message goes out, so neither Update nor FixedUpdate acts on this dash
    // again.
    moveBegine = false;
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(Vector3::Zero());
    _person->GetGameObject()->SendMessage("AnimMsgSkilExit");
}

void Skill514::FixedUpdate() {
    if (moveBegine)
        EnableDamageS();
}

void Skill514::EnableDamageS() {
    for (Person* target : _skillRange->GetEnemyInRange(Enemies(*_person))) {
        if (Contains(_damagedPersons, target))
            continue;
        // Recorded before the hit, so a size of 1 below means the first enemy swept in this dash.
        // With a ratio of 2 and rune 1071 at 0.5, that enemy is hit at 3 and the ratio returns to
        // 2 for the next one.
        _damagedPersons.push_back(target);
        const float old = _skillAttr._SkillRatio.Value();
        const bool raised = _firstEnemySrAdd > 0 && _damagedPersons.size() == 1;
        if (raised)
            _skillAttr._SkillRatio.SetValue(old * (1 + _firstEnemySrAdd));
        Hit(target);
        if (raised)
            _skillAttr._SkillRatio.SetValue(old);
    }
}

void Skill514::Hit(Person* target) {
    bool isDie = false;
    SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                               false, true);
    if (isDie)
        ++killCount;
}

// Calls Hit directly, so these hits use the plain ratio without rune 1071's raise, but still add
// to killCount.
void Skill514::CheckUnHurtPersons() {
    for (Person* target : _enemyInRange) {
        if (!Contains(_damagedPersons, target))
            Hit(target);
    }
}

void Skill514::SkillBegineS() {
    // The begin relay plays the dash effect again; the one it replaces has no time limit.
    DestroyEffect();
    SkillBase::SkillBegineS();
}

void Skill514::SkillExitS() {
    // Detached with its world placement kept, the effect stays where the dash ended instead of
    // following the hero.
    if (auto* shown = effect.Get())
        shown->GetTransform()->SetParent(nullptr, true);
    SkillBase::SkillExitS();
    moveBegine = false;
    auto* mover = _person->AutoMove();
    if (mover != nullptr)
        mover->SearchPath();
    _person->ResetPhysicalLayer();
    if (auto* rvo = _person->rvoController())
        rvo->collidesWith = -1;
    if (mover != nullptr)
        mover->SetInputVelocity(Vector3::Zero());
    // Comes before the lists are cleared, since it compares them, and before the report, so that
    // its kills are counted.
    CheckUnHurtPersons();
    _damagedPersons.clear();
    _enemyInRange.clear();
    if (killCount >= 1)
        platform::rx::MessageBroker::Default().Publish(
            MessageParamKillCount{_person, killCount, DamageType::Skill});
}

void Skill514::SkillDestroy() {
    SkillBase::SkillDestroy();
    // The anchor and the rectangle were made in Init beside the circle held in _skillRange, so
    // this class releases them itself.
    if (auto* center = _Center.Get())
        platform::GameObject::Destroy(center);
    if (_rangeRectangle != nullptr)
        _rangeRectangle->Dispose();
    _rangeRectangle = nullptr;
}

}  // namespace Orvex::Data
