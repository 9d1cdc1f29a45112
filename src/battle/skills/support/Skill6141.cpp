/*
 * Keeps at most one ghost and one timer. A use first checks its target, then ends the living
 * ghost, spawns the next and starts its timer; a use that fails the checks leaves the living ghost
 * alone. Reset and SkillDestroy end both through DestroyGhostPlayer.
 */
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/IBattleStats.h"
#include "battle/skills/support/Skill6140.h"
#include "battle/team/Player.h"
#include "platform/engine/WaitForSeconds.h"

// Not registered: nothing in the tables creates the assist twin of the ghost hero.

namespace Orvex::Data {

Skill6141::~Skill6141() {
    _ghostPlayer.reset();
}

void Skill6141::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseAssister::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = V(0, 1);
}

void Skill6141::UseSupportSkill(Person* target) {
    SkillBaseAssister::UseSupportSkill(target);
    if (target == nullptr || !target->IsPlayer)
        return;
    auto* hero = target->GetComponent<Player>();
    auto* attack = target->personAtk();
    if (hero == nullptr || attack == nullptr)
        return;
    // Has to come before the spawn, because it also stops the old timer. With a duration of 10 and
    // a second use at 4 seconds, the old timer would otherwise end the new ghost after 6.
    DestroyGhostPlayer();
    _assisterPlayer = hero;
    const platform::WeakRef<Player> credited = hero;
    _ghostPlayer =
        GhostHero::Spawn(*hero, attack->targetType, SR, [credited](float damage, bool skill) {
            if (auto* p = credited.Get())
                BattleServices::Stats().AddPlayerBattleInfoTakeHurt(*p, damage, skill);
        });
    // A failed spawn leaves no ghost and starts no timer; the former ghost is already gone.
    if (_ghostPlayer)
        _cor = StartCoroutine(dealyDestroy());
}

platform::Routine Skill6141::dealyDestroy() {
    co_await platform::WaitForSeconds(_duration);
    _cor = {};  // the running timer is not stopped from inside itself
    DestroyGhostPlayer();
}

void Skill6141::DestroyGhostPlayer() {
    if (!_ghostPlayer)
        return;
    StopCoroutine(_cor);
    _ghostPlayer.reset();
}

void Skill6141::Reset() {
    SkillBaseAssister::Reset();
    DestroyGhostPlayer();
}

void Skill6141::SkillDestroy() {
    SkillBaseAssister::SkillDestroy();
    DestroyGhostPlayer();
}

}  // namespace Orvex::Data
