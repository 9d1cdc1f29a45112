// The player's side of an activity shop as the turn rules read it: the player's turn and the
// purchases of each good in it. The shop record and the menus' own shop state implement it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class IActivityShopEntry {
public:
    virtual ~IActivityShopEntry() = default;
    virtual std::int32_t GetTimes() const = 0;
};

class IActivityShopData {
public:
    virtual ~IActivityShopData() = default;
    // The entry of good id (a record creates it when missing).
    virtual const IActivityShopEntry& GetEntry(std::uint32_t id) = 0;
    virtual std::int32_t GetCurrentTurn() const = 0;
};

}  // namespace Orvex::Data
