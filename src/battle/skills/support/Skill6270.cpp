// Stunning fan: every enemy in the fan takes one hit; each then, on the mode's chance (one draw per
// enemy) and its control test at level 10, gets the row's stun for its reduced control time. The
// number stunned goes to the actor's rune 6280, also when it is 0.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6270 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr std::int32_t CONTROLL_LEVEL = 10;
    static constexpr std::uint32_t RUNE_ID = 6280;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _stunDuration = V(0, 1);
        _radioPVE = V(0, 2);
        _ratioPVP = V(0, 3);
        _range = SkillRangeFan::FromArea(*_person, *_cfgData);
        _skillRange = _range;
        HeroRuneLink::Listen(
            owner,
            [this](const MessageParamSkillInterface& m) {
                if (m.Id == RUNE_ID)
                    OnEnemyStun = m.CallBack;
            },
            _Subs);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        const auto targets = SupportSkills::AreaHit(*_person, _range, _skillAttr,
                                                    _cfgData->skillid(), IsPhysicalHurt());
        if (targets.empty())
            return;
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        std::int32_t stunned = 0;
        for (Person* person : targets) {
            if (SupportSkills::ModeChance(_radioPVE, _ratioPVP) &&
                SupportSkills::TryControl(*person, CONTROLL_LEVEL, status, _stunDuration))
                ++stunned;
        }
        if (OnEnemyStun)
            OnEnemyStun(std::any(stunned));
    }

    float _stunDuration = 0;
    float _radioPVE = 0;
    float _ratioPVP = 0;
    RuneCallBack OnEnemyStun;

private:
    SkillRangeFan* _range = nullptr;
};

ORVEX_SKILL(6270, Skill6270)

}  // namespace Orvex::Data
