/*
 * Turns one lethal blow into a survivable one, then soaks up later damage for a while. OnDying
 * cuts the blow, fills `_defendHp` and schedules ShieldFinish; OnPersonHurt drains that pool until
 * it is empty or the delayed call clears it. `isUsed` decides whether the save is ready, and both
 * OnDying and the kill-all message change it.
 */
#include "battle/skills/common/Skill5004.h"
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(5004, Skill5004)
ORVEX_SKILL(5005, Skill5004)
ORVEX_SKILL(5006, Skill5004)

namespace {
constexpr const char* SHIELD_FINISH = "ShieldFinish";
}

void Skill5004::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    isUsed = false;
    _dyingHook.Attach(*owner, owner->OnDying,
                      [this](float damage, Person* attacker) { return OnDying(damage, attacker); });
    ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _hurtHook.Attach(*owner, owner->OnHurt, [this](float damage, Person* attacker) {
        return OnPersonHurt(damage, attacker);
    });
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { isUsed = false; })
        .AddTo(_Subs);
}

float Skill5004::OnDying(float damage, Person*) {
    if (isUsed) {
        isUsed = false;
        return damage;
    }
    isUsed = true;
    auto* attr = _person->PersonAttr();
    // A maximum of 2000 HP and a ration of 0.1 give a pool of 200; without attributes the pool is
    // 0 and absorbs nothing.
    _defendHp = (attr != nullptr ? attr->MaxHp : 0) * ration;
    Invoke(SHIELD_FINISH, DURATION);
    PlayerEffect();
    // An owner at 80 HP takes 79 and is left with 1.
    return _person->HP() - 1;
}

void Skill5004::PlayerEffect() {
    effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                platform::Vector3::Zero(), 1);
}

float Skill5004::OnPersonHurt(float damage, Person*) {
    if (_defendHp <= 0)
        return damage;
    // A pool of 200 swallows a blow of 150 and keeps 50; a following blow of 70 empties it and
    // lets 20 through. A blow equal to the pool also ends the shield, with 0 passing.
    if (damage < _defendHp) {
        _defendHp -= damage;
        return 0;
    }
    const float through = damage - _defendHp;
    _defendHp = 0;
    DestroyEffect();
    return through;
}

void Skill5004::ShieldFinish() {
    _defendHp = 0;
    DestroyEffect();
}

void Skill5004::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    // Both handlers capture `this`, so they must not stay on the owner's hooks after the skill is
    // gone.
    _dyingHook.Detach();
    _hurtHook.Detach();
}

const platform::OperationTable* Skill5004::Operations() const {
    // Invoke gets only a name, and this table ties it to ShieldFinish. It starts from the base's
    // table so that the names registered there are kept.
    static const platform::OperationTable table =
        platform::OperationTable(SkillBasePassive::Operations())
            .Add(SHIELD_FINISH, &Skill5004::ShieldFinish);
    return &table;
}

}  // namespace Orvex::Data
