#include "ui/widgets/CommodityBox.h"

#include <string>
#include <utility>

#include "Configs/BlessShop.pb.h"
#include "Configs/Charge.pb.h"
#include "Configs/Resource.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/GoldPackRule.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI {

CommodityBox::CommodityBox(const CommodityBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _item.CopyFrom(other._item, source);
    _price.CopyFrom(other._price, source);
    _priceIcon.CopyFrom(other._priceIcon, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
    _countLabel.CopyFrom(other._countLabel, source);
    _firstCharge.CopyFrom(other._firstCharge, source);
}

namespace {

constexpr std::int32_t kDiamondText = 10037;   // "钻石"
constexpr std::int32_t kHourGoldText = 10714;  // "小时金币"
constexpr std::int32_t kGoldText = 10715;      // "金币"
constexpr std::int32_t kYuanText = 10936;      // "￥ {0}"

std::string Tr(std::int32_t id) {
    return TranslationManager::GetTransResultById(id);
}

}  // namespace

void CommodityBox::BindBuy(std::function<void()> action) {
    if (auto* buy = _btnBuy.Get(GetGameObject()); buy && action)
        buy->SetOnClick(std::move(action));
}

void CommodityBox::SetCostIcon(std::uint32_t itemId) {
    const auto items = Config::ItemTable::Instance();
    if (auto* icon = _priceIcon.Get(GetGameObject()); icon && items && items->ContainsItem(itemId))
        icon->SetSpriteName(Config::ItemTable::GetAni(items->GetItemById(itemId)));
}

void CommodityBox::SetGoldDescription(std::int32_t kind, std::function<void()> action) {
    const platform::GameObject* self = GetGameObject();
    ItemBox* item = _item.Get(self);
    if (item) {
        item->_showDetail = true;
        item->SetDescription(Config::ConfigsExtensions::GOLD_ID);
        if (item->Name)
            item->Name->SetText((kind != 0 ? "60" : "6") + Tr(kHourGoldText));
    }
    _watch.Dispose();
    platform::WeakRef<CommodityBox> box = this;
    _watch = Data::UserData::Instance().TotalGoldBuyTimes()->Subscribe([box, kind](std::int32_t n) {
        if (!box)
            return;
        if (auto* count = box->_countLabel.Get(box->GetGameObject())) {
            const std::int64_t amount = Config::GoldPackRule::Amount(
                Data::OnHookCalculater::GetBaseGoldReward(Data::UserData::Instance()), n, kind);
            count->SetText(MenuBaseExtensions::ToFormattedString(amount) + Tr(kGoldText));
        }
    });
    if (auto* price = _price.Get(self))
        price->SetText(std::to_string(Config::GoldPackRule::Cost(kind).second));
    BindBuy(std::move(action));
}

void CommodityBox::SetChargeDescription(const Config::OneChargeEntry& entry,
                                        std::function<void()> action) {
    const platform::GameObject* self = GetGameObject();
    if (ItemBox* item = _item.Get(self)) {
        item->_showDetail = true;
        item->SetDescription(Config::ConfigsExtensions::DIAMOND_ID);
    }
    const auto charges = Config::ChargeTable::Instance();
    const std::uint32_t id = charges ? charges->Id(entry) : 0;
    auto& info = Data::UserData::Instance().ChargeInfo();
    _watch.Dispose();
    if (const auto flag = info.find(id); flag != info.end() && _firstCharge.Get(self)) {
        platform::WeakRef<CommodityBox> box = this;
        const Config::OneChargeEntry* row = &entry;
        _watch = flag->second->Subscribe([box, row](bool charged) {
            if (!box)
                return;
            const platform::GameObject* go = box->GetGameObject();
            const bool first = !charged;
            if (auto* badge = box->_firstCharge.Get(go))
                badge->SetActive(first);
            ItemBox* cell = box->_item.Get(go);
            if (cell && cell->Name)
                cell->Name->SetText(std::to_string(first
                                                       ? row->basicdiamond() * 2
                                                       : Config::ChargeTable::TotalDiamond(*row)) +
                                    Tr(kDiamondText));
            if (auto* count = box->_countLabel.Get(go)) {
                std::string text = std::to_string(row->basicdiamond());
                if (first)
                    text += "×2";
                else if (row->extradiamond() != 0)
                    text += "+" + std::to_string(row->extradiamond());
                count->SetText(text);
                count->GetGameObject()->SetActive(true);
            }
        });
    }
    if (auto* price = _price.Get(self))
        price->SetText(TranslationManager::Format(
            Tr(kYuanText), std::to_string(Config::ChargeTable::PriceUnits(entry))));
    BindBuy(std::move(action));
}

void CommodityBox::SetResourceDescription(const Config::OneResourcePriceEntry& entry,
                                          std::function<void()> action) {
    const platform::GameObject* self = GetGameObject();
    if (ItemBox* item = _item.Get(self)) {
        item->_showDetail = true;
        item->SetDescription(entry.itemid());
    }
    if (auto* count = _countLabel.Get(self))
        count->SetText(" x " + std::to_string(entry.num()));
    if (auto* price = _price.Get(self))
        price->SetText(std::to_string(entry.price()));
    SetCostIcon(entry.coinid());
    BindBuy(std::move(action));
}

void CommodityBox::OnDestroy() {
    _watch.Dispose();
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
