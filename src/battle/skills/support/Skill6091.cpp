/*
 * Gates the assist slot's heal by the wound of whoever's HP counts for the target.
 */
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill6090.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"

namespace Orvex::Data {

ORVEX_SKILL(6091, Skill6091)

// An assisted supporter shares its hero's HP: the hero's wound decides.
bool Skill6091::CanUse(Person* target) {
    auto* attack = target->personAtk();
    auto* support = target->GetComponent<PlayerSupport>();
    // Inside this branch a missing player or hero means no use; there is no falling back to the
    // supporter's own HP.
    if (attack != nullptr && attack->IsSupport() && support != nullptr) {
        auto* player = support->AttachPlayer.Get();
        auto* hero = player != nullptr ? player->person() : nullptr;
        return hero != nullptr && Wounded(*hero);
    }
    return Wounded(*target);
}

}  // namespace Orvex::Data
