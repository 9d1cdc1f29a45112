// The four move rules (Monster::MoveRule), each told of its monster's activation (chase the hero
// to touching distance) and attack starts (stand, unless a retreat runs):
//   MoveRuleNear       chases and stands to attack;
//   MoveRuleFarest     backs off once at spawn to its attack range, at most 3;
//   MoveRuleMoveOften  every 5 s, while the hero is not attacking it, backs off to its range, at
//                      most Run_Away_Dis, attacking again afterwards;
//   MoveRuleRunAway    at Low_Hp of its HP or below, while the hero is not attacking it, does the
//                      same on every HP change once the last retreat has ended.
// A retreat is a straight move away from the hero at the monster's speed for
// min(limit, range - distance) / speed seconds (Person::MoveByTime).
#pragma once

#include <functional>
#include <memory>

#include "battle/monsters/IMonsterMove.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

// The shared part: the monster, the chase at activation and the retreat step.
class MoveRuleBase : public IMonsterMove {
public:
    ~MoveRuleBase() override;
    void MonsterActive() override;

protected:
    // Backs off from the hero when it stands within its range; whether a retreat started.
    // `finished` runs when it has ended (not when the rule or the monster went first).
    bool Retreat(float limit, std::function<void()> finished);
    // The flight of move-often and run-away, for a monster within its range of the hero: attack
    // off, the run, a retreat of at most `limit`, then attacking again; `moveFinish` is false
    // exactly while it runs.
    void Flee(bool& moveFinish, float limit);
    // Stops moving (the monster stands while it attacks).
    void Stand();
    // The monster's distance from the controlled hero; none without a hero.
    bool HeroDistance(float& d) const;
    // Whether the hero's attack driver has this monster as its target.
    bool IsHeroTarget() const;

    platform::WeakRef<Monster> _monster;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class MoveRuleNear final : public MoveRuleBase {
public:
    void Init(Monster& monster) override;
    void MonsterAttack() override;
    void Destroy() override {}
};

class MoveRuleFarest final : public MoveRuleBase {
public:
    static constexpr float Init_Move_Dis = 3;

    void Init(Monster& monster) override;
    void MonsterAttack() override;
    void Destroy() override;

    bool initMoveFinish = true;
};

// The 5 s counter of MoveRuleMoveOften: a remaining time counted down on the monster's frames.
class MoveCounter {
public:
    ~MoveCounter();
    // Counts down from `time` (0 or less clears it).
    void SkillUsed(float time, Monster& host);
    void Stop();

    platform::rx::ReactiveProperty<float> CD{0};

private:
    platform::Routine CountDown();

    platform::WeakRef<Monster> _host;
    platform::Coroutine _run;
};

class MoveRuleMoveOften final : public MoveRuleBase {
public:
    static constexpr float Run_Away_Dis = 20;
    static constexpr float CD = 5;

    ~MoveRuleMoveOften() override;
    void Init(Monster& monster) override;
    void MonsterAttack() override;
    void Destroy() override;

    bool moveFinish = true;

private:
    void TimeChange(float cd);

    MoveCounter _CdCom;
    platform::rx::Disposable ICd;
};

class MoveRuleRunAway final : public MoveRuleBase {
public:
    static constexpr float Run_Away_Dis = 20;
    static constexpr float Low_Hp = 0.2f;

    ~MoveRuleRunAway() override;
    void Init(Monster& monster) override;
    void MonsterAttack() override;
    void Destroy() override;

    bool moveFinish = true;

private:
    void OnHpChange(float hp);

    platform::rx::Disposable IHpChange;
};

}  // namespace Orvex::Data
