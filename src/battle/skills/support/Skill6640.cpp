// Passive of the orb volley 6630: the orb handed over at a volley's end waits a second, then flies
// at the supporter's target when one is in attack range (one hit and a burst on arrival), else it
// is destroyed. Orbs still waiting when the skill ends are destroyed with it.
#include <algorithm>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "framework/CommonExtensions.h"
#include "platform/base/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill6640 final : public SkillBasePassiveSupport {
public:
    static constexpr const char* EFFECT = "Client/Characters/skilleffect_6640";

    // Repeats the clean-up for a skill that goes without SkillDestroy. After a SkillDestroy the
    // list is already empty, so nothing is destroyed twice.
    ~Skill6640() override { DestroyWaiting(); }
    std::string effectPrefab() const override { return EFFECT; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _skillAttr.Init(1, SkillLevel::V(*_cfgData, _levelIndex, 0, 0), _person->PersonAttr(), 0);
    }
    void InitProc() override {
        SkillBasePassiveSupport::InitProc();
        // The id must equal the PASSIVE_ID that Skill6630 keeps its callback for; otherwise the
        // volley sees no callback and destroys its orb itself.
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6640::OnParentSkillRemoved));
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        DestroyWaiting();
    }

private:
    // Takes over the orb: the volley has already dropped it from its own list, so from here on
    // this skill has to see that it is destroyed.
    void OnParentSkillRemoved(const std::any& go) {
        auto* const* orb = std::any_cast<platform::GameObject*>(&go);
        if (orb == nullptr || *orb == nullptr)
            return;
        // Listed before the coroutine starts, so an end of the skill during the one-second wait
        // still reaches the orb.
        _waiting.emplace_back(*orb);
        StartCoroutine(Shot(*orb));
    }
    platform::Routine Shot(platform::GameObject* go) {
        using platform::Vector3;
        // After the wait the raw pointer may dangle, so the code below goes through this
        // reference.
        const platform::WeakRef<platform::GameObject> orb = go;
        co_await platform::WaitForSeconds(1);
        // The orb stops being a waiting one here, and its end now belongs to the code below. If it
        // is already gone, both sides compare as null and the expired entries are removed.
        _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                      [&](const auto& w) { return w.Get() == orb.Get(); }),
                       _waiting.end());
        if (orb.Get() == nullptr)
            co_return;
        auto* attack = _person->personAtk();
        Person* target = attack != nullptr ? attack->TargetPerson() : nullptr;
        // A missing attack driver leaves the target null, so the first test also keeps the second
        // from using a null `attack`.
        if (target == nullptr || !attack->IsInAttackRange(target)) {
            BattleServices::DestroyEffect(orb.Get());
            co_return;
        }
        const Vector3 start = orb->GetTransform()->Position();
        const Vector3 end =
            target->GetTransform()->Position() + Vector3::Up() * (target->PhysicsHeight / 2);
        // The control point lies 4 units behind the start, seen from the target, so the orb swings
        // back before it flies. On a line with the start at 0 and the target at 10 it is at -4,
        // then shifted at random by up to 2.
        const Vector3 middle =
            start + (start - end).Normalized() * 4 + platform::Random::InsideUnitSphere() * 2;
        const platform::WeakRef<Skill6640> skill = this;
        const platform::WeakRef<Person> aim = target;
        // The orb is destroyed on arrival even if the skill has ended meanwhile; a target that has
        // gone reaches Arrive as null and is ignored there.
        Flint::CommonExtensions::MoveBezier(orb->GetTransform(), 0.4f, start, middle, end,
                                            [skill, aim, orb] {
                                                if (auto* o = orb.Get())
                                                    BattleServices::DestroyEffect(o);
                                                if (auto* s = skill.Get())
                                                    s->Arrive(aim.Get());
                                            });
    }
    void Arrive(Person* target) {
        if (target == nullptr)
            return;
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                                   true, IsPhysicalHurt());
        // The burst sits at half the target's height, the same point the flight aimed at.
        BattleServices::PlayEffectAtPos(EFFECT, target->GetTransform(), 1,
                                        platform::Vector3::Up() * (target->PhysicsHeight * 0.5f),
                                        1);
    }
    void DestroyWaiting() {
        for (const auto& w : _waiting)
            if (auto* orb = w.Get())
                BattleServices::DestroyEffect(orb);
        _waiting.clear();
    }

    SkillAttribute _skillAttr;
    std::vector<platform::WeakRef<platform::GameObject>> _waiting;
};

ORVEX_SKILL(6640, Skill6640)

}  // namespace Orvex::Data
