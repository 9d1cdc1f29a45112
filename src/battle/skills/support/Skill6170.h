// Holding bolt: the fireball's use with a slower magic bolt of its own that, on the mode's chance
// (drawn once per bolt from the battle stream) and then the target's control test at level 10,
// carries the row's holding status; the actor's passive 6620 hands over what the status calls when
// it ends.
#pragma once

#include <any>
#include <functional>

#include "battle/skills/support/Skill6000.h"

namespace Orvex::Data {

struct MessageParamSkillInterface;

class Skill6170 final : public Skill6000 {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 10;
    static constexpr std::uint32_t RUNE_ID = 6620;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6170_2"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SpawnOne(Person* target) override;
    bool CanStone() const;

    float _radioPVE = 0;
    float _ratioPVP = 0;
    float _duration = 0;
    std::function<void(const std::any&)> OnEnemyStatusRemoved;
};

}  // namespace Orvex::Data
