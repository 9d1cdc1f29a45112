/*
 * Gives the equipment screens a callback that turns a menu to its fashion tab when that menu is
 * the market, and does nothing for any other menu.
 */
#include "features/shop/market/MarketEquipSeams.h"

#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/shop/market/SuperMarketMenuLogic.h"

namespace Orvex::Market {

void MarketEquipSeams::Install() {
    Equipment::EquipScreenSeams::Current().TabToFashion = [](UI::MenuBase& menu) {
        if (auto* market = dynamic_cast<SuperMarketMenuLogic*>(&menu))
            market->TabToFashion();
    };
}

void MarketEquipSeams::Uninstall() {
    Equipment::EquipScreenSeams::Current().TabToFashion = nullptr;
}

}  // namespace Orvex::Market
