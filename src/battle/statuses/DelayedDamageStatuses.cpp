// The statuses that deal their damage when they end: stored damage, the growing bomb and the
// delayed explosion.
#include <algorithm>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "battle/statuses/Status2800.h"
#include "battle/statuses/Status2900.h"
#include "battle/statuses/Status2910.h"
#include "battle/statuses/StatusParams.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

// The credited actor of a delayed hit; none once it has left the fight, a normal turn of a battle:
// the damage calls need one, so the hit is dropped.
Person* Credited(const platform::WeakRef<Person>& owner, std::uint32_t id) {
    // The reference is weak, so an actor destroyed since the status began reads as null here.
    Person* person = owner.Get();
    if (person == nullptr)
        Flint::FlintLog::LogFormat("status {0}: its caster left the fight, its hit dropped", id);
    return person;
}

// A carrier taken off the battle (its object destroyed, as at the battle's end, or put away) takes
// no hit that a status keeps for its end: its caster may be gone before it.
bool OffTheBattle(const Person& carrier) {
    // The null test must come first, as the other two read the object.
    const auto* object = carrier.GetGameObject();
    return object == nullptr || object->IsDestroying() || !object->ActiveInHierarchy();
}

}  // namespace

void Status2800::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _hurtRatio = p.Float(0);
    SetDuration(p.Float(1));
    _owner = p.LiveActor(2);
    _isPhysicalHurt = p.Bool(3);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2800::Add() {
    StatusDuration::Add();
    _totalHurt = 0;
    // Only listens: the damage is added to the total and handed on unchanged, so the carrier still
    // takes each hit in full when it lands.
    _hurt = _person->OnHurt.Subscribe([this](float damage, Person*) {
        _totalHurt += damage;
        return damage;
    });
}

void Status2800::Remove() {
    StatusDuration::Remove();
    // Unsubscribed before the stored hit is dealt, so that hit cannot be counted into the total or
    // call a handler of an ended status.
    _person->OnHurt.Unsubscribe(_hurt);
    _hurt = 0;
    if (_person->isDie() || OffTheBattle(*_person))
        return;
    if (auto* owner = Credited(_owner, id)) {
        bool isDie = false;
        // Hits of 100 and 50 at a ratio of 0.4 end in one hit of 60.
        _person->TakeRealSkillDamage(_totalHurt * _hurtRatio, owner, isDie);
    }
}

void Status2900::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _damage = p.Float(0);
    _maxDamage = p.Float(1);
    SetDuration(p.Float(2));
    _owner = p.LiveActor(3);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2900::Add() {
    SetEffect(PlayStatusEffect(_person->GetTransform(), HeadOffset()));
    if (Grows()) {
        // Counts normal hits only, and passes their damage on as it came.
        _hit = _person->OnNormalHurt.Subscribe([this](float damage, Person*) {
            ++hitCount;
            return damage;
        });
    }
}

void Status2900::Remove() {
    StatusDuration::Remove();
    // The explosion plays at the place of the status's own look, ahead of the checks below, so it
    // is shown even when the hit is then dropped.
    if (auto* look = effect())
        BattleServices::PlayEffectAtPos(ExplodeEffect, look->GetTransform(), 2, 1, true);
    float blast = _damage;
    if (Grows()) {
        _person->OnNormalHurt.Unsubscribe(_hit);
        _hit = 0;
        // Each counted hit adds GROWTH times the base damage, up to the maximum: a base of 100
        // that has grown to 300 under a maximum of 250 deals 250. A bomb that does not grow deals
        // _damage as given, without this cap.
        blast = std::min(_maxDamage, _damage * (1 + GROWTH * static_cast<float>(hitCount)));
    }
    if (OffTheBattle(*_person))
        return;
    if (auto* owner = Credited(_owner, id)) {
        bool isDie = false;
        _person->TakeSkillDamage(blast, owner, isDie, false, true, true);
    }
}

void Status2910::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _damageDuration = p.Float(0);
    using SharedAttr = std::shared_ptr<const SkillAttribute>;
    _skillAttr = p.Get<SharedAttr>(1, "std::shared_ptr<const SkillAttribute>");
    // The pointer can have the right type and still be empty; Explode dereferences it, so an empty
    // one is refused here.
    if (_skillAttr == nullptr)
        throw StatusParamError(1, "skill values", "none");
    _owner = p.LiveActor(2);
    _skillId = p.Id(3);
    _isPhysical = p.Bool(4);
    _explodeEffect = p.Get<std::string>(5, "text");
    // The path is checked now, while the parameter can still be named in the error, and not when
    // the explosion tries to load it.
    if (!platform::SafeName::IsSafeRelativePath(_explodeEffect))
        throw StatusParamError(5, "a resource path", "\"" + _explodeEffect + "\"");
    _explodeHurt = p.Bool(6);
    // The countdown would end it a second after the explosion.
    SetDuration(_damageDuration + 1);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2910::Add() {
    SetEffect(PlayStatusEffect(_person->GetTransform(), HeadOffset()));
    // This routine, not the countdown, sets off the explosion: with a delay of 3 the blast comes
    // at 3 s, while the duration is 4.
    _damageCor.Start(BattleHost(), TakeDamameCor(weak_from_this(), this));
}

// The raw pointer is used after the wait only once the weak one has been locked; `keep` then holds
// the status alive through Explode, which destroys it.
platform::Routine Status2910::TakeDamameCor(std::weak_ptr<StatusBase> status, Status2910* self) {
    co_await platform::WaitForSeconds{self->_damageDuration};
    const auto keep = status.lock();
    if (keep == nullptr || self->IsDestroyed())
        co_return;
    self->Explode();
}

void Status2910::Explode() {
    Person* owner = _owner.Get();
    // A caster that is gone or dead deals no damage and sends no message, yet the explosion is
    // still shown and the status still ends.
    if (owner != nullptr && !owner->isDie()) {
        bool isDie = false;
        SkillDamage::TakeDamageOne(owner, *_skillAttr, _person, isDie, _skillId, false, true,
                                   _isPhysical);
        if (_explodeHurt)
            platform::rx::MessageBroker::Default().Publish(
                MessageParamStatus2910Explode{owner, _person});
    }
    // Without a look of its own the status explodes at the carrier's position.
    auto* look = effect();
    BattleServices::PlayEffectAtPos(
        _explodeEffect, look != nullptr ? look->GetTransform() : _person->GetTransform(),
        EXPLODE_EFFECT_TIME, 1, true);
    // Explode runs inside this very routine, so the handle lets go of it first; otherwise the Stop
    // in Remove would act on the routine that is still running.
    _damageCor.Forget();
    Destroy();
}

void Status2910::Remove() {
    StatusDuration::Remove();
    if (auto* look = effect())
        BattleServices::DestroyEffect(look);
    // When the status is ended early, this cancels the waiting explosion, so no damage is dealt.
    _damageCor.Stop();
}

}  // namespace Orvex::Data
