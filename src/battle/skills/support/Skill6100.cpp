/*
 * Init copies three numbers out of the skill's row, and each use passes them on with a flag of its
 * own per person. The path runs from the supporter to the player it is attached to, while the
 * persons come from the owner's friend list. HasAssiter settles the flag, so two friends in one
 * cast can get different values.
 */
#include "battle/skills/support/Skill6100.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"

namespace Orvex::Data {

ORVEX_SKILL(6100, Skill6100)

void Skill6100::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    // Both pointers are moved from here, so code below must read the members, not the parameters.
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _addAttackSpeed = V(0, 0);
    _addAttack = V(0, 1);
    _duration = V(0, 2);
}

void Skill6100::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    // The hero is reached through the supporter; an owner without one (a monster) buffs no one.
    auto* support = _support.Get();
    auto* player = support != nullptr ? support->AttachPlayer() : nullptr;
    auto* attack = _person->personAtk();
    if (player == nullptr || attack == nullptr)
        return;
    const std::uint32_t status = SkillLevel::SelfStatus(*_cfgData, 0);
    // The list is positional and typed, three floats and then a bool: std::any gives a value back
    // only as its exact stored type.
    for (Person* person : attack->GetFriends())
        person->TryAddEffect(status, {std::any(_addAttackSpeed), std::any(_addAttack),
                                      std::any(_duration), std::any(HasAssiter(*player, person))});
}

bool Skill6100::HasAssiter(const Player& attachPlayer, const Person* person) {
    if (person == attachPlayer.person())
        return attachPlayer.Assiter() != nullptr;
    // A slot can be empty; the first supporter whose person matches decides the answer.
    for (const auto& slot : attachPlayer.Supports()) {
        const auto* supporter = slot.Get();
        if (supporter != nullptr && supporter->person() == person)
            return supporter->Assiter() != nullptr;
    }
    return false;
}

}  // namespace Orvex::Data
