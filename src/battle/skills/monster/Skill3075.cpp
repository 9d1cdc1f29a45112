// Monster skill 3075, thrown bombs: a bomb arcs for 0.4 s at every enemy nearer than 20 (height
// counted) to where that enemy stood at the throw, and on landing puts the row's enemy status on
// it: [duration, the skill's values, the caster, the skill id, not physical, the explosion look,
// no announcement]. Bombs still flying when the skill goes vanish without effect.
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <any>
#include <memory>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "framework/CommonExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill3075 final : public SkillBase {
public:
    static constexpr const char* FLY_EFFECT_NAME = "Client/Characters/skilleffect_6730_3";
    static constexpr const char* EXPLODE_EFFECT_NAME = "Client/Characters/skilleffect_6730_4";
    static constexpr const char* USE_EFFECT_NAME = "Client/Characters/skilleffect_6730_1";
    static constexpr float REACH = 20;
    static constexpr float FLIGHT_SECONDS = 0.4f;

    std::int32_t AnimationStateName() const override { return 3075; }
    void Used() override {
        SkillBase::Used();
        SpawnAll();
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
    }
    void InitProc() override {
        SkillBase::InitProc();
        for (const char* name : {FLY_EFFECT_NAME, EXPLODE_EFFECT_NAME, USE_EFFECT_NAME})
            BattleServices::AddToPreload(name);
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillDestroy() override {
        SkillBase::SkillDestroy();
        auto bombs = std::move(_allFlyEffect);
        _allFlyEffect.clear();
        for (auto& bomb : bombs)
            EndEffect(bomb);
    }

private:
    void SpawnAll() {
        BattleServices::PlayEffectAtParent(USE_EFFECT_NAME, _person->cachedTransform(), 2,
                                           platform::Vector3::Zero(), 1);
        const auto from = _person->GetTransform()->Position();
        for (auto* enemy : EnemiesOf(*_person)) {
            if ((enemy->GetTransform()->Position() - from).Magnitude() < REACH)
                SpawnOne(*enemy);
        }
    }
    void SpawnOne(Person& target) {
        auto* transform = _person->GetTransform();
        auto* bomb = BattleServices::PlayEffectAtPos(
            FLY_EFFECT_NAME, transform->Position() + platform::Vector3{-0.56f, 1.8f, 0},
            transform->Rotation(), 0, 1);
        if (bomb == nullptr)
            return;
        _allFlyEffect.emplace_back(bomb);
        const auto start = bomb->GetTransform()->Position();
        const auto end =
            target.GetTransform()->Position() + platform::Vector3{0, target.PhysicsHeight / 2, 0};
        const auto middle = (start + end) * 0.5f + platform::Vector3{0, 5, 0};
        platform::WeakRef<Skill3075> self(this);
        platform::WeakRef<platform::GameObject> flying(bomb);
        platform::WeakRef<Person> aimed(&target);
        Flint::CommonExtensions::MoveBezier(bomb->GetTransform(), FLIGHT_SECONDS, start, middle,
                                            end, [self, flying, aimed] {
                                                if (auto* skill = self.Get())
                                                    skill->Arrive(flying, aimed);
                                            });
    }
    void Arrive(platform::WeakRef<platform::GameObject> bomb, platform::WeakRef<Person> target) {
        const auto it = std::find(_allFlyEffect.begin(), _allFlyEffect.end(), bomb);
        if (it == _allFlyEffect.end())
            return;  // ended with the skill
        _allFlyEffect.erase(it);
        EndEffect(bomb);
        auto* aimed = target.Get();
        if (aimed == nullptr)
            return;
        // The status keeps its own record of the skill's values: it may outlive the skill.
        auto values = std::make_shared<SkillAttribute>();
        values->Init(_cfgData->cooldown(), SR, _person->PersonAttr(), StaticValue);
        aimed->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                            {std::any(_duration),
                             std::any(std::shared_ptr<const SkillAttribute>(std::move(values))),
                             std::any(_person), std::any(_cfgData->skillid()), std::any(false),
                             std::any(std::string(EXPLODE_EFFECT_NAME)), std::any(false)});
    }

    float _duration = 0;
    std::vector<platform::WeakRef<platform::GameObject>> _allFlyEffect;
};

ORVEX_SKILL(3075, Skill3075)

}  // namespace Orvex::Data
