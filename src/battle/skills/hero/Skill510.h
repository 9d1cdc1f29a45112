// Hero skill 510: a whirl without an animation. From the use on, every 0.5 s for V[0][4] s
// (truncated to whole pulses) every enemy in the circle around the hero takes a magic skill hit,
// loses its speed-up statuses (row Type 10) and, when it can be controlled, gets the row's first
// enemy status [attack, speed, time]; the hero walks and attacks on and the cast ends on the next
// frame. Whether the whirl is critical is drawn once, at the first pulse that finds a target. The
// kills are reported once at the end. Rune 1050 sets duration, radius and look, rune 1051 the
// ratio, rune 1052 adds a second status to every target.
//
// The end (remove) also runs on a new use, Reset and SkillDestroy, and plays the end sound and
// publishes the finish even when nothing whirls.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill510 final : public SkillBase {
public:
    static constexpr float INTERNAL = 0.5f;  // seconds between two pulses
    static constexpr std::uint32_t SPEED_UP_TYPE = 10;

    std::string effectPrefab() const override;
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override {}
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    SkillRangeCircle* Circle() const { return _circle; }
    float Duration() const { return _duration; }
    // Ends every running speed-up status of `person`.
    static void RemoveSpeedUpStatus(Person& person);

private:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;

    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    platform::Routine takeDamageCor();
    void remove();

    SkillRangeCircle* _circle = nullptr;
    float _addHurtRation = 0;
    std::uint32_t _statusOnEnemyId = 0;
    bool _is1050Added = false;
    float _reduceAttack = 0;
    float _reduceSpeed = 0;
    float _duration = 0;
    float _debuffDuration = 0;
};

}  // namespace Orvex::Data
