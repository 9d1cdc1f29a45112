// Monster skill 3080, the damage aura: for V[0][1] whole seconds an aura effect on the monster and
// a magic hit on the enemies within A[0] at 0, 1, ... s. A Reset cuts the hits but leaves the
// effect on until SkillDestroy; a use during a running aura runs beside it.
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

// Uses can overlap: each one starts its own coroutine with its own aura, and what the runs share
// is the list _effectAll, the range and the duration read in Init.
class Skill3080 final : public SkillBase {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6750"; }
    std::int32_t AnimationStateName() const override { return 3080; }
    void Used() override {
        SkillBase::Used();
        StartCoroutine(TakeDamageCor());
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        // The base Init comes first because the reads from here on go through the members it
        // fills; the moved-from parameters must not be read any more.
        _duration = V(0, 1);
        _range = owner->GetGameObject()->AddComponent<SkillRangeCircle>();
        _range->Center = owner->GetTransform();
        _range->Radius = SkillRange::ShapeValues(*_cfgData, 1)[0];
        _skillRange = _range;
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillDestroy() override {
        SkillBase::SkillDestroy();
        // Ends the auras of runs that were cut before they could reach their own EndEffect.
        for (auto& shown : _effectAll)
            EndEffect(shown);
        _effectAll.clear();
    }

private:
    // The duration is cut to whole seconds: 3.7 gives n = 3, so hits at 0, 1 and 2 s and the
    // aura's end at 3 s. Below 1 the loop is skipped, and the aura is ended right after it was
    // started, without a hit.
    platform::Routine TakeDamageCor() {
        platform::WeakRef<platform::GameObject> aura = BattleServices::PlayEffectAtParent(
            effectPrefab(), _person->cachedTransform(), 0, {0, 1, 0}, 1);
        _effectAll.push_back(aura);
        const int n = static_cast<int>(std::trunc(_duration));
        for (int i = 0; i < n; ++i) {
            // Targets are gathered anew on each tick, so an enemy who steps in is hit from the
            // next tick on and one who has left is spared.
            auto* attack = _person->personAtk();
            const auto targets = _range->GetEnemyInRange(
                attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
            if (!targets.empty())
                SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(),
                                            false, false);
            // The wait also follows the last hit, which keeps the aura up for the full n seconds.
            co_await platform::WaitForSeconds(1);
        }
        // Takes only this run's aura off the list, so that a later SkillDestroy does not end it a
        // second time.
        std::erase(_effectAll, aura);
        EndEffect(aura);
    }

    SkillRangeCircle* _range = nullptr;
    float _duration = 0;
    std::vector<platform::WeakRef<platform::GameObject>> _effectAll;
};

ORVEX_SKILL(3080, Skill3080)

}  // namespace Orvex::Data
