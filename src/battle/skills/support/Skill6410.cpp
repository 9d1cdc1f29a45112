// Piercing strike: the enemies in the rectangle ahead of the supporter, nearest first, each take a
// hit of their own critical draw at a falling share of the ratio (100 %, 85 %, ... and 40 % from the
// fifth on); the ratio is then back where it was and the passive 6420 hears whom it hit.
#include <algorithm>
#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6410 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr std::uint32_t PASSIVE_ID = 6420;
    static constexpr float FALL_OFF = 0.15f;
    static constexpr float LEAST_SHARE = 0.4f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SupportSkills::Rectangle(*_person, *_cfgData);
        _skillRange = _range;
        HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, OnSkillUsed, _Subs);
    }
    void SkillDestroy() override {
        SkillBaseSupport::SkillDestroy();
        _range = nullptr;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        TakeDamage();
    }

    RuneCallBack OnSkillUsed;

private:
    void TakeDamage() {
        auto list = SupportSkills::EnemiesIn(*_person, _range);
        if (list.empty())
            return;
        const platform::Vector3 from = _person->GetTransform()->Position();
        const auto distance = [&from](const Person* p) {
            return (p->GetTransform()->Position() - from).SqrMagnitude();
        };
        std::stable_sort(list.begin(), list.end(), [&](const Person* a, const Person* b) {
            return distance(a) < distance(b);
        });
        const float r = _skillAttr._SkillRatio.Value();
        const bool physical = IsPhysicalHurt();
        for (std::size_t i = 0; i < list.size(); ++i) {
            _skillAttr._SkillRatio.SetValue(
                r * std::max(1 - FALL_OFF * static_cast<float>(i), LEAST_SHARE));
            bool isDie = false;
            SkillDamage::TakeDamageOne(_person, _skillAttr, list[i], isDie, _cfgData->skillid(),
                                       false, true, physical);
        }
        _skillAttr._SkillRatio.SetValue(r);
        if (OnSkillUsed)
            OnSkillUsed(std::any(list));
    }

    SkillRangeRectangle* _range = nullptr;
};

ORVEX_SKILL(6410, Skill6410)

}  // namespace Orvex::Data
