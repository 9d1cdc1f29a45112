/*
 * Throws one fireball per use: the use runs the base step, then SpawnOne fills a shot and hands it
 * to the shared Fire, which gets FireBallDestroyed as its end callback. The target must not be
 * null, as SpawnOne dereferences it.
 */
#include "battle/skills/support/Skill6000.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(6000, Skill6000)

void Skill6000::InitProc() {
    BattleServices::AddToPreload(_fireBallDestroyEffect);
    SkillBaseSupport::InitProc();
}

void Skill6000::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    SpawnOne(target);
}

void Skill6000::SpawnOne(Person* target) {
    auto* self = _person->GetTransform();
    SupportSkills::Shot shot;
    shot.effect = effectPrefab();
    // Taken from the owner's facing: with Forward at (0, 0, 1) the offset is (0, 2.28, 1.64).
    shot.offset = self->Forward() * 1.64f + platform::Vector3::Up() * 2.28f;
    shot.speed = 15;
    shot.ratio = SR;
    shot.staticValue = StaticValue;
    shot.skillId = _cfgData->skillid();
    shot.physical = IsPhysicalHurt();
    SupportSkills::Fire(*_person, *target, shot, &Skill6000::FireBallDestroyed);
}

void Skill6000::FireBallDestroyed(platform::GameObject* effect, Person*) {
    // The burst is placed by the ball's own transform, so it comes before the ball is destroyed.
    BattleServices::PlayEffectAtPos(_fireBallDestroyEffect, effect->GetTransform(), 1.5f, 1, true);
    BattleServices::DestroyEffect(effect);
}

}  // namespace Orvex::Data
