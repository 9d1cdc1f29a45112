// Monster passive 2015, thorns: every hit on the owner answers its attacker (or, for a supporter
// sharing its player's HP, that player's hero) with V[0][0] × the owner's skill attack as a magic
// skill hit, at most once per attacker in 0.5 s. An attacker carrying the counter skill 10004 is
// never answered.
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <deque>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Skill2015 final : public SkillBasePassive {
public:
    static constexpr std::uint32_t COUNTER_SKILL = 10004;
    static constexpr float BLOCK_SECONDS = 0.5f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _hook.Attach(*owner, owner->OnHurt, [this](float damage, Person* attacker) {
            OnHurt(attacker);
            return damage;
        });
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _hook.Detach();
        _hitPersons.clear();
    }

private:
    static bool CarriesCounter(const Person& attacker) {
        for (auto* skill : attacker.GetGameObject()->GetComponents<Skill>()) {
            if (const auto* row = skill->SkillCfg();
                row != nullptr && row->skillid() == COUNTER_SKILL)
                return true;
        }
        return false;
    }
    void OnHurt(Person* attacker) {
        if (attacker == nullptr || _isHurting || CarriesCounter(*attacker) ||
            std::find(_hitPersons.begin(), _hitPersons.end(), attacker) != _hitPersons.end())
            return;
        _isHurting = true;
        _hitPersons.emplace_back(attacker);
        auto* attr = _person->PersonAttr();
        const float reflected =
            attr != nullptr ? _ration * (attr->SkillAttackValuePartC.Value() + attr->BuffValue(152))
                            : 0;
        Person* receiver = attacker;
        if (auto* attack = attacker->personAtk(); attack != nullptr && attack->IsSupport()) {
            if (auto* hero = BattleServices::SharedHpPlayer(*attacker))
                receiver = hero;
        }
        bool isDie = false;
        receiver->TakeSkillDamage(reflected, _person, isDie, false, false, false);
        StartCoroutine(DelayRemoveHitPerson());
        _isHurting = false;
    }
    platform::Routine DelayRemoveHitPerson() {
        co_await platform::WaitForSeconds(BLOCK_SECONDS);
        if (!_hitPersons.empty())
            _hitPersons.pop_front();
    }

    float _ration = 0;
    // Compared by identity only; a gone attacker's entry just expires.
    std::deque<platform::WeakRef<Person>> _hitPersons;
    bool _isHurting = false;
    HeldHook _hook;
};

ORVEX_SKILL(2015, Skill2015)

}  // namespace Orvex::Data
