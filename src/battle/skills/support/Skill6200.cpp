// Five quick hits on one target at the first frames past 0, 0.1, 0.3, 0.5 and 0.8 s after the use,
// at most one a frame, each the skill's plain physical value; a target gone drops the rest.
#include <array>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/SkillBaseSupport.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6200 final : public SkillBaseSupport {
public:
    static constexpr std::array<float, 5> FIRE_TIME{0, 0.1f, 0.3f, 0.5f, 0.8f};

    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        StartCoroutine(TakeCorDamage(target));
    }

private:
    platform::Routine TakeCorDamage(Person* target) {
        const platform::WeakRef<Person> aim = target;
        auto* self = _person->GetTransform();
        BattleServices::PlayEffectAtPos(effectPrefab(), self->Position(), self->Rotation(), 3, 1);
        const float start = platform::Time::time();
        std::size_t index = 0;
        while (true) {
            if (platform::Time::time() > start + FIRE_TIME[index]) {
                auto* person = aim.Get();
                if (person == nullptr)
                    co_return;
                bool isDie = false;
                person->TakeSkillDamage(_skillAttr.SkillAttackPhysical, _person, isDie, false, true,
                                        IsPhysicalHurt());
                if (++index == FIRE_TIME.size())
                    co_return;
            }
            co_await platform::NextFrame{};
        }
    }
};

ORVEX_SKILL(6200, Skill6200)

}  // namespace Orvex::Data
