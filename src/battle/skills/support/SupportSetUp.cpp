#include "battle/skills/support/SupportSetUp.h"

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Data {

SkillRangeCircle* SupportSetUp::Circle(Person& owner, const Config::OneSkill& row) {
    return SupportSkills::AreaSized(row, 1) ? SkillRangeCircle::FromArea(owner, row) : nullptr;
}

void SupportSetUp::TakeCallBack(Person* owner, std::uint32_t id,
                                std::function<void(const std::any&)>& slot,
                                platform::rx::CompositeDisposable& subs) {
    HeroRuneLink::Listen(
        owner,
        [id, &slot](const MessageParamSkillInterface& m) {
            if (m.Id == id)
                slot = m.CallBack;
        },
        subs);
}

}  // namespace Orvex::Data
