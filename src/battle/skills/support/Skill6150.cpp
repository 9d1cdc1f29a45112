// Shock: every enemy in the circle around the target takes one hit, and each that fails its
// control test at level 5 gets the row's control status for its reduced control time.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

// Hit and control both happen inside UseSupportSkill, with no wait between them;
// UseSupportSkillPre only plays the effect, parented to the supporter.
class Skill6150 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6150_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        // The row's full control time; any shortening is worked out per person when the control is
        // tried.
        _duration = V(0, 1);
        _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
        _skillRange = _range;
    }
    void UseSupportSkillPre(Person*) override {
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 2, {}, 1);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        // The centre must be set before TakeDamage, which tests the circle at once; otherwise it
        // would use the place of an earlier cast.
        _range->Center = target->GetTransform();
        TakeDamage();
    }

    std::int32_t CONTROLL_LEVEL = 5;
    float _duration = 0;

private:
    void TakeDamage() {
        // AreaHit deals the damage and returns the list that the control step walks, so only
        // persons in the circle at this moment are tested, and the hit comes first. An empty list
        // skips the status lookup.
        const auto targets = SupportSkills::AreaHit(*_person, _range, _skillAttr,
                                                    _cfgData->skillid(), IsPhysicalHurt());
        if (targets.empty())
            return;
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        for (Person* person : targets)
            SupportSkills::TryControl(*person, CONTROLL_LEVEL, status, _duration);
    }

    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(6150, Skill6150)

}  // namespace Orvex::Data
