/*
 * Heals the actor on its normal hits: 200 attack and a share of 0.1 restore 20 HP.
 */
#include "battle/statuses/Status604.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

void Status604::OnHurtOther(Person* /*target*/, float /*damage*/) {
    _person->RestoreHp(_person->PersonAttr()->AttackValue * _value, 0, _person);
}

}  // namespace Orvex::Data
