// The view of one supporter artifact that character views hand out: instance id, config id (EID) and
// level. ID and EID are properties: `ID()`/`SetID`, `EID()`/`SetEID`.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class ISupporterArtifactData {
public:
    virtual ~ISupporterArtifactData() = default;
    virtual std::uint32_t ID() const = 0;
    virtual void SetID(std::uint32_t value) = 0;
    virtual std::uint32_t EID() const = 0;
    virtual void SetEID(std::uint32_t value) = 0;
    virtual std::uint32_t GetLevel() const = 0;
};

}  // namespace Orvex::Data
