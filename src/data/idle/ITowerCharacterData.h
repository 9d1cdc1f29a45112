// The read-only view of one tower character, through which the tower combat-power and idle-experience
// rules read it whether it is a received record or the live tower state. The three arrays always
// hold slots 1 to 3 at indices 0 to 2.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex::Data {

class ITowerCharacterData {
public:
    virtual ~ITowerCharacterData() = default;

    virtual std::uint32_t GetRank() const = 0;  // tower level
    virtual std::vector<std::pair<std::uint32_t, std::uint32_t>> GetPassiveSkills()
        const = 0;  // (id, level)
    virtual std::uint32_t GetWeeklyBuffProgress() const = 0;
    virtual std::array<std::uint32_t, 3> GetSupporters() const = 0;  // supporter ids, 0 for empty
    virtual std::array<std::uint32_t, 3> GetSupporterRanks() const = 0;  // 0 for empty or id 0
    virtual std::uint32_t GetFloor() const = 0;                          // current floor
    virtual std::array<std::uint32_t, 3> GetSupporterSkillLevels()
        const = 0;  // 0 for empty or id 0
    virtual double GetMagicCoreConsume() const = 0;
    virtual std::uint32_t GetArtifactId() const = 0;     // throws without an artifact
    virtual std::uint32_t GetArtifactLevel() const = 0;  // throws without an artifact
};

}  // namespace Orvex::Data
