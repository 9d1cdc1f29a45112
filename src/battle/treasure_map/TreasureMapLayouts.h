// Registers "SearchMenu", the treasure-map menu, with its layout built in code.
#pragma once

namespace Orvex::Data {

struct TreasureMapLayouts {
    static void Register();
};

}  // namespace Orvex::Data
