// The timed boss skills (3240, 3250, 3260, 3270): "cast1-3" without a cast bar, their moments from
// a 2 s timer (sound 0, begin 0.1, damage at DamageTime(), end 1.8, exit 2) rather than the
// animation, so the exit comes at 2 s whatever the clip's length. Destroying the skill drops the
// pending moments.
#pragma once

#include <any>
#include <vector>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class TimedBossSkill : public SkillBase {
public:
    std::string AnimationName() const override { return "cast1-3"; }
    bool ShowSkillCast() const override { return false; }
    void Used() override;
    void OnCasting() override;
    void SkillDestroy() override;

protected:
    virtual float DamageTime() const { return 0.2f; }
    // The effect template at the caster for 3 s.
    void PlayAtCaster();
    // The controlled player's party inside `area` (nobody else) takes a physical hit and the row's
    // enemy status with `status`.
    void StrikeParty(SkillRange& area, const std::vector<std::any>& status);

    SendSkillMsgManual _skillMsg;
};

}  // namespace Orvex::Data
