// Rune 1001 of hero skill 500: the strike's fan becomes the rune's (A[0] radius, A[1] angle) and
// its look the rune's.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

// Hands the parent a replacement fan and a callback for the look; the rune itself deals no damage.
class Skill1001 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1000"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // The shape is read before the base call because that call moves `cfgData` away, leaving
        // the parameter empty.
        const auto area = SkillRange::ShapeValues(*cfgData, 2);
        _Radius = area[0];
        _Degree = area[1];
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // Readers take the values by position, radius first and angle second. The callback holds
        // the rune weakly, so a parent may keep it and call it after the rune is gone.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {_Radius, _Degree},
                              HeroRuneLink::CallBackOf(this, &Skill1001::PlayEffectCallBack));
    }

    float _Radius = 0;
    float _Degree = 0;

private:
    // The argument is ignored; any call plays the look, with a time limit of 3.
    void PlayEffectCallBack(const std::any&) {
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 3, 1, false);
    }
};

ORVEX_SKILL(1001, Skill1001)

}  // namespace Orvex::Data
