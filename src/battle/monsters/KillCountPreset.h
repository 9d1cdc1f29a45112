// The kill counter's preset while a potion runs: the counter takes the floor's requirement without
// its observers hearing it. The reactive property has no silent setter, so the preset is marked
// while it publishes and every observer of the counter skips a value heard then (the guides' kill
// watch would start guide 2010 over the potion's own boss challenge).
#pragma once

#include <cstdint>

#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data::KillCountPreset {

namespace detail {
inline bool presetting = false;
}

// Sets the counter as a preset its observers do not hear.
inline void Set(platform::rx::ReactiveProperty<std::int32_t>& counter, std::int32_t value) {
    detail::presetting = true;
    counter.SetValue(value);
    detail::presetting = false;
}

// The value being published is a change the observers hear (not a preset).
inline bool Heard() {
    return !detail::presetting;
}

}  // namespace Orvex::Data::KillCountPreset
