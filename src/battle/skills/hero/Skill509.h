// Hero skill 509: a fan strike from "skill509Center", a point 2.5 units in front of the hero that
// moves and turns with it. Every enemy in the fan takes a magic skill hit; the survivors that can be
// controlled are pulled onto the centre, their cast interrupted, and held idle for 0.2 s on this
// skill's routine; the kills of a strike are reported once. Rune 1045 sets the fan and plays the
// opening look itself, rune 1046 raises the skill-damage increase (buff 126) for a strike on at
// most Skill1046::HIT_COUNT enemies, rune 1047 heals the hero by a share of its skill attack per
// enemy struck.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeFan;

class Skill509 final : public SkillBase {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;
    static constexpr float CENTER_AHEAD = 2.5f;  // units in front of the hero
    static constexpr float HOLD_SECONDS = 0.2f;  // pulled targets stand idle this long

    ~Skill509() override;

    std::int32_t AnimationStateName() const override { return 509; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill509;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillDestroy() override;

    platform::GameObject* Center() const { return _Center.Get(); }
    SkillRangeFan* Fan() const { return _skillfan; }

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    platform::Routine RestoreHitPersons(std::vector<platform::WeakRef<Person>> hitPersonsNotDie);

    RuneCallBack PlayerEffectCallBack;
    float _addAttackRation = 0;
    float addHpRationWhenHit = 0;
    SkillRangeFan* _skillfan = nullptr;
    platform::WeakRef<platform::GameObject> _Center;
};

}  // namespace Orvex::Data
