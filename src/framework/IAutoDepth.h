// IAutoDepth: the menu framework's depth component as the framework reads it: it sits beside a panel
// and gives that panel's depth offset relative to its menu root. The menu framework's AutoDepth
// implements it.
#pragma once

#include <cstdint>

namespace Flint {

class IAutoDepth {
public:
    virtual ~IAutoDepth() = default;

    virtual std::int32_t RelativeDepth() const = 0;
};

}  // namespace Flint
