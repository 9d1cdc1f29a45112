// Delayed strike: a look over the supporter, 0.6 s later a look where the target stood at the
// cast, and 0.3 s after that one hit on the target wherever it is by then.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill6830 final : public SkillBaseSupport {
public:
    static constexpr const char* EFFECT = "Client/Characters/skilleffect_6830_2";

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6830_1"; }
    void InitProc() override {
        SkillBase::InitProc();
        BattleServices::AddToPreload(EFFECT);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        if (target != nullptr)
            StartCoroutine(TakeDamageCor(target));
    }

private:
    platform::Routine TakeDamageCor(platform::WeakRef<Person> target) {
        const platform::Vector3 at = target->GetTransform()->Position();
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 1,
                                           {1.1f, 2.65f, 0}, 1);
        co_await platform::WaitForSeconds(0.6f);
        BattleServices::PlayEffectAtPos(EFFECT, at, platform::Quaternion::Identity(), 2, 1);
        co_await platform::WaitForSeconds(0.3f);
        if (auto* aimed = target.Get()) {
            bool isDie = false;
            SkillDamage::TakeDamageOne(_person, _skillAttr, aimed, isDie, _cfgData->skillid(),
                                       false, true, IsPhysicalHurt());
        }
    }
};

ORVEX_SKILL(6830, Skill6830)

}  // namespace Orvex::Data
