/*
 * Takes over Skill6000's use and changes the bolt: SpawnOne fills a Shot, decides at launch
 * whether it carries the holding status, and fires it. Init also listens for the passive's
 * callback, which is packed into that status.
 */
#include "battle/skills/support/Skill6170.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

ORVEX_SKILL(6170, Skill6170)

void Skill6170::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    Skill6000::Init(owner, std::move(cfgData), std::move(skillData));
    _radioPVE = V(0, 1);
    _duration = V(0, 2);
    _ratioPVP = V(0, 3);
    HeroRuneLink::Listen(
        owner,
        [this](const MessageParamSkillInterface& m) {
            if (m.Id == RUNE_ID)
                OnEnemyStatusRemoved = m.CallBack;
        },
        _Subs);
}

bool Skill6170::CanStone() const {
    // Const, yet each call makes a draw, so asking twice for one bolt would shift later results.
    return SupportSkills::ModeChance(_radioPVE, _ratioPVP);
}

void Skill6170::SpawnOne(Person* target) {
    SupportSkills::Shot shot;
    shot.effect = effectPrefab();
    shot.offset = platform::Vector3::Up() * 2;
    shot.speed = 10;
    shot.ratio = SR;
    shot.staticValue = StaticValue;
    shot.skillId = _cfgData->skillid();
    shot.physical = false;
    auto* attr = target->PersonAttr();
    // The chance stands first so that the draw is made for each bolt, even at a target without
    // attributes. The control test runs only after the chance succeeds.
    if (CanStone() && attr != nullptr && attr->BeControlled(CONTROLL_LEVEL)) {
        shot.statusId = SkillLevel::EnemyStatus(*_cfgData, 0);
        // Time and callback are fixed at launch: the callback is copied, so a later message does
        // not alter bolts in flight.
        shot.statusParam = {std::any(attr->ControllTime(_duration)),
                            std::any(OnEnemyStatusRemoved)};
    }
    SupportSkills::Fire(*_person, *target, shot, [](platform::GameObject* bolt, Person*) {
        BattleServices::DestroyEffect(bolt);
    });
}

}  // namespace Orvex::Data
