// Arrow volley: five arrows fan out ahead of the supporter (they only show; their ratio is 0), and
// 0.2 s later every enemy in the fan takes one hit. Until the next volley every further skill damage
// the supporter deals to an enemy already struck costs it a quarter.
#include <algorithm>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// A use forgets the enemies struck before, fires the arrows and starts a coroutine that deals the
// fan's hit after HURT_DELAY. Separately, a hook on the supporter's skill damage passes through
// OnChangeSkillDamage, which records each enemy on its first damage and reduces what follows.
// _targets links the two: the use clears it and the hook fills it.
class Skill6350 final : public SkillBaseSupport {
public:
    static constexpr float REPEAT_DAMAGE = 0.25f;
    static constexpr float HURT_DELAY = 0.2f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        // Two values are requested because both indices are read below; they shape the arrow
        // spread, while the hit uses _rangeFan.
        const auto sizes = SkillRange::ShapeValues(*_cfgData, 2);
        _fanRadius = sizes[0];
        _fanDegree = sizes[1];
        if (SupportSkills::AreaSized(*_cfgData, 1)) {
            _rangeFan = SkillRangeFan::FromArea(*_person, *_cfgData);
            _skillRange = _rangeFan;
        }
        // The hook stays attached from Init until SkillDestroy, not just during a volley, and its
        // lambda captures a bare this, so Detach has to come before the skill goes away.
        _hook.Attach(*_person, _person->OnChangeSkillDamage, [this](float damage, Person* target) {
            return OnChangeSkillDamage(damage, target);
        });
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _rangeFan = nullptr;
        _hook.Detach();
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        // Cleared before anything of the new volley can deal damage, so each enemy's first damage
        // counts in full again.
        _targets.clear();
        SpawnArrow();
        StartCoroutine(HurtAll());
    }

    float _fanRadius = 0;
    float _fanDegree = 0;

private:
    void SpawnArrow() {
        const float d = _fanDegree * 0.25f;
        const platform::Vector3 forward = _person->GetTransform()->Forward();
        // Quarter steps spread five arrows over the whole fan: at 60 degrees d is 15, giving turns
        // of 0, 15, -15, 30 and -30.
        for (const float turn : {0.0f, d, -d, 2 * d, -2 * d})
            SpawnOne(platform::Quaternion::AngleAxis(turn, platform::Vector3::Up()) * forward);
    }
    void SpawnOne(const platform::Vector3& forward) {
        auto* attack = _person->personAtk();
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        shot.offset = platform::Vector3::Up() * 2;
        shot.speed = 20;
        shot.ratio = 0;
        shot.staticValue = StaticValue;
        shot.skillId = _cfgData->skillid();
        shot.physical = IsPhysicalHurt();
        SupportSkills::FireAlong(
            *_person, forward, attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{},
            shot,
            [](platform::GameObject* arrow, Person*) { BattleServices::DestroyEffect(arrow); });
    }
    platform::Routine HurtAll() {
        // Enemies are looked up after the wait, so the hit goes by where they stand then and not
        // at the cast.
        co_await platform::WaitForSeconds(HURT_DELAY);
        SupportSkills::AreaHit(*_person, _rangeFan, _skillAttr, _cfgData->skillid(),
                               IsPhysicalHurt());
    }
    float OnChangeSkillDamage(float damage, Person* target) {
        // The reduction does not compound: three damages of 100 to one enemy pass as 100, 25 and
        // 25, since each is scaled from its own incoming value. No skill id is checked, so
        // whichever skill damage reaches the hook first uses up the full one.
        const auto struck = std::find_if(_targets.begin(), _targets.end(),
                                         [target](const auto& t) { return t.Get() == target; });
        if (struck != _targets.end())
            return damage * REPEAT_DAMAGE;
        _targets.emplace_back(target);
        return damage;
    }

    SkillRangeFan* _rangeFan = nullptr;
    std::vector<platform::WeakRef<Person>> _targets;  // struck since the last volley
    HeldHook _hook;
};

ORVEX_SKILL(6350, Skill6350)

}  // namespace Orvex::Data
