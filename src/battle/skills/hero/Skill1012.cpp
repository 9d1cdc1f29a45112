// Rune 1012 of hero skill 502: the blast takes the ratio V[0][0] and stuns for V[0][1] seconds
// with the rune row's first enemy status.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

// Carries its numbers as members between two steps: Init reads them from the rune's row, InitProc
// hands them on together with the status id.
class Skill1012 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // Runs first because it moves cfgData away; the reads below go through _cfgData and
        // _levelIndex instead.
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        newSR = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        stunTime = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // Stays 0 when the row lists no enemy status; the error is logged, and the rune is still
        // published with its ratio and time.
        std::uint32_t stun = 0;
        if (_cfgData->statusonenemy_size() > 0)
            stun = _cfgData->statusonenemy(0);
        else
            Flint::FlintLog::LogErrorForamt("rune {0} has no stun status (StatusOnEnemy)",
                                            _cfgData->skillid());
        // The list holds floats, so the id is cast; whole numbers up to 16777216 survive that
        // exactly.
        HeroRuneLink::Publish(_person, _cfgData->skillid(),
                              {newSR, stunTime, static_cast<float>(stun)}, {});
    }

    float newSR = 0;
    float stunTime = 0;
};

ORVEX_SKILL(1012, Skill1012)

}  // namespace Orvex::Data
