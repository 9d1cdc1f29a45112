// UIShowPopUpItem: one entry of a drop-down list: its text, icon, id and whether it can be chosen.
// Feature cells fill or derive from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

class UIShowPopUpItem : public platform::Behaviour {
public:
    UIShowPopUpItem() = default;
    UIShowPopUpItem(const UIShowPopUpItem& other) = default;
    PLATFORM_CLONABLE(UIShowPopUpItem)

    std::string DescriptionText;
    std::string DescriptionIcon;
    std::int32_t Id = 0;
    bool CanSelected = true;
};

}  // namespace Orvex::UI
