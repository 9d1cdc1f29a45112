/*
 * Pulls enemies towards the hero with one coroutine that the parent skill's callback starts and a
 * flag ends. A begin clears isExit and starts StartEffect; an exit only sets the flag, and the
 * loop's next pass zeroes the velocities and returns. Input velocities persist in the movers, so
 * that last pass is what lets the enemies go.
 */
#include "battle/skills/hero/Skill1017.h"

#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(1017, Skill1017)

void Skill1017::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
    _rangeCircle = SkillRangeCircle::FromArea(*owner, *_cfg);
}

void Skill1017::ParentCallBack(const std::any& argument) {
    bool begin = false;
    if (!HeroRuneLink::BoolArgument(argument, _cfg->skillid(), begin))
        return;
    // A begin sets the flag before starting the loop, which would otherwise take its exit branch
    // at once.
    if (begin) {
        effect =
            BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                               platform::Vector3::Zero(), _person->ViewScale());
        isExit = false;
        // A quick second begin can find the old loop still waiting for its exit pass; stopping it
        // keeps a single loop writing velocities.
        if (_pull.IsRunning())
            StopCoroutine(_pull);
        _pull = StartCoroutine(StartEffect());
    } else {
        DestroyEffect();
        isExit = true;
    }
}

platform::Routine Skill1017::StartEffect() {
    while (true) {
        auto* attack = _person->personAtk();
        // Fetched anew on every pass, so enemies that join or leave are followed; without an
        // attack component the list is empty.
        const auto enemies = attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
        if (isExit) {
            for (Person* enemy : enemies) {
                if (auto* mover = enemy->AutoMove())
                    mover->SetInputVelocity(platform::Vector3::Zero());
            }
            co_return;
        }
        auto here = _person->cachedTransform()->Position();
        // Both heights are dropped, so the pull stays level and a height difference doesn't slow
        // it.
        here.y = 0;
        for (Person* enemy : enemies) {
            auto* mover = enemy->AutoMove();
            if (mover == nullptr)
                continue;
            if (_rangeCircle->IsEnemyInRange(*enemy)) {
                auto there = enemy->cachedTransform()->Position();
                there.y = 0;
                // Only the direction depends on the distance vector: hero at (0, 0, 0) and enemy
                // at (3, 0, 4) give (-0.6, 0, -0.8), times 3 is (-1.8, 0, -2.4).
                mover->SetInputVelocity((here - there).Normalized() * SPEED);
            } else {
                // Stops an enemy that has left the circle, which would otherwise keep its last
                // pull.
                mover->SetInputVelocity(platform::Vector3::Zero());
            }
        }
        co_await platform::NextFrame{};
    }
}

void Skill1017::Reset() {
    SkillBaseRune::Reset();
    // A loop that is still running then ends through its exit branch.
    isExit = true;
}

void Skill1017::SkillDestroy() {
    SkillBaseRune::SkillDestroy();
    // The null test covers a destroy without Init and a repeated one.
    if (_rangeCircle != nullptr)
        _rangeCircle->Dispose();
    _rangeCircle = nullptr;
}

}  // namespace Orvex::Data
