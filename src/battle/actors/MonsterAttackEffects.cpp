/*
 * Plays the effects of monsters' normal and special attacks. Each component registers its effect
 * names for preloading in Start, and its attack method then plays them at the monster's view
 * scale. Normal attacks wait out a delay in a coroutine, while special attacks play at once.
 */
#include "battle/actors/MonsterAttackEffects.h"

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

namespace {

// The parameters are taken by value because the coroutine outlives the call to OnAttack;
// references could dangle after the wait. The monster is held weakly, so one that vanishes during
// the delay plays nothing.
platform::Routine PlayLater(platform::WeakRef<Person> monster, std::string effect, float delay) {
    co_await platform::WaitForSeconds{delay};
    if (auto* m = monster.Get())
        BattleServices::PlayEffectAtParent(effect, m->GetTransform(), 1, platform::Vector3::Zero(),
                                           m->ViewScale());
}

}  // namespace

void IMonsterNormalAttack1::Start() {
    BattleServices::AddToPreload(EffectAttack1);
    BattleServices::AddToPreload(EffectAttack2);
}

void IMonsterNormalAttack1::OnAttack(Person& monster, int attChance) {
    // Only a chance of 1 selects the first effect and its delay; 0, 2 or any other value selects
    // the second pair.
    const bool first = attChance == 1;
    StartCoroutine(PlayLater(&monster, first ? EffectAttack1 : EffectAttack2,
                             first ? DelayTimeAttack1 : DelayTimeAttack2));
}

void IMonsterSpecailAttack1::Start() {
    BattleServices::AddToPreload(EffectSpecailAttack);
}

void IMonsterSpecailAttack1::Attack(Person& monster) {
    BattleServices::PlayEffectAtPos(EffectSpecailAttack, monster.GetTransform(), 3,
                                    monster.ViewScale(), true);
}

void IMonsterSpecailAttack2::Start() {
    for (const auto* name :
         {&EffectSpecailAttackBody, &EffectSpecailAttackHead, &EffectSpecailAttackHand}) {
        // An unset name is left out of the preload list.
        if (!name->empty())
            BattleServices::AddToPreload(*name);
    }
}

void IMonsterSpecailAttack2::Attack(Person& monster) {
    const float scale = monster.ViewScale();
    BattleServices::PlayEffectAtPos(EffectSpecailAttackBody, monster.GetTransform(), 3, scale,
                                    true);
    const auto zero = platform::Vector3::Zero();
    // The attachments are optional: an effect needs both its hand transform and a name. The hand
    // effect is played once for each hand that is set.
    if (MonsterRHand != nullptr && !EffectSpecailAttackHead.empty())
        BattleServices::PlayEffectAtParent(EffectSpecailAttackHead, MonsterRHand, 2, zero, scale);
    if (MonsterLHand != nullptr && !EffectSpecailAttackHand.empty())
        BattleServices::PlayEffectAtParent(EffectSpecailAttackHand, MonsterLHand, 2, zero, scale);
    if (MonsterRHand != nullptr && !EffectSpecailAttackHand.empty())
        BattleServices::PlayEffectAtParent(EffectSpecailAttackHand, MonsterRHand, 2, zero, scale);
}

}  // namespace Orvex::Data
