// Fire strike: one hit on the target and the row's slowing status; with the actor's passive 6260 a
// second status of the passive's id and ratio, for the same duration.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

// The strike works alone until the passive's message arrives, then adds a second status to each
// use. Init registers the listener, OnChildSkillActive stores the id and ratio from the message,
// and UseSupportSkill reads them at every strike. Both statuses share _duration, so the passive
// supplies no time of its own.
class Skill6250 final : public SkillBaseSupport {
public:
    static constexpr const char* _fireEffectName = "Client/Characters/skilleffect_6250_fire";
    static constexpr std::uint32_t PASSIVE_ID = 6260;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _reduceRatio = V(0, 1);
        _duration = V(0, 2);
        // The passive publishes from its InitProc, so this listener must be registered by then to
        // receive the message. The lambda captures a bare this; _Subs holds the subscription.
        HeroRuneLink::Listen(
            owner, [this](const MessageParamSkillInterface& m) { OnChildSkillActive(m); }, _Subs);
    }
    void InitProc() override {
        SkillBaseSupport::InitProc();
        BattleServices::AddToPreload(_fireEffectName);
    }
    void UseSupportSkillPre(Person*) override {
        BattleServices::PlayEffectAtParent(_fireEffectName, _person->GetTransform(), 3, {}, 1);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                                   true, IsPhysicalHurt());
        BattleServices::PlayEffectAtPos(effectPrefab(), target->GetTransform(), 3, 1, true);
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_reduceRatio), std::any(_duration)});
        // Zero means no passive has reported, and the second status is skipped.
        if (_status6260Id != 0)
            target->TryAddEffect(_status6260Id, {std::any(_status6260Ratio), std::any(_duration)});
    }

    float _duration = 0;
    float _reduceRatio = 0;
    std::uint32_t _status6260Id = 0;
    float _status6260Ratio = 0;

private:
    void OnChildSkillActive(const MessageParamSkillInterface& m) {
        if (m.Id != PASSIVE_ID || !HeroRuneLink::Carries(m, 2, _cfgData->skillid()))
            return;
        // The id travels as a float beside the ratio and is turned back into an integer here. A
        // float holds every whole number exactly only up to 16777216, so a larger status id could
        // arrive changed.
        _status6260Id = HeroRuneLink::TruncatedId(m.param[0]);
        _status6260Ratio = m.param[1];
    }
};

ORVEX_SKILL(6250, Skill6250)

}  // namespace Orvex::Data
