// The careers of supporters, which god words and supporter artifacts are made for.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class SupporterCareer : std::int32_t {
    Warrior = 1,
    Assassin = 2,
    Mage = 3,
    Archer = 4,
    Oracle = 5,
    General = 6
};

}  // namespace Orvex::Config
