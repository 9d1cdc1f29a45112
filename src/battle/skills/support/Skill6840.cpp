/*
 * Dashes the supporter forward and then hurts the enemies that stood in the rectangle when the
 * dash began; with the passive linked, a chance decides on a second dash back. TakeDamageCor leads
 * the cast, while FixedUpdate watches the movement, and the two meet in moveBegine: MoveBegine
 * sets it, StopDash clears it, and FinishDash waits for that. _inCast spans the whole cast, and
 * EndCast uses it to undo the layer and the movement once.
 */
#include "battle/skills/support/Skill6840.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/base/Random.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6840, Skill6840)

using platform::Vector3;

void Skill6840::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _rect = SupportSkills::Rectangle(*_person, *_cfgData);
    _skillRange = _rect;
    // The dash is as long as the rectangle reaches; an unsized one (logged) gives no dash.
    distance = _rect != nullptr ? _rect->Width : 0;
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 1,
        [this](const std::vector<float>& param) { _secondRation = param[0]; }, _Subs);
}

void Skill6840::InitProc() {
    SkillBase::InitProc();
    BattleServices::AddToPreload(ATT_EFFECT);
}

void Skill6840::UseSupportSkillPre(Person*) {
    // The look of an earlier cast goes first, as effect can hold only one.
    DestroyEffect();
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 1.5f,
                                                Vector3::Zero(), 1);
}

void Skill6840::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    // An unsized rectangle (its error logged at Init) gives no dash; one cast dashes at a time.
    if (!(distance > 0) || _inCast)
        return;
    StartCoroutine(TakeDamageCor());
}

void Skill6840::MoveBegine(const Vector3& moveDir) {
    moveBegine = true;
    ++_dashes;
    startPos = _person->GetTransform()->Position();
    _enemyInRange.clear();
    // The victims are chosen here, not at the end: an enemy that leaves the rectangle during the
    // dash is still hurt, and one that enters it later is not. They are held weakly because they
    // may be gone by then.
    for (auto* enemy : SupportSkills::EnemiesIn(*_person, _rect))
        _enemyInRange.emplace_back(enemy);
    _person->SetPhysicalLayer(DASH_LAYER);
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(moveDir * DASH_SPEED);
    BattleServices::PlayEffectAtParent(ATT_EFFECT, _person->GetTransform(), 1, Vector3::Zero(), 1);
}

// Ends a dash on the first step at which it has covered its distance or touches something with its
// side. It only stops the movement; the damage is left to FinishDash.
void Skill6840::FixedUpdate() {
    if (!moveBegine)
        return;
    if (Vector3::Distance(startPos, _person->GetTransform()->Position()) >= distance)
        StopDash();
    auto* controller = _person->characterController();
    // The distance test above may have ended the dash already, hence the second look at
    // moveBegine.
    if (moveBegine && controller != nullptr &&
        (controller->collisionFlags() & platform::CollidedSides) != 0)
        StopDash();
}

void Skill6840::StopDash() {
    moveBegine = false;
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(Vector3::Zero());
}

platform::Routine Skill6840::FinishDash() {
    const float start = platform::Time::time();
    // The time limit ends a dash that neither covers its distance nor hits a side, for example
    // when the supporter has no mover; otherwise the cast would never finish.
    while (moveBegine && platform::Time::time() - start < MAX_DASH_SECONDS)
        co_await platform::NextFrame{};
    StopDash();
    std::vector<Person*> struck;
    for (const auto& enemy : _enemyInRange)
        if (auto* alive = enemy.Get())
            struck.push_back(alive);
    if (!struck.empty())
        SkillDamage::TakeDamageList(_person, _skillAttr, struck, _cfgData->skillid(), true,
                                    IsPhysicalHurt());
}

platform::Routine Skill6840::TakeDamageCor() {
    _inCast = true;
    const Vector3 dir = _person->GetTransform()->Forward();
    MoveBegine(dir);
    auto first = FinishDash();
    co_await std::move(first);
    // A value of 0.3 gives a second dash in about 30 of 100 casts. At 0, without the passive, no
    // random number is drawn.
    if (_secondRation > 0 && _secondRation > platform::Random::Value()) {
        auto second = BegineSecond(-dir);
        co_await std::move(second);
    }
    EndCast();
}

platform::Routine Skill6840::BegineSecond(Vector3 moveDir) {
    BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 1.5f,
                                       Vector3::Zero(), 1);
    // The turn comes before MoveBegine, so that the supporter already faces the new way when the
    // second list of enemies is taken.
    _person->GetTransform()->Rotate({0, 180, 0});
    co_await platform::WaitForSeconds(TURN_WAIT);
    MoveBegine(moveDir);
    auto dash = FinishDash();
    co_await std::move(dash);
}

void Skill6840::EndCast() {
    // Once a cast has ended, a later Reset or SkillDestroy must not disturb the supporter's path,
    // layer or velocity.
    if (!_inCast)
        return;
    _inCast = false;
    moveBegine = false;
    auto* mover = _person->AutoMove();
    if (mover != nullptr)
        mover->SearchPath();
    // The dash layer is kept through the turn between two dashes and given back only here.
    _person->ResetPhysicalLayer();
    if (mover != nullptr)
        mover->SetInputVelocity(Vector3::Zero());
    _enemyInRange.clear();
}

void Skill6840::Reset() {
    SkillBaseSupport::Reset();
    EndCast();
}

void Skill6840::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    _rect = nullptr;
    EndCast();
}

}  // namespace Orvex::Data
