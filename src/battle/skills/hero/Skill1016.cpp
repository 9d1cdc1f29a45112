// Rune 1016 of hero skill 503: at every exit of 503 four shots leave the hero along the diagonals,
// 45 and 135 degrees to each side of its facing (ratio V[0][0], radius V[0][1] / 2, distance
// V[0][2]).
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

// Spawns from its own message listener rather than from a parent callback; Init reads the shot's
// numbers once and every later exit reuses them.
class Skill1016 final : public SkillBaseRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1016"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _sr = SkillLevel::V(*_cfg, _levelIndex, 0, 0);
        // The row gives the full width and the shot takes a radius: a value of 3 becomes 1.5.
        _radius = SkillLevel::V(*_cfg, _levelIndex, 0, 1) * 0.5f;
        _movDis = SkillLevel::V(*_cfg, _levelIndex, 0, 2);
        // Set up after the numbers are read, so a message can't meet a shot with zero radius or
        // distance.
        HeroRuneLink::Listen(
            owner,
            [this](const MessageParamSkillInterface& m) {
                // The listener also hears other skills; without this test their messages would
                // fire shots too.
                if (m.Id == PARENT_ID)
                    SpawnOtherHitter();
            },
            _Subs);
    }

    float _radius = 0;
    float _movDis = 0;
    float _sr = 0;

private:
    static constexpr std::uint32_t PARENT_ID = 503;

    void SpawnOtherHitter() {
        // Read once before the loop, so all four shots share one facing.
        const auto angles = _person->cachedTransform()->EulerAngles();
        // The turns are added to the yaw only, keeping pitch and roll. A hero facing 90 degrees
        // shoots at 135, 225, 315 and 405, the last being the same direction as 45.
        for (const float turn : {45.0f, 135.0f, 225.0f, 315.0f})
            HeroRuneLink::SpawnShot(
                effectPrefab(), _person,
                platform::Quaternion::Euler(angles.x, angles.y + turn, angles.z), _radius, _movDis,
                _sr, _cfg->skillid(), StaticValue);
    }
};

ORVEX_SKILL(1016, Skill1016)

}  // namespace Orvex::Data
