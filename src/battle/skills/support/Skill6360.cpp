// Triple slam: three hits on the enemies around the supporter, 0.4 s and 0.9 s apart, each with its
// own ratio and a fresh list. The third also slows them and knocks up those failing the control test
// (status key 38, which the code fixes and the status table resolves; it reads no parameters).
#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill6360 final : public SkillBaseSupport {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;
    static constexpr std::uint32_t KNOCK_UP_KEY = 38;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SupportSetUp::Circle(*_person, *_cfgData);
        _skillRange = _range;
        _sr1 = V(0, 0);
        _sr2 = V(0, 1);
        _sr3 = V(0, 2);
        _reduceAttSpeed = V(0, 3);
        _reduceSpeed = V(0, 4);
        _duration = V(0, 5);
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _range = nullptr;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        StartCoroutine(Use());
    }

    float _sr1 = 0, _sr2 = 0, _sr3 = 0;
    float _reduceAttSpeed = 0;
    float _reduceSpeed = 0;
    float _duration = 0;

private:
    std::vector<Person*> Hit(float ratio) {
        auto targets = SupportSkills::EnemiesIn(*_person, _range);
        if (targets.empty())
            return targets;
        _skillAttr._SkillRatio.SetValue(ratio);
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), true,
                                    IsPhysicalHurt());
        return targets;
    }
    platform::Routine Use() {
        if (_range == nullptr || _person->personAtk() == nullptr)
            co_return;
        Hit(_sr1);
        co_await platform::WaitForSeconds(0.4f);
        Hit(_sr2);
        co_await platform::WaitForSeconds(0.9f);
        const auto targets = Hit(_sr3);
        const std::uint32_t slow = SkillLevel::EnemyStatus(*_cfgData, 0);
        for (Person* person : targets) {
            person->TryAddEffect(
                slow, {std::any(_reduceAttSpeed), std::any(_reduceSpeed), std::any(_duration)});
            // A refused knock-up (no row or class for the key) ends nothing: the rest go on.
            if (auto* attr = person->PersonAttr();
                attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
                person->TryAddEffect(KNOCK_UP_KEY, {});
        }
    }

    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(6360, Skill6360)

}  // namespace Orvex::Data
