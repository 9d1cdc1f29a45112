// Monster passive 2002: 3 s after set-up a shield takes V[0][0] off each of the next V[0][1] hits;
// the hit that reaches the count still is reduced and breaks it, and V[0][2] s later it is back.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

// AddEffect attaches the damage hook, which stays on while the shield is broken; _count alone
// decides whether a hit is reduced. It climbs from 0 to maxCount, stays there during the recovery
// and returns to 0 in ShiedBreak.
class Skill2002 final : public SkillBasePassive {
public:
    static constexpr float RAISE_DELAY = 3;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_2002"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        // The cast cuts off any fraction. With 0 or less, OnHurt passes damage unchanged and no
        // break starts.
        maxCount = static_cast<int>(SkillLevel::V(*_cfgData, _levelIndex, 0, 1));
        recoverTime = SkillLevel::V(*_cfgData, _levelIndex, 0, 2);
        StartCoroutine(AddEffect());
    }
    void SkillDestroy() override {
        // The hook's lambda captures this skill, so it comes off before the base tears the skill
        // down.
        _hook.Detach();
        SkillBasePassive::SkillDestroy();
    }

private:
    platform::Routine AddEffect() {
        co_await platform::WaitForSeconds(RAISE_DELAY);
        effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                    {0, _person->PhysicsHeight / 2, 0},
                                                    _person->ViewScale());
        _hook.Attach(*_person, _person->OnHurt,
                     [this](float damage, Person* attacker) { return OnHurt(damage, attacker); });
    }
    float OnHurt(float damage, Person*) {
        if (_count >= maxCount)
            return damage;
        // With a ration of 0.3 and a maxCount of 3, three hits of 100 come out as 70 each. The
        // third starts the break, once, and a fourth during the recovery passes at 100.
        if (++_count == maxCount)
            StartCoroutine(ShiedBreak());
        return (1 - ration) * damage;
    }
    platform::Routine ShiedBreak() {
        DestroyEffect();
        co_await platform::WaitForSeconds(recoverTime);
        effect = PlayAttached(effectPrefab(), _person->cachedTransform(), 1);
        // Reset only after the wait, since a count below maxCount is what makes OnHurt reduce
        // again.
        _count = 0;
    }

    float ration = 0;
    int maxCount = 0;
    float recoverTime = 0;
    int _count = 0;
    HeldHook _hook;
};

ORVEX_SKILL(2002, Skill2002)

}  // namespace Orvex::Data
