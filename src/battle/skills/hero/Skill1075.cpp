// Rune 1075 of hero skill 515: at the slam's exit the spot the hero left strikes twice more, 1.25 s
// and 2.5 s later, with a physical hit of ratio V[0][0] on every enemy then inside the slam's circle
// there. A call while strikes are pending moves the spot: the pending strikes land at the new one.
#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill1075 final : public SkillBaseRune {
public:
    static constexpr float STRIKE_DELAY = 1.25f;
    static constexpr float STRIKE_EFFECT_SECONDS = 2.1f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1075"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        _range = owner->GetGameObject()->AddComponent<SkillRangeCircle>();
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _skillAttr.Init(_cfgData->cooldown(), SkillLevel::V(*_cfgData, _levelIndex, 0, 0),
                        owner->PersonAttr(), SkillLevel::S(*_cfgData, _levelIndex, 0, 0));
        // Free, so the strikes stay where the hero left; kept across map loads like the hero's team,
        // and destroyed with the skill.
        auto* center = platform::GameObject::Create("1075center");
        platform::GameObject::DontDestroyOnLoad(center);
        _center = center;
    }
    void ParentCallBack(const std::any& obj) override {
        auto* const* area = std::any_cast<SkillRangeCircle*>(&obj);
        auto* center = _center.Get();
        if (area == nullptr || *area == nullptr || center == nullptr || _range == nullptr) {
            Flint::FlintLog::LogError("skill 1075 is called back without the slam's circle");
            return;
        }
        if (auto* at = (*area)->Center.Get())
            center->GetTransform()->SetPosition(at->Position());
        _range->Center = center->GetTransform();
        _range->Radius = (*area)->Radius;
        StartCoroutine(takeDamageCor());
    }
    void SkillDestroy() override {
        SkillBaseRune::SkillDestroy();
        if (_range != nullptr)
            _range->Dispose();
        _range = nullptr;
        if (auto* center = _center.Get())
            platform::GameObject::Destroy(center);
    }

private:
    platform::Routine takeDamageCor() {
        for (int strike = 0; strike < 2; ++strike) {
            co_await platform::WaitForSeconds(STRIKE_DELAY);
            auto* center = _center.Get();
            if (center == nullptr || _range == nullptr)
                co_return;
            auto* attack = _person->personAtk();
            const auto targets = _range->GetEnemyInRange(
                attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
            ShakeCamera(nullptr);
            BattleServices::PlayEffectAtPos(effectPrefab(), center->GetTransform(),
                                            STRIKE_EFFECT_SECONDS, 1, true);
            if (!targets.empty())
                SkillDamage::TakeDamageList(_person, _skillAttr, targets, 1075, false, true);
        }
    }

    SkillAttribute _skillAttr;
    SkillRangeCircle* _range = nullptr;
    platform::WeakRef<platform::GameObject> _center;
};

ORVEX_SKILL(1075, Skill1075)

}  // namespace Orvex::Data
