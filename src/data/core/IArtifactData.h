// The view of one hero artifact that character views hand out: its id and level.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class IArtifactData {
public:
    virtual ~IArtifactData() = default;
    virtual std::uint32_t GetLevel() const = 0;
    virtual std::uint32_t GetId() const = 0;
};

}  // namespace Orvex::Data
