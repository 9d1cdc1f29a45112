#include "battle/actors/DeathCollider.h"

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "platform/engine/Collider.h"

namespace Orvex::Data {

void DeathCollider::OnTriggerEnter(platform::Collider& other) {
    auto* person = other.GetComponent<Person>();
    if (person == nullptr || BattleServices::SharedHpPlayer(*person) != nullptr)
        return;
    person->SetHP(0);
    person->Death(nullptr, Person::DeathReason::DeathTrig);
}

}  // namespace Orvex::Data
