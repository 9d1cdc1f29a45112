// Team passive 9140: each critical skill hit of the owner puts the row's status, [ratio, duration],
// on every mage in the line-up, the owner too when it is one.
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"
#include "battle/team/PlayerSupport.h"

namespace Orvex::Data {

class Skill9140 final : public CriticalStatusPassive {
protected:
    void Attach() override {
        auto* skills = _person->personSkill();
        if (skills == nullptr)
            return;
        _critical.Attach(*skills, skills->OnCalcCritcal,
                         [this](Person*, bool critical, std::uint32_t) {
                             if (critical)
                                 FeedMages();
                             return critical;
                         });
    }
    void Detach() override { _critical.Detach(); }

private:
    void FeedMages() {
        auto* player = TeamPassives::TeamOf(_support);
        if (player == nullptr)
            return;
        const std::uint32_t status = SkillLevel::SelfStatus(*_cfgData, 0);
        for (auto* member : TeamPassives::Members(*player)) {
            if (member->GetCareer() == Config::SupporterCareer::Mage)
                Put(*member->person(), status);
        }
    }

    HeldHandler<PersonSkill, bool(Person*, bool, std::uint32_t)> _critical;
};

ORVEX_SKILL(9140, Skill9140)

}  // namespace Orvex::Data
