/*
 * Builds a skill's circle only after its size has been checked, and filters an actor's skill links
 * down to one partner before passing on their values.
 */
#include "battle/skills/support/SupportSetUp.h"

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

SkillRangeCircle* SupportSetUp::Circle(Person& owner, const Config::OneSkill& row) {
    return SupportSkills::AreaSized(row, 1) ? SkillRangeCircle::FromArea(owner, row) : nullptr;
}

void SupportSetUp::Partner(Person* owner, std::uint32_t partner, std::uint32_t reader,
                           std::size_t count, PartnerLink onLink,
                           platform::rx::CompositeDisposable& subs) {
    HeroRuneLink::Listen(
        owner,
        [partner, reader, count, onLink = std::move(onLink)](const MessageParamSkillInterface& m) {
            // The id is compared first, so a short link from another skill is passed over without
            // an error in the reader's name.
            if (m.Id == partner && HeroRuneLink::Carries(m, count, reader))
                onLink(m.param);
        },
        subs);
}

}  // namespace Orvex::Data
