// Hero skill 504: puts the row's shield status on the hero for 10 s without an animation; the cast
// ends on the next frame while the hero walks and attacks on. Rune 1022 adds a heal when the shield
// breaks and its own look. The variants 1020 and 1021 are this skill on their own rows.
#pragma once

#include <string>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill504 : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr float DURATION = 10;  // seconds of the shield

    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill504;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override {}
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;

    std::string _overRideEffect;  // the shield's look in place of its own; empty: its own
    float _restoreSR = 0;         // share of the maximum HP restored when the shield breaks

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
};

}  // namespace Orvex::Data
