// Monster skill 3160: a "SpecialAttack" blow around the monster (magic) whose row status lowers
// attack and speed, [V[0][1], V[0][2], the target's own control time of V[0][3]], on every target
// that control can reach; everyone hit is shaken toward.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

// The damage step works on the list StrikeArea returns: each target has already been through the
// strike when its status and shake follow.
class Skill3160 final : public SkillBase {
public:
    // The level each target's BeControlled is asked about before the status is added.
    static constexpr std::int32_t CONTROLL_LEVEL = 5;
    static constexpr const char* EFFECT_ON_RIGHT_HEAD =
        "Client/Monsters/Effect/Monster10SpecialAttack_Head";

    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster10SpecialAttack_Body";
    }
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Used() override {
        SkillBase::Used();
        PlayBodyAndHand(*_person, effectPrefab(), _monster.Get(), EFFECT_ON_RIGHT_HEAD);
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        // One circle serves both as the strike area and as the range the base class holds.
        _range = SkillRangeCircle::FromArea(*owner, *_cfgData);
        _skillRange = _range;
        _reduceAttackRadio = V(0, 1);
        _reduceSpeedRadio = V(0, 2);
        _reduceDuration = V(0, 3);
        _monster = MonsterOnly(*owner, 3160);
    }
    void InitProc() override {
        SkillBase::InitProc();
        BattleServices::AddToPreload(EFFECT_ON_RIGHT_HEAD);
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {
        const auto targets = StrikeArea(*_person, *_range, _skillAttr, _cfgData->skillid(), false);
        for (auto* target : targets) {
            // A target without attributes, or one that control cannot reach, misses only the
            // status; the strike before and the shake after still apply to it.
            auto* attr = target->PersonAttr();
            // The values are told apart by position alone: attack, speed, time. A swap would still
            // compile, and std::any gives a value back only as the exact type that was put in, so
            // keep both order and types. The time is asked from each target, so one blow can last
            // differently on two of them.
            if (attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
                target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                                     {std::any(_reduceAttackRadio), std::any(_reduceSpeedRadio),
                                      std::any(attr->ControllTime(_reduceDuration))});
            ShakeCamera(target);
        }
    }

private:
    SkillRangeCircle* _range = nullptr;
    // Declared with speed first, but the status list takes attack first.
    float _reduceSpeedRadio = 0, _reduceAttackRadio = 0, _reduceDuration = 0;
    // Weak, since the skill does not own the monster; Used fetches the pointer afresh each time.
    platform::WeakRef<Monster> _monster;
};

ORVEX_SKILL(3160, Skill3160)

}  // namespace Orvex::Data
