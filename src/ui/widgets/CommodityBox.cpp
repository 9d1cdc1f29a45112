#include "ui/widgets/CommodityBox.h"

#include <string>
#include <string_view>
#include <utility>

#include "Configs/BlessShop.pb.h"
#include "Configs/Charge.pb.h"
#include "Configs/Resource.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/ShowTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/CommodityType.h"
#include "data/shop/GoldPackRule.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GiftData.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/RewardDescription.h"

namespace Orvex::UI {

CommodityBox::CommodityBox(const CommodityBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _item.CopyFrom(other._item, source);
    _price.CopyFrom(other._price, source);
    _priceIcon.CopyFrom(other._priceIcon, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
    _countLabel.CopyFrom(other._countLabel, source);
    _firstCharge.CopyFrom(other._firstCharge, source);
    _limit.CopyFrom(other._limit, source);
    _soldOutLabel.CopyFrom(other._soldOutLabel, source);
    _slot.CopyFrom(other._slot, source);
    _mask.CopyFrom(other._mask, source);
}

namespace {

constexpr std::int32_t kDiamondText = 10037;  // "钻石"
// The hours of the town's output a gold pack holds, with their unit.
constexpr std::string_view kHourGoldFormat = "{0}小时金币";
constexpr std::int32_t kGoldText = 10715;       // "金币"
constexpr std::int32_t kYuanText = 10936;       // "￥ {0}"
constexpr std::int32_t kSoldText = 10447;       // "已售"
constexpr std::int32_t kOutOfStock = 10716;     // "缺货"
constexpr std::int32_t kFirstSlotText = 10735;  // "头部", then one per fashion slot up to 10738

using CommodityShopRecords = platform::rx::ReactiveCollection<std::shared_ptr<Data::GiftData>>;

const CommodityShopRecords& CommodityRecordsOf(CommodityBox::ShopType type) {
    auto& user = Data::UserData::Instance();
    switch (type) {
        case CommodityBox::ShopType::TowerShop:
            return *user.TowerShopData();
        case CommodityBox::ShopType::GuildShop:
            return *user.GuildShopData();
        default:
            return *user.DuelShopData();
    }
}

bool CommodityKnownShop(CommodityBox::ShopType type) {
    return type == CommodityBox::ShopType::TowerShop || type == CommodityBox::ShopType::GuildShop ||
           type == CommodityBox::ShopType::DuelShop;
}

std::shared_ptr<Data::GiftData> CommodityFindRecord(CommodityBox::ShopType type,
                                                    std::uint32_t key) {
    if (!CommodityKnownShop(type))
        return nullptr;
    for (const auto& record : CommodityRecordsOf(type))
        if (record && record->ID() == key)
            return record;
    return nullptr;
}

// The draw ticket is on sale only in the week after one whose task grants a ticket was progressed.
bool CommodityDrawTicketOffered() {
    const auto& tower = Data::TowerUserData::Instance();
    const auto& week = tower ? tower->WeekReward() : nullptr;
    if (!week || week->week() == 0 || week->week() != week->currentweek() - 1 ||
        week->progress() == 0)
        return false;
    const auto tasks = Config::TowerWeeklyTaskTable::Instance();
    return tasks && tasks->GetTask(week->week()).isticket();
}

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
            item->Name->SetText(UI::TranslationManager::Format(
                UI::TranslationManager::GetTermTranslation(kHourGoldFormat), kind != 0 ? 60 : 6));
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

void CommodityBox::SetShopDescription(std::uint32_t key, const Config::OneCommodityConfig& cfg,
                                      ShopType type, std::function<void()> btnCallBack) {
    const platform::GameObject* self = GetGameObject();
    ItemBox* item = _item.Get(self);
    if (item)
        item->_showDetail = true;
    const std::shared_ptr<Data::GiftData> record = CommodityFindRecord(type, key);
    const auto kind = Config::Commodity::GetItemType(cfg);
    auto* limit = _limit.Get(self);
    const bool limited = Config::Commodity::IsLimited(cfg);
    _watch.Dispose();
    if (kind == Config::CommodityType::Item) {
        if (item)
            item->SetDescription(cfg.itemid());
        if (limit) {
            limit->GetGameObject()->SetActive(limited);
            platform::WeakRef<CommodityBox> box = this;
            const Config::OneCommodityConfig* row = &cfg;
            if (limited && record) {
                // The record owns the stream: held weakly, or the watch would keep it alive.
                const std::weak_ptr<Data::GiftData> held = record;
                _watch = record->BoughtTime()->Subscribe([box, held, key, row, type](std::int32_t) {
                    const auto bought = held.lock();
                    if (box && bought)
                        box->ShowLimit(bought.get(), key, *row, type);
                });
            } else if (limited) {
                Data::GiftData none;
                ShowLimit(&none, key, cfg, type);
                const CommodityShopRecords& records =
                    CommodityKnownShop(type) ? CommodityRecordsOf(type)
                                             : *Data::UserData::Instance().DuelShopData();
                _watch = records.ObserveAdd().Subscribe([box, key, row, type](const auto& added) {
                    if (box && added.Value && added.Value->ID() == key)
                        box->ShowLimit(added.Value.get(), key, *row, type);
                });
            }
        }
    } else if (kind == Config::CommodityType::Supporter ||
               kind == Config::CommodityType::SupporterArtifact ||
               kind == Config::CommodityType::Fashion) {
        MenuBaseExtensions::SetDescription(item, static_cast<std::int32_t>(kind), cfg.itemid(), 1);
        if (limit) {
            limit->GetGameObject()->SetActive(limited);
            if (limited)
                ShowLimit(record.get(), key, cfg, type);
        }
    }
    auto* slot = _slot.Get(self);
    auto* count = _countLabel.Get(self);
    if (slot && kind == Config::CommodityType::Fashion) {
        const auto shows = Config::ShowTable::Instance();
        const Config::OneShowConfig* show = shows ? shows->GetShowConfig(cfg.itemid()) : nullptr;
        const std::uint32_t fashionType = show ? show->type() : 0;
        slot->SetText(fashionType >= 1 && fashionType <= 4
                          ? Tr(kFirstSlotText + static_cast<std::int32_t>(fashionType) - 1)
                          : std::string());
        slot->GetGameObject()->SetActive(true);
        if (count)
            count->SetText("");
    } else {
        if (count)
            count->SetText(" x " + std::to_string(cfg.num()));
        if (slot)
            slot->GetGameObject()->SetActive(false);
    }
    if (auto* price = _price.Get(self))
        price->SetText(std::to_string(cfg.price()));
    SetCostIcon(cfg.coinid());
    BindBuy(std::move(btnCallBack));
}

void CommodityBox::ShowLimit(const Data::GiftData* record, std::uint32_t,
                             const Config::OneCommodityConfig& cfg, ShopType type) {
    const platform::GameObject* self = GetGameObject();
    const std::int32_t bought = record ? record->BoughtTime()->Value() : 0;
    const bool left = bought < cfg.limit();
    if (auto* limit = _limit.Get(self))
        limit->SetText(std::string("[") + (left ? "01DD01" : "FF4C4C") + "]" +
                       std::to_string(cfg.limit() - bought) + "[-]/" + std::to_string(cfg.limit()));
    auto* mask = _mask.Get(self);
    if (type != ShopType::TowerShop) {
        if (mask)
            mask->SetActive(!left);
        return;
    }
    bool covered = !left;
    if (left && cfg.itemid() == Config::ConfigsExtensions::TEST_DRAW_TICKET_ID &&
        Config::Commodity::GetItemType(cfg) == Config::CommodityType::Item)
        covered = !CommodityDrawTicketOffered();
    if (mask)
        mask->SetActive(covered);
    if (auto* sold = _soldOutLabel.Get(self))
        sold->SetText(Tr(left ? kOutOfStock : kSoldText));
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
