// SubMenuBase: a secondary town screen, closed when a battle starts.
#pragma once

#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

class SubMenuBase : public MenuBase {
public:
    SubMenuBase() = default;
    SubMenuBase(const SubMenuBase& other) = default;
    PLATFORM_CLONABLE(SubMenuBase)
};

}  // namespace Orvex::UI
