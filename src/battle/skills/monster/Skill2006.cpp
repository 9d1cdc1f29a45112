// Monster passive 2006, damage aura: once a second from set-up every enemy within A[0] of the owner
// (height counted) takes a magic skill hit of V[0][0] × its own maximum HP, truncated.
#include "battle/skills/SkillRegistry.h"

#include <cmath>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

// One endless routine does the work until SkillDestroy stops it. The ratio and the radius are read
// once at set-up, while the enemies, their positions and their maximum HP are read afresh on each
// pass.
class Skill2006 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        range = SkillRange::ShapeValues(*_cfgData, 1)[0];
        _cor = StartCoroutine(takeDamage());
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        if (_cor.IsRunning())
            StopCoroutine(_cor);
        _cor = {};
    }

private:
    platform::Routine takeDamage() {
        for (;;) {
            // The wait stands at the top, so the first hit lands a second after set-up and the
            // continue for a missing attack driver cannot spin without a pause.
            co_await platform::WaitForSeconds(1);
            auto* attack = _person->personAtk();
            if (attack == nullptr)
                continue;
            const auto center = _person->GetTransform()->Position();
            for (auto* enemy : attack->GetEnemy()) {
                auto* attr = enemy != nullptr ? enemy->PersonAttr() : nullptr;
                // An enemy exactly at range is still hit; one without attributes is skipped
                // because its maximum HP sets the damage.
                if (attr == nullptr ||
                    platform::Vector3::Distance(center, enemy->GetTransform()->Position()) > range)
                    continue;
                bool isDie = false;
                // With a ration of 0.05, an enemy of 1234 maximum HP takes 61, cut down from 61.7.
                // The value left in isDie is not used.
                enemy->TakeSkillDamage(std::trunc(ration * attr->MaxHp), _person, isDie, false,
                                       false, false);
            }
        }
    }

    float ration = 0;
    float range = 0;
    platform::Coroutine _cor;
};

ORVEX_SKILL(2006, Skill2006)

}  // namespace Orvex::Data
