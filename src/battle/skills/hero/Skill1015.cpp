// Rune 1015 of hero skill 503: the aura's radius becomes A[0] of the rune, with the rune's look
// from the begin to 503's exit.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

// Works in two halves: the callback published in InitProc starts the look, and the message
// listener set up in Init ends it.
class Skill1015 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1015"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // Has to come before the base call, which moves cfgData away and leaves the parameter
        // empty.
        range = SkillRange::ShapeValues(*cfgData, 1)[0];
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        // The handler captures this; the subscription goes into _Subs together with the rune's
        // others.
        HeroRuneLink::Listen(
            owner,
            [this](const MessageParamSkillInterface& m) {
                // Messages of other skills arrive here as well, so the id decides; only 503's
                // takes the look down.
                if (m.Id == PARENT_ID)
                    DestroyEffect();
            },
            _Subs);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // Publishes the radius as the single value and, with it, the member function that is to
        // run when 503 calls back.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {range},
                              HeroRuneLink::CallBackOf(this, &Skill1015::ParentCallBack));
    }

    float range = 0;

private:
    static constexpr std::uint32_t PARENT_ID = 503;

    // Ignores its argument. The result is kept in effect so that the look can be taken down again
    // at the exit.
    void ParentCallBack(const std::any&) {
        effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                    platform::Vector3::Zero(), 1);
    }
};

ORVEX_SKILL(1015, Skill1015)

}  // namespace Orvex::Data
