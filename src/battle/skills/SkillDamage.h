// The hits of a skill: the raw value comes from the skill's SkillAttribute (critical or not,
// physical or not), the critical test from the owner's skill set (which moves its streak), and the
// struck actor applies defence, protections and death itself. Critical hits and kills are
// announced on the bus. A list's first entry decides the critical test for the whole list; an
// empty list, or one whose first entry is gone (null or being destroyed), deals, tests and
// publishes nothing, and later gone entries are skipped.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::Data {

class Person;
class SkillAttribute;

class SkillDamage {
public:
    // One hit; whether it was critical. `isDie` tells whether it killed.
    static bool TakeDamageOne(Person* owner, const SkillAttribute& skillAttr, Person* target,
                              bool& isDie, std::uint32_t skillID, bool sendKillCountMsg,
                              bool isSupport, bool isPhysical);
    // One hit on every target, one critical test and at most one critical and one kill message.
    static bool TakeDamageList(Person* owner, const SkillAttribute& skillAttr,
                               const std::vector<Person*>& targets, std::uint32_t skillID,
                               bool isSupport, bool isPhysical);
    // As the list form for a non-supporter, adding the kills to `dieCount` instead of announcing
    // them.
    static bool TakeDamageListWithDieCount(Person* owner, const SkillAttribute& skillAttr,
                                           const std::vector<Person*>& targets,
                                           std::uint32_t skillID, std::int32_t& dieCount,
                                           bool isPhysical);

    // The raw value of a hit.
    static float Value(const SkillAttribute& skillAttr, bool critical, bool isPhysical);
};

}  // namespace Orvex::Data
