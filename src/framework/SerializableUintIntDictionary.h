// SerializableUintIntDictionary: the stored map from unsigned 32-bit keys to signed 32-bit values.
#pragma once

#include <cstdint>

#include "framework/SerializableDictionary.h"

namespace Flint {

class SerializableUintIntDictionary : public SerializableDictionary<std::uint32_t, std::int32_t> {
public:
    SerializableUintIntDictionary() = default;
};

}  // namespace Flint
