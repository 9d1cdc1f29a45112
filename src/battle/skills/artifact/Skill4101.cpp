// Extra strikes on the owner's target: at every fifth normal hit of the owner when that hit does
// damage (misses count too), and at every damage moment of the artifact skill. Each resets the
// count, shows the weapon effect and, with a target, deals a physical hit of its own ratio V[0][0]
// marked as a supporter's; 4104 then heals.
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/Player.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

class Skill4101 final : public ArtifactPassive {
public:
    static constexpr std::int32_t TRIG_COUNT = 5;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_4101"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        InitOwn(_skillAttr);
        HeroRuneLink::KeepCallBack(owner, 4104, OnTakeDamage, _Subs);
        const auto attach = [this](PersonAttack& attack) {
            _hit.Attach(attack, attack.OnHitEnemyNormal,
                        [this](Person* other, float damage) { OnHurtOther(other, damage); });
        };
        StartCoroutine(ArtifactSkills::WhenAttackDriver(owner, attach));
    }
    void EnableDamageS() override {
        _sumAttCount = 0;
        if (auto* player = GetComponent<Player>()) {
            auto* maker = player->Maker();
            if (auto* weapon = maker != nullptr ? maker->WeaponGo() : nullptr)
                BattleServices::PlayEffectAtParent(effectPrefab(), weapon->GetTransform(), 1,
                                                   platform::Vector3::Zero(), 1);
        }
        auto* attack = _person->personAtk();
        Person* target = attack != nullptr ? attack->TargetPerson() : nullptr;
        if (target == nullptr)
            return;
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                                   true, true);
        if (OnTakeDamage)
            OnTakeDamage({});
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _hit.Detach();
    }

private:
    void OnHurtOther(Person*, float damage) {
        ++_sumAttCount;
        if (damage > 0 && _sumAttCount % TRIG_COUNT == 0)
            EnableDamageS();
    }

    SkillAttribute _skillAttr;
    RuneCallBack OnTakeDamage;
    std::int32_t _sumAttCount = 0;
    HeldHandler<PersonAttack, void(Person*, float)> _hit;
};

ORVEX_SKILL(4101, Skill4101)

}  // namespace Orvex::Data
