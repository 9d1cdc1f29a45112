// Passive of the holding bolt 6170: when the hold on an enemy ends, every enemy around it takes one
// magic hit (the held one too, while it lives among the enemies).
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6620 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6620"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _skillAttr.Init(1, SkillLevel::V(*_cfgData, _levelIndex, 0, 0), _person->PersonAttr(),
                        SkillLevel::S(*_cfgData, _levelIndex, 0, 0));
        _skillRange = SkillRangeCircle::FromArea(*_person, *_cfgData);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // Publishing under the skill's own id lets a skill that keeps a callback for that id reach
        // OnStatusRemoved without knowing this class.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6620::OnStatusRemoved));
    }

private:
    // The payload has to hold exactly a `Person*`. The pointer form of any_cast gives null for
    // another type instead of throwing, so a wrong or empty payload ends here without a hit, as
    // does a null person.
    void OnStatusRemoved(const std::any& obj) {
        auto* const* held = std::any_cast<Person*>(&obj);
        if (held == nullptr || *held == nullptr)
            return;
        auto* at = (*held)->GetTransform();
        // The circle is moved onto the held enemy before AreaHit uses it; left alone it would keep
        // the centre of the previous call.
        _skillRange->Center = at;
        const auto targets =
            SupportSkills::AreaHit(*_person, _skillRange, _skillAttr, _cfgData->skillid(), false);
        // The effect depends on the hit list, so a hold that ends with nobody in the circle shows
        // nothing.
        if (!targets.empty())
            BattleServices::PlayEffectAtPos(effectPrefab(), at, 2, 1, true);
    }

    SkillAttribute _skillAttr;
    SkillRangeCircle* _skillRange = nullptr;
};

ORVEX_SKILL(6620, Skill6620)

}  // namespace Orvex::Data
