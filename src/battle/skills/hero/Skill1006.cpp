// Rune 1006 of hero skill 501: at every exit of 501 one shot flies straight on from the hero along
// its facing (radius A[0] / 2, distance A[1], ratio V[0][0]).
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill1006 final : public SkillBaseRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1006"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _sr = SkillLevel::V(*_cfg, _levelIndex, 0, 0);
        const auto area = SkillRange::ShapeValues(*_cfg, 2);
        _radius = area[0] * 0.5f;
        _movDis = area[1];
    }
    void ParentCallBack(const std::any&) override {
        HeroRuneLink::SpawnShot(effectPrefab(), _person, _person->cachedTransform()->Rotation(),
                                _radius, _movDis, _sr, _cfg->skillid(), StaticValue);
    }

    float _radius = 0;
    float _movDis = 0;
    float _sr = 0;
};

ORVEX_SKILL(1006, Skill1006)

}  // namespace Orvex::Data
