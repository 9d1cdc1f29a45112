// Monster skill 3210: every enemy is marked at the cast start; at the damage moment of its
// "SpecialAttack" the marks show their effect and 0.5 s later everyone in a mark takes a physical
// hit and the row's enemy status with [V[0][1]]. An enemy that came after the marking has no mark.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MarkedBlast.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill3210 final : public MarkedBlast {
public:
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        MarkedBlast::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
    }
    void OnCasting() override {
        MarkedBlast::OnCasting();
        LayMarks(EnemiesOf(*_person), "3210Target");
    }
    void EnableDamageS() override { StartCoroutine(durationEffect()); }

private:
    platform::Routine durationEffect() {
        const auto enemies = EnemiesOf(*_person);
        std::vector<platform::WeakRef<Person>> marked(enemies.begin(), enemies.end());
        for (std::size_t i = 0; i < marked.size(); ++i) {
            if (auto* holder = Holder(i))
                BattleServices::PlayEffectAtPos(effectPrefab(), holder->Position(),
                                                holder->Rotation(), 4, 1);
        }
        co_await platform::WaitForSeconds(0.5f);
        for (std::size_t i = 0; i < marked.size() && i < _range.size(); ++i) {
            const auto targets = InMark(i);
            ShakeCamera(marked[i].Get());
            if (targets.empty())
                continue;
            SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false,
                                        true);
            for (auto* target : targets)
                target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0), {std::any(_duration)});
        }
        UnloadProjects();
    }

    float _duration = 0;
};

ORVEX_SKILL(3210, Skill3210)

}  // namespace Orvex::Data
