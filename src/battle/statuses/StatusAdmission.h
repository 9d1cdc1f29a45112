// How a status reaches an actor: the key's row competes with every status already there by the
// combine rule (refused, replacing some, or joining), the class registered for the row's ID is made
// and tied to its parent, initialised and listed. Refusals are answers: false, with the reason
// logged; a key without a row or misshapen parameters are refused the same way, with one error,
// leaving the actor's statuses, attributes, hooks and HUD as they were.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/statuses/StatusBase.h"

namespace Orvex::Data {

class Person;

class StatusAdmission {
public:
    // Person.TryAddEffect: true when the status was listed.
    static bool TryAddEffect(Person& person, std::uint32_t id, const std::vector<std::any>& param);
    // False for a status of Type 20 or 21 while the actor carries the control shield (Status500).
    static bool CanAddBySpecailProcess(const Person& person, const Config::OneStatus& cfg);
    // Makes the status of the row's ID and ties it to its parent (the first listed status with the
    // row's PreStatus ID); none, logged, without a class or a parent. Neither initialises nor lists.
    static std::shared_ptr<StatusBase> AddEffect(Person& person, const StatusRow& cfg);

    // Makes this the battle's TryAddEffect (BattleServices).
    static void Install();
};

}  // namespace Orvex::Data
