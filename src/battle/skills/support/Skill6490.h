// Freezing bomb: a bomb lobbed on an arc (fixed steps) to where the target stands, flying 12 units of
// distance a second; on landing the enemies around the landing point that fail the control test at
// level 4 are frozen for their reduced control time and hit with the skill's own values, the others
// are hit with the rune 6500's values when it linked. A bomb landing after its skill is gone or its
// supporter died does nothing.
#pragma once

#include <memory>
#include <string>

#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class SkillRangeCircle;
struct MessageParamSkillInterface;

class Skill6490 final : public SkillBaseSupport {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 4;
    static constexpr std::uint32_t RUNE_ID = 6500;
    static constexpr const char* ExplodeEffect = "Client/Characters/skilleffect_6490_2";

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6490_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void UseSupportSkill(Person* target) override;
    void SkillDestroy() override;

    // The rune's attack values against those not frozen; none until it links.
    const SkillAttribute* RuneAttr() const { return _6500Attr.get(); }

    float _frozenTime = 0;
    float _staticValue = 0;
    float testTime = 0;  // of the last bomb
    float testSpeed = 12;
    float g = -35;

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& e);
    void OnShootFinish(platform::GameObject* bomb);

    SkillRangeCircle* _rangeCircle = nullptr;
    std::unique_ptr<SkillAttribute> _6500Attr;
    platform::WeakRef<platform::GameObject> _effect;  // the last bomb
};

}  // namespace Orvex::Data
