// Monster skill 3190: a "SpecialAttack" slam around the monster (magic) with its look until the
// exit, and a shake toward the controlled hero whether anybody was hit or not.
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

// Needs Init before the first damage step, which dereferences _range without a check.
class Skill3190 final : public SkillBase {
public:
    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster22SpecialAttack";
    }
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Used() override {
        SkillBase::Used();
        // The handle goes into the inherited member effect; this class has no exit step of its
        // own, so ending the look is left to the base class.
        effect = PlayAttached(effectPrefab(), _person->cachedTransform(), 1);
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SkillRangeCircle::FromArea(*owner, *_cfgData);
        _skillRange = _range;
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {
        // The returned targets are dropped on purpose of the flow here: nothing further is done
        // per target, and the shake below does not depend on them.
        StrikeArea(*_person, *_range, _skillAttr, _cfgData->skillid(), false);
        // There may be no controlled player, so the pointer is tested before its person is read;
        // ShakeCamera is then called with null.
        const auto* controlled = BattleServices::Roster().ControllPlayer;
        ShakeCamera(controlled != nullptr ? controlled->person : nullptr);
    }

private:
    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(3190, Skill3190)

}  // namespace Orvex::Data
