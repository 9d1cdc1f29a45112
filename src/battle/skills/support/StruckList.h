// The list of struck enemies an active skill hands to its passive through the skill link.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

namespace Orvex::Data {

class Person;

class StruckList {
public:
    static std::any Of(std::vector<Person*> struck) { return std::any(std::move(struck)); }
    // The list `argument` carries; false for an absent one, and false with one error naming `who`
    // for anything that is not a list of actors.
    static bool Read(const std::any& argument, std::uint32_t who, std::vector<Person*>& struck);
};

}  // namespace Orvex::Data
