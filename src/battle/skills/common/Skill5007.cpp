// Skill 5007 (and the rows 5008, 5009): every second from set-up, every enemy whose body comes
// within `range` (A[0]) of the owner on the ground plane takes V[0][0], truncated, as real damage
// (defence ignored); a pulse that reaches someone is a "skill cast" line of the event log. The
// pulses start at set-up only: a reset stops them for good.
#include "battle/skills/SkillRegistry.h"

#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// A passive driven by one endless coroutine: Init reads the values and starts it, HitOtherCor
// keeps the beat, HitOther does one pulse, and SkillDestroy stops the beat through the handle in
// `_cor`.
class Skill5007 final : public SkillBasePassive {
public:
    static constexpr const char* enemyHitEffect = "Client/Characters/skilleffect_5007_hit";

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_5007"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // The base takes the arguments by move, so the row is read through `_cfgData` from here
        // on.
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        range = SkillRange::ShapeValues(*_cfgData, 1)[0];
        // Truncation drops the fraction: a configured 12.9 deals 12 per pulse.
        damage = static_cast<int>(std::trunc(SkillLevel::V(*_cfgData, _levelIndex, 0, 0)));
        PlayerEffect();
        _cor = StartCoroutine(HitOtherCor());
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // The hit look is a second effect beside effectPrefab(), so it is registered for
        // preloading by its own path.
        BattleServices::AddToPreload(enemyHitEffect);
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        if (_cor.IsRunning())
            StopCoroutine(_cor);
        _cor = {};
    }

    int damage = 0;

private:
    void PlayerEffect() {
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                           platform::Vector3::Zero(), 1);
    }
    platform::Routine HitOtherCor() {
        for (;;) {
            // The wait comes before the hit, so the first pulse lands one second after Init, not
            // at once.
            co_await platform::WaitForSeconds(1);
            HitOther();
        }
    }
    void HitOther() {
        auto* attack = _person->personAtk();
        if (attack == nullptr)
            return;
        // Height is dropped on both sides of the comparison, so an enemy above or below the owner
        // counts by its ground distance alone.
        const auto centre = AutoMoveHero::IgnoreYAxis(_person->GetTransform()->Position());
        bool hit = false;
        for (Person* enemy : attack->GetEnemy()) {
            const auto at = AutoMoveHero::IgnoreYAxis(enemy->GetTransform()->Position());
            // The body radius widens the reach: with range 3 and radius 0.5 an enemy at 3.4 is
            // hit, while one at exactly 3.5 is not.
            if (platform::Vector2::Distance(centre, at) >= range + enemy->PhysicsRadius)
                continue;
            // The first enemy reached writes the log line, before its damage is dealt; later ones
            // in the same pulse add none, and an empty pulse logs nothing.
            if (!hit) {
                hit = true;
                if (auto* set = _person->personSkill())
                    PersonSkill::LogCast(*_person, set->IndexOf(this), _cfgData->skillid(), this);
            }
            enemy->TakeRealHurt(static_cast<float>(damage), _person);
            // Half the body height as offset puts the look at the middle of the enemy.
            BattleServices::PlayEffectAtParent(enemyHitEffect, enemy->cachedTransform(), 0.9f,
                                               {0, enemy->PhysicsHeight / 2, 0}, 1);
        }
    }

    float range = 0;
    platform::Coroutine _cor;
};

// The three ids share this class and differ only through their configuration rows.
ORVEX_SKILL(5007, Skill5007)
ORVEX_SKILL(5008, Skill5007)
ORVEX_SKILL(5009, Skill5007)

}  // namespace Orvex::Data
