// Channelled beam: for its duration the supporter stands locked in its skill pose, keeps facing its
// target and hurts it in the first frame and then in the first frame of each whole second (the
// beam's line ends just short of the target's body). A dead or missing target gives way to the
// supporter's attack target within reach, else that frame deals nothing. With the passive 6770
// linked the beam is a wide ray of the passive's ratio that hurts every enemy in the rectangle
// ahead. A new wave of monsters ends the beam at the next frame.
#pragma once

#include <string>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/support/LastingLooks.h"

namespace Orvex::Data {

class SkillRangeRectangle;

class Skill6760 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6770;
    static constexpr const char* RAY_EFFECT = "Client/Characters/skilleffect_6770";
    static constexpr const char* IN_SKILL_FLAG = "IsInSkill";
    static constexpr float BEAM_AHEAD = 1.16f;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    void Reset() override;
    void UseSupportSkill(Person* target) override;

    bool Channelling() const { return _channelling; }
    bool IsRay() const { return _is6770Added; }
    std::vector<platform::GameObject*> Beams() const { return _effectAll.Shown(); }

    float _duration = 0;

private:
    platform::Routine TakeDamageCor(platform::WeakRef<Person> target);
    Person* CheckAndTrackTarget(Person* target, float offset);
    void AdjustLineEffect(float length);
    // The beam's end: its look gone, the supporter out of its pose and free to move.
    void EndBeam(platform::GameObject* beam);
    void Hold(bool held);

    SkillRangeRectangle* _range = nullptr;
    bool _is6770Added = false;
    bool _interrupt = false;
    bool _channelling = false;
    LastingLooks _effectAll;
};

}  // namespace Orvex::Data
