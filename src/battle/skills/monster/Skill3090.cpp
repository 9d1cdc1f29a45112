/*
 * Init hangs a circle range on the owner and shares the one pointer with the base class.
 * EnableDamageS gathers the enemies inside that circle, damages them as one list if there are any,
 * then plays the effect and shakes the camera in either case. It reads the range and the row, so
 * Init must have run before.
 */
#include "battle/skills/monster/Skill3090.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"

namespace Orvex::Data {

ORVEX_SKILL(3090, Skill3090)

void Skill3090::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _range = owner->GetGameObject()->AddComponent<SkillRangeCircle>();
    _range->Center = owner->GetTransform();
    _range->Radius = SkillRange::ShapeValues(*_cfgData, 1)[0];
    _skillRange = _range;
}

void Skill3090::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

void Skill3090::EnableDamageS() {
    auto* attack = _person->personAtk();
    // An owner without an attack part counts as having no enemies: nobody is hit, yet effect and
    // shake follow.
    const auto targets =
        _range->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    if (!targets.empty())
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false, true);
    BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 3,
                                       platform::Vector3::Zero(), 1);
    const auto* controlled = BattleServices::Roster().ControllPlayer;
    ShakeCamera(controlled != nullptr ? controlled->person : nullptr);
}

}  // namespace Orvex::Data
