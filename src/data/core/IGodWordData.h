// The view of one god word that character views hand out: instance id, config id, level and which of
// its six compound slots are filled. Id and Eid are properties: `Id()`/`SetId`, `Eid()`/`SetEid`.
#pragma once

#include <array>
#include <cstdint>

namespace Orvex::Data {

class IGodWordData {
public:
    virtual ~IGodWordData() = default;
    virtual std::uint32_t Id() const = 0;
    virtual void SetId(std::uint32_t value) = 0;
    virtual std::uint32_t Eid() const = 0;
    virtual void SetEid(std::uint32_t value) = 0;
    virtual std::uint32_t GetLevel() const = 0;
    // A new array on every call, slot 0 first.
    virtual std::array<bool, 6> GetInsertState() const = 0;
};

}  // namespace Orvex::Data
