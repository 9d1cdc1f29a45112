// MenuGroup: the four menu managers an open can be routed to.
#pragma once

#include <cstdint>

namespace Orvex::UI {

enum class MenuGroup : std::int32_t {
    MainMenu = 1,
    BattleMenu = 2,
    Global = 3,
    Base = 4,
};

}  // namespace Orvex::UI
