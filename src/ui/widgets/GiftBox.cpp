/*
 * Draws one shop cell for a market gift or a gift charge and keeps it current through a
 * subscription to the record's count. The methods taking a shared_ptr bind the cell: they replace
 * the subscription and wire the buy button. The subscription calls an update method, which picks
 * the config row, switches between sold out and available, and passes the row to a drawing method.
 * The drawing methods also remember the config they drew, and OnPressed builds its tooltip from
 * that.
 */
#include "ui/widgets/GiftBox.h"

#include <exception>
#include <utility>

#include "data/shop/GiftChargeTable.h"
#include "data/shop/GiftTable.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "DataStructs/UserData.pb.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "state/model/ExtraParamData.h"
#include "state/records/GiftData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/widgets/ItemInfoLogic.h"

namespace Orvex::UI {
namespace {

constexpr std::int32_t kSoldText = 10447;      // "已售"
constexpr std::int32_t kTomorrowText = 10448;  // "明日可售"
constexpr std::int32_t kGiftYuanText = 10936;  // "￥ {0}"

// The config value is the percentage still to be paid: 80 reads "20%OFF" and 100 reads "0%OFF".
std::string OffText(std::int32_t discount) {
    return std::to_string(100 - discount) + "%OFF";
}

}  // namespace

GiftBox::GiftBox(const GiftBox& other) : Flint::FlintBehaviour(other) {
    // Only the child references are taken over. The subscription and the remembered config
    // pointers start empty, so a copy has to be bound to a record itself.
    const platform::GameObject* source = other.GetGameObject();
    BtnBuy.CopyFrom(other.BtnBuy, source);
    Mask.CopyFrom(other.Mask, source);
    MaskLabel.CopyFrom(other.MaskLabel, source);
    NameLabel.CopyFrom(other.NameLabel, source);
    Icon.CopyFrom(other.Icon, source);
    Price.CopyFrom(other.Price, source);
    _costIcon.CopyFrom(other._costIcon, source);
    Discount.CopyFrom(other.Discount, source);
    CountLabel.CopyFrom(other.CountLabel, source);
}

std::string GiftBox::AvailableText(std::int32_t left, std::int32_t limit) {
    return "[168b00]" + std::to_string(left) + " [-][240505]/ " + std::to_string(limit) + "[-]";
}

std::string GiftBox::SoldOutText(std::int32_t limit) {
    return "[ff0000]0 [-][240505]/ " + std::to_string(limit) + "[-]";
}

void GiftBox::SetGiftDescription(
    std::shared_ptr<Data::GiftData> giftdata,
    std::function<void(const std::shared_ptr<Data::GiftData>&)> onClick) {
    // Disposed before the null check, so that a hidden or rebound cell no longer redraws for its
    // former record.
    _dis.Dispose();
    if (!giftdata) {
        GetGameObject()->SetActive(false);
        return;
    }
    platform::WeakRef<GiftBox> self = this;
    // This method draws nothing itself; drawing happens when the count calls back. The weak
    // reference makes a callback after the cell's end do nothing.
    _dis = giftdata->BoughtTime()->Subscribe([self, record = giftdata.get()](std::int32_t) {
        if (self)
            self->UpdateDescription(*record);
    });
    // The click handler shares ownership of the record, which therefore lives at least as long as
    // the button holds the handler.
    if (auto* buy = BtnBuy.Get(GetGameObject())) {
        buy->SetOnClick([giftdata, onClick = std::move(onClick)] {
            if (onClick)
                onClick(giftdata);
        });
    }
}

void GiftBox::SetGiftChargeDescription(
    std::shared_ptr<Data::ExtraParamData> data, std::uint32_t key,
    std::function<void(const std::shared_ptr<Data::ExtraParamData>&, std::uint32_t)> onClick) {
    _dis.Dispose();
    if (!data) {
        GetGameObject()->SetActive(false);
        return;
    }
    platform::WeakRef<GiftBox> self = this;
    // The key goes along with both callbacks, because the config is looked up by it while the
    // record supplies only the purchase count.
    _dis = data->Value()->Subscribe([self, record = data.get(), key](std::int32_t) {
        if (self)
            self->UpdateGiftChargeDescription(*record, key);
    });
    if (auto* buy = BtnBuy.Get(GetGameObject())) {
        buy->SetOnClick([data, key, onClick = std::move(onClick)] {
            if (onClick)
                onClick(data, key);
        });
    }
}

void GiftBox::UpdateDescription(const Data::GiftData& giftdata) {
    const auto gifts = Config::GiftTable::Instance();
    if (!gifts)
        return;
    const auto& entry = gifts->GetGiftConfig(giftdata.ID());
    const std::int32_t bought = giftdata.BoughtTime()->Value();
    // The first lookup found the gift's entry by ID; this one picks the row for the record's turn,
    // and null means that the entry has none.
    if (const auto* row = gifts->GetGiftConfig(entry, giftdata.Turn())) {
        // With a limit of 3, one purchase leaves 2 available and a third sells the gift out. A
        // limit of 0 counts as sold out from the start, unlike for a gift charge.
        if (bought >= row->limit()) {
            // The next turn's price and discount are shown ahead of it.
            const auto* next = gifts->GetGiftConfig(entry, giftdata.Turn() + 1);
            // The limit stays that of the current turn even when the price below comes from the
            // next one.
            ShowSoldOut(next ? kTomorrowText : kSoldText, row->limit());
            SetGiftDescription(entry, next ? *next : *row);
        } else {
            ShowAvailable(row->limit() - bought, row->limit());
            SetGiftDescription(entry, *row);
        }
        return;
    }
    // Reached when the record's turn has no row. The last row then stands in, drawn as sold out,
    // and this check keeps its index from becoming -1.
    if (entry.gift_size() == 0)
        return;
    const auto& last = entry.gift(entry.gift_size() - 1);
    ShowSoldOut(kSoldText, last.limit());
    SetGiftDescription(entry, last);
}

void GiftBox::UpdateGiftChargeDescription(const Data::ExtraParamData& data, std::uint32_t key) {
    const auto charges = Config::GiftChargeTable::Instance();
    if (!charges)
        return;
    const auto& entry = charges->GetGiftChargeConfig(key);
    if (entry.gift_size() == 0)
        return;
    const std::int32_t limit = entry.gift(0).limit();
    // The outer Value() gives the observable that the cell subscribes to, the inner one its
    // present number.
    const std::int32_t n = data.Value()->Value();
    // Without a limit, a count of 2 still makes ShowAvailable write "-2 / 0" into the count label,
    // which the next step hides.
    if (limit != 0 && n >= limit)
        ShowSoldOut(kSoldText, limit);
    else
        ShowAvailable(limit - n, limit);
    // Without a limit the charge is never sold out and shows no count.
    if (auto* count = CountLabel.Get(GetGameObject()); count && limit == 0)
        count->GetGameObject()->SetActive(false);
    SetGiftChargeDescription(entry);
}

void GiftBox::SetGiftDescription(const Config::OneGiftEntry& cfg,
                                 const Config::OneTurnGift& giftCfg) {
    const platform::GameObject* go = GetGameObject();
    // Only the address is kept, and OnPressed reads through it later, so the config row has to
    // outlive this drawing call.
    _giftcfg = &giftCfg;
    if (auto* name = NameLabel.Get(go))
        name->SetText(Flint::FlintExtensions::ToLocalization(cfg.name()));
    if (auto* icon = Icon.Get(go))
        icon->SetSpriteName(cfg.icon());
    if (auto* price = Price.Get(go))
        price->SetText(std::to_string(giftCfg.price()));
    // The price beside the picture of the coin it is paid in.
    if (auto* cost = _costIcon.Get(go)) {
        auto* atlases = Flint::AtlasManager::Instance();
        const bool shown = atlases != nullptr && giftCfg.coinid() != 0;
        // The icon is switched on before its sprite is looked up. If the lookup throws, the
        // handler logs it and hides the icon again, so the rest of the cell is still drawn.
        cost->GetGameObject()->SetActive(shown);
        if (shown) {
            try {
                atlases->SetSpriteByItemId(giftCfg.coinid(), cost);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
                cost->GetGameObject()->SetActive(false);
            }
        }
    }
    if (auto* discount = Discount.Get(go))
        discount->SetText(OffText(giftCfg.discount()));
}

void GiftBox::SetGiftChargeDescription(const Config::OneGiftChargeEntry& cfg) {
    const platform::GameObject* go = GetGameObject();
    _giftChargecfg = &cfg;
    if (auto* name = NameLabel.Get(go))
        name->SetText(Flint::FlintExtensions::ToLocalization(cfg.name()));
    if (auto* icon = Icon.Get(go))
        icon->SetSpriteName(cfg.icon());
    // The currency sign is part of the price text for a gift charge, so the coin picture is not
    // needed.
    if (auto* cost = _costIcon.Get(go))
        cost->GetGameObject()->SetActive(false);
    // Name and icon come from the entry itself and are already set; price and discount need a
    // first gift.
    if (cfg.gift_size() == 0)
        return;
    const auto& first = cfg.gift(0);
    if (auto* price = Price.Get(go)) {
        price->SetText(TranslationManager::Format(
            TranslationManager::GetTransResultById(kGiftYuanText), std::to_string(first.price())));
        // Centred where the currency icon would have been.
        platform::Transform* t = price->GetTransform();
        auto at = t->LocalPosition();
        at.x = 0;
        t->SetLocalPosition(at);
    }
    if (auto* discount = Discount.Get(go))
        discount->SetText(OffText(first.discount()));
}

// Counterpart of ShowAvailable. A cell is redrawn in place, so mask and buy button are set in both
// methods, each undoing what the other left.
void GiftBox::ShowSoldOut(std::int32_t textId, std::int32_t limit) {
    const platform::GameObject* go = GetGameObject();
    if (auto* mask = Mask.Get(go))
        mask->SetActive(true);
    if (auto* label = MaskLabel.Get(go))
        label->SetText(TranslationManager::GetTransResultById(textId));
    if (auto* buy = BtnBuy.Get(go))
        buy->SetIsEnabled(false);
    if (auto* count = CountLabel.Get(go))
        count->SetText(SoldOutText(limit));
}

void GiftBox::ShowAvailable(std::int32_t left, std::int32_t limit) {
    const platform::GameObject* go = GetGameObject();
    if (auto* mask = Mask.Get(go))
        mask->SetActive(false);
    if (auto* buy = BtnBuy.Get(go))
        buy->SetIsEnabled(true);
    if (auto* count = CountLabel.Get(go))
        count->SetText(AvailableText(left, limit));
}

void GiftBox::Start() {
    platform::GameObject* go = GetGameObject();
    auto* widget = go->GetComponent<platform::ui::UiWidget>();
    // Without a widget the cell gets neither a collider nor the tooltip.
    if (widget == nullptr)
        return;
    // A collider from the template is kept; only a missing one is added.
    if (!go->GetComponent<platform::ui::UiCollider>())
        platform::ui::UiTools::AddWidgetCollider(go);
    widget->SetAutoResizeBoxCollider(true);
    platform::WeakRef<GiftBox> self = this;
    // The tooltip follows the press and its release alike.
    platform::ui::UiEventListener::Get(go)->onPress.Subscribe([self](platform::GameObject*, bool) {
        if (self)
            self->OnPressed();
    });
}

void GiftBox::OnPressed() {
    const platform::ui::UiSprite* icon = Icon.Get(GetGameObject());
    // A cell whose icon has no sprite name counts as empty and shows no tooltip.
    if (icon == nullptr || icon->SpriteName().empty())
        return;
    if (_giftcfg != nullptr) {
        ItemInfoLogic::ShowGiftInfo(GetGameObject(), _giftcfg->desc());
        return;
    }
    if (_giftChargecfg == nullptr || _giftChargecfg->gift_size() == 0)
        return;
    std::string lines;
    // Lists the rewards of the same first gift that supplied the price and the limit.
    for (const auto& reward : _giftChargecfg->gift(0).reward()) {
        Data::ItemDesc desc;
        desc.set_id(reward.item());
        desc.set_count(reward.num());
        desc.set_type(reward.type());
        // The break goes in front of every line but the first, so two rewards give one break and
        // none trails.
        if (!lines.empty())
            lines += "\n";
        lines += FloatingRewardHint::ToItemDescString(desc, false);
    }
    ItemInfoLogic::ShowGiftInfo(GetGameObject(), lines);
}

void GiftBox::OnDestroy() {
    // The record may outlive the cell, so the subscription ends here and does not linger with an
    // expired reference.
    _dis.Dispose();
}

}  // namespace Orvex::UI
