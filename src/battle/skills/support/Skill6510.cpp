// Marking bolt: a straight bolt at the target alone that hits it once (its own hit by the attack
// type) and leaves the row's mark, which settles the skill's damage when it ends: [damage, most
// damage, duration, owner], both damages physical skill values whatever the attack type; the most
// damage comes from the rune 6520's ratio (0 without it), taken at the use.
#include <any>
#include <memory>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6510 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t RUNE_ID = 6520;
    static constexpr const char* ExplodeEffect = "Client/Characters/skilleffect_6510_2";

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6510_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
        _staticValue = S(0, 0);
        HeroRuneLink::Listen(
            owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
    }
    void InitProc() override {
        BattleServices::AddToPreload(ExplodeEffect);
        SkillBaseSupport::InitProc();
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        SpawnOne(*target);
    }

    float _duration = 0;
    float _staticValue = 0;

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& e) {
        if (e.Id != RUNE_ID || !HeroRuneLink::Carries(e, 1, _cfgData->skillid()))
            return;
        _maxAttr = std::make_unique<SkillAttribute>();
        _maxAttr->Init(1, e.param[0], _person->PersonAttr(), _staticValue);
    }
    void SpawnOne(Person& target) {
        const platform::Vector3 direction =
            (target.GetTransform()->Position() - _person->GetTransform()->Position()).Normalized();
        SupportSkills::Shot shot;
        shot.effect = effectPrefab();
        shot.offset = platform::Vector3::Up() * 2 + direction * 2;
        shot.speed = 20;
        shot.ratio = SR;
        shot.staticValue = StaticValue;
        shot.skillId = _cfgData->skillid();
        shot.physical = IsPhysicalHurt();
        shot.statusId = SkillLevel::EnemyStatus(*_cfgData, 0);
        shot.statusParam = {std::any(_skillAttr.SkillAttackPhysical),
                            std::any(_maxAttr != nullptr ? _maxAttr->SkillAttackPhysical : 0.0f),
                            std::any(_duration), std::any(_person)};
        SupportSkills::Fire(*_person, target, shot, [](platform::GameObject* bolt, Person*) {
            BattleServices::DestroyEffect(bolt);
        });
    }

    std::unique_ptr<SkillAttribute> _maxAttr;  // none until the rune links
};

ORVEX_SKILL(6510, Skill6510)

}  // namespace Orvex::Data
