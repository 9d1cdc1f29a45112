// The base of the hub pages that show one row of a keyed table (the summer boxes, the lucky draws):
// the hub hands the row's key to the page its loader makes when the tab is first selected.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"

namespace Orvex::Activities {

class ActivityKeyedPage : public Flint::FlintBehaviour {
public:
    ActivityKeyedPage() = default;
    ActivityKeyedPage(const ActivityKeyedPage& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityKeyedPage)

    virtual void SetKey(std::uint32_t key) { Key = key; }

    std::uint32_t Key = 0;
};

}  // namespace Orvex::Activities
