// Rune 1045 of hero skill 509: the fan takes the rune row's area (A[0] radius, A[1] angle) and the
// rune plays the strike's opening look at the centre point the skill hands it.
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

// Hands radius and angle to the skill through the published list, and gets the centre back through
// the callback's argument.
class Skill1045 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_509"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // Fills _cfgData, which the area is read from; cfgData itself is moved away here.
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        // Asks for two values, so both indexes below are covered by the request.
        const auto area = SkillRange::ShapeValues(*_cfgData, 2);
        _radius = area[0];
        _degree = area[1];
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // The floats travel without names, so their order, radius before angle, is part of the
        // agreement with the reader.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {_radius, _degree},
                              HeroRuneLink::CallBackOf(this, &Skill1045::PlayEffectCallBack));
    }

private:
    void PlayEffectCallBack(const std::any& argument) {
        // The pointer form of any_cast yields null instead of throwing when the argument holds
        // another type; the type must be exactly GameObject*.
        auto* const* center = std::any_cast<platform::GameObject*>(&argument);
        // Covers both an argument of the wrong type and a GameObject pointer that is null; either
        // is logged and no look is played.
        if (center == nullptr || *center == nullptr) {
            Flint::FlintLog::LogErrorForamt("skill {0}: callback argument ignored: no centre",
                                            _cfgData->skillid());
            return;
        }
        // Plays at the centre object's transform, not the hero's.
        BattleServices::PlayEffectAtPos(effectPrefab(), (*center)->GetTransform(), 3, 1, false);
    }

    float _radius = 0;
    float _degree = 0;
};

ORVEX_SKILL(1045, Skill1045)

}  // namespace Orvex::Data
