// Hero skill 508: a fan strike around the hero at its animation's damage moment. Every enemy in the
// fan takes a physical skill hit and the row's first enemy status for 3 s, and its own cast is
// interrupted when it can be. Rune 1040 makes the hits critical from the first interrupted target
// on, rune 1041 gives the hero its status when a cast was interrupted, rune 1042 cuts this skill's
// remaining cool-down by a share of the full one for every target that has skills.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeFan;

class Skill508 final : public SkillBase {
public:
    static constexpr float STATUS_SECONDS = 3;  // the parameter of the enemy status

    std::int32_t AnimationStateName() const override { return 508; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill508;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override;

    SkillRangeFan* range = nullptr;  // the strike's area, also the base's

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);

    bool isCritical = false;
    float _addAtkRation = 0;
    float _addAtkdutaion = 0;
    float _cdReduceRation = 0;
    std::uint32_t _statusOnSelf = 0;
};

}  // namespace Orvex::Data
