/*
 * Gives the timed boss skills their shared cast: Used starts the timer, and PlayAtCaster and
 * StrikeParty are ready-made bodies for the moments a subclass fills in.
 */
#include "battle/skills/monster/TimedBossSkill.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

void TimedBossSkill::Used() {
    SkillBase::Used();
    // DamageTime() is virtual, so a subclass can move the hit alone, as 3250 does to 1.6 s.
    _skillMsg.SendMsgOneDamage(0, 0.1f, DamageTime(), 1.8f, 2, this);
}

void TimedBossSkill::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

void TimedBossSkill::SkillDestroy() {
    SkillBase::SkillDestroy();
    // The timer was handed this skill's pointer, so no moment may stay pending.
    _skillMsg.StopAllCoroutine();
}

void TimedBossSkill::PlayAtCaster() {
    auto* at = _person->GetTransform();
    BattleServices::PlayEffectAtPos(effectPrefab(), at->Position(), at->Rotation(), 3, 1);
}

void TimedBossSkill::StrikeParty(SkillRange& area, const std::vector<std::any>& status) {
    const auto targets = area.GetEnemyInRange(PartyCandidates());
    if (targets.empty())
        return;
    SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false, true);
    // The status goes on after the damage, to the same list of targets found before it.
    for (auto* target : targets)
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0), status);
}

}  // namespace Orvex::Data
