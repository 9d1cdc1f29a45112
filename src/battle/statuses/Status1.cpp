/*
 * Applies its whole effect in Init and reverses the attack part in Destroy, with no timer of its
 * own.
 */
#include "battle/statuses/Status1.h"

#include "battle/actors/Person.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

void Status1::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    StatusBase::Init(std::move(cfg), owner, param);
    _person->ActiveMove(false);
    _person->DisableAttack();
    if (_person->PlayerAnim != nullptr)
        _person->PlayerAnim->Play("Idle");
}

bool Status1::Destroy() {
    // When the base answers false, this call leaves the actor's attack state alone.
    if (!StatusBase::Destroy())
        return false;
    _person->ActiveAttack(true);
    return true;
}

}  // namespace Orvex::Data
