// The values of a skill row for one level: row index level - 1 (raised to the first row), and the
// reads V[k][j] (Value), S[k][j] (StaticValue) of that row's groups. A read past a list is a data
// fault the tables never meant: one error names the skill and the slot, and 0 is read.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::Config {
class OneSkill;
}

namespace Orvex::Data {

class SkillLevel {
public:
    // The row index for `level`. Past the last row: the last row, with the bases' error line when
    // `logPast`. A row without Properties throws std::invalid_argument naming the skill.
    static int Index(const Config::OneSkill& row, std::int32_t level, bool logPast);

    static float V(const Config::OneSkill& row, int index, int k, int j);
    static float S(const Config::OneSkill& row, int index, int k, int j);
    // Status id j of the row's StatusOnSelf or StatusOnEnemy; a missing one is the same data fault
    // (0 read, which admission refuses).
    static std::uint32_t SelfStatus(const Config::OneSkill& row, int j);
    static std::uint32_t EnemyStatus(const Config::OneSkill& row, int j);
    // Every Value of group k (empty, with the error, when the group is missing).
    static std::vector<float> Values(const Config::OneSkill& row, int index, int k);
};

}  // namespace Orvex::Data
