/*
 * Registers the blessing menus' layouts and puts a handler for two of the suit menu's route
 * follow-ups in front of the handler already installed.
 */
#include "features/gear/blessings/BlessFeature.h"

#include <string_view>
#include <utility>

#include "features/gear/blessings/BlessLayouts.h"
#include "features/gear/blessings/BlessSuitMenuLogic.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Blessings::BlessFeature {

void Install() {
    BlessLayouts::RegisterAll();
    auto& followUp = UI::PopupSeams::Current().RouteFollowUp;
    // Other menus' follow-ups stay with the handler installed before.
    followUp = [next = std::move(followUp)](UI::MenuBase& menu, std::string_view operation,
                                            std::int32_t argument) {
        // A suit menu with an operation other than these two also falls through to the earlier
        // handler, if there was one.
        if (auto* bless = dynamic_cast<BlessSuitMenuLogic*>(&menu)) {
            if (operation == "ShowBlessSuitShop")
                return bless->ShowBlessSuitShop();
            if (operation == "Forge")
                return bless->Forge();
        }
        if (next)
            next(menu, operation, argument);
    };
}

}  // namespace Orvex::Blessings::BlessFeature
