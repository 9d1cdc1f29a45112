// One character of an account on one game server, as the local server keeps it.
#pragma once

#include <cstdint>
#include <string>

namespace devserver {

struct DevCharacter {
    std::uint32_t Id = 0;  // character id, unique across servers
    std::uint32_t AccountId = 0;
    std::int32_t ServerId = 0;
    std::string Name;
    std::string Data;  // the character record's bytes, empty until a feature stores one
};

}  // namespace devserver
