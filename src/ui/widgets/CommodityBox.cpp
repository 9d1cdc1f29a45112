#include "ui/widgets/CommodityBox.h"

#include <string>
#include <utility>

#include "Configs/BlessShop.pb.h"
#include "data/core/ItemTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::UI {

CommodityBox::CommodityBox(const CommodityBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _item.CopyFrom(other._item, source);
    _price.CopyFrom(other._price, source);
    _priceIcon.CopyFrom(other._priceIcon, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
}

void CommodityBox::SetBlessSuitDescription(const Config::BlessSuitGoodEntry& suitCfg,
                                           std::function<void()> btnCallBack) {
    const platform::GameObject* self = GetGameObject();
    if (auto* item = _item.Get(self)) {
        item->_showDetail = true;
        item->SetDescription(suitCfg.bless(), std::int64_t{1});
    }
    if (auto* price = _price.Get(self))
        price->SetText(std::to_string(suitCfg.num()));
    const auto items = Config::ItemTable::Instance();
    if (auto* icon = _priceIcon.Get(self); icon && items && items->ContainsItem(suitCfg.itemid()))
        icon->SetSpriteName(Config::ItemTable::GetAni(items->GetItemById(suitCfg.itemid())));
    if (auto* buy = _btnBuy.Get(self)) {
        buy->SetOnClick([callback = std::move(btnCallBack)] {
            if (callback)
                callback();
        });
    }
}

}  // namespace Orvex::UI
