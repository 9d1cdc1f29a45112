// The view of one supporter that character views hand out: id, the four artifact slots (1 to 4), rank
// and skill level. ID is a property: `ID()`/`SetID`.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class ISupporterData {
public:
    virtual ~ISupporterData() = default;
    virtual bool IsMainSupporter() const = 0;
    virtual std::uint32_t ID() const = 0;
    virtual void SetID(std::uint32_t value) = 0;
    // The artifact instance id in slot 1 to 4; 0 for any other slot.
    virtual std::uint32_t GetArtifactBySlot(std::uint32_t slot) const = 0;
    // Puts an artifact instance id into slot 1 to 4; any other slot changes nothing.
    virtual void SetArtifactBySlot(std::uint32_t id, std::uint32_t slot) = 0;
    virtual std::uint32_t GetRank() const = 0;
    virtual std::uint32_t GetSkillLevel() const = 0;
};

}  // namespace Orvex::Data
