/*
 * Runs the market menu: it draws the goods, the three coin shops, the countdown and the refresh
 * price, and carries out purchases and refreshes. Init fills the shops from the config tables,
 * then shows the player's stored goods or requests a list first. Later changes to the user data
 * redraw the goods through subscriptions. Payments go through Purchase, and for goods and
 * refreshes the _pending flag lets one run at a time. Callbacks hold the menu weakly, since a
 * reply may come after it is gone.
 */
#include "features/shop/blackmarket/BlackMarketMenuLogic.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/TowerShopTable.h"
#include "data/shop/CommodityType.h"
#include "data/shop/DuelShopTable.h"
#include "data/shop/GuildShopTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "features/shop/blackmarket/BlackMarketRequests.h"
#include "features/shop/blackmarket/BlackMarketTexts.h"
#include "features/shop/draw/DrawMenuLogic.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/FlintExtensions.h"
#include "framework/AtlasManager.h"
#include "framework/AudioManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/BlackMarketGoodData.h"
#include "state/records/EquipData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::BlackMarket {
namespace {

using platform::GameObject;

constexpr std::int32_t kRewardTitle = 10184;      // "获得"
constexpr std::int32_t kBuyFailed = 10208;        // "购买失败"
constexpr std::int32_t kDiamondQuestion = 10681;  // "是否花费{0}钻石购买{1}×{2}？"
constexpr std::uint32_t kDiamonds = 100003;
// The last id read as equipment. A good with id 100000 is looked up in the equipment table, one
// with 100001 in the item table.
constexpr std::uint32_t kLastEquipId = 100000;
// These numbers are also cast to CommodityBox::ShopType and match the tab positions, so they can't
// be renumbered here alone.
constexpr int kTowerShop = 1;
constexpr int kGuildShop = 2;
constexpr int kDuelShop = 3;

// The diamond question over the main menu group; none shown answers no.
platform::Task<bool> AskDiamonds(std::string question) {
    // Without the main menu group there is nothing to open the question on, which also counts as a
    // no.
    auto* main = UI::MainMenuUIGroupManager::Instance();
    UI::WhetherMenu* menu = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    if (!menu)
        co_return false;
    platform::Task<bool> asked = menu->ShowTrueOrFalseAsync(std::move(question));
    co_return co_await asked;
}

using ShopRowList = std::vector<std::pair<std::uint32_t, const Config::OneCommodityConfig*>>;

// A shop table's rows in file order; none while the table is not loaded.
ShopRowList BlackMarketShopRows(int shopType) {
    ShopRowList rows;
    // A generic lambda because the three tables have different types. It stores addresses of the
    // rows, not copies, so a caller that needs a row across a wait copies it first.
    const auto add = [&rows](const auto& table) {
        if (table)
            for (const auto& entry : table->Data().contents())
                rows.emplace_back(entry.key(), &entry.value());
    };
    if (shopType == kTowerShop)
        add(Config::TowerShopTable::Instance());
    else if (shopType == kGuildShop)
        add(Config::GuildShopTable::Instance());
    else if (shopType == kDuelShop)
        add(Config::DuelShopTable::Instance());
    return rows;
}

// A plain search through the shop's rows. Null means an unknown shop type, a table not loaded or a
// key that is not in it, and callers stop there.
const Config::OneCommodityConfig* BlackMarketShopRow(int shopType, std::uint32_t key) {
    for (const auto& [id, row] : BlackMarketShopRows(shopType))
        if (id == key)
            return row;
    return nullptr;
}

// Any type other than tower or guild gets the duel shop's coin, 100006.
std::uint32_t ShopCoin(int shopType) {
    return shopType == kTowerShop ? 100011 : shopType == kGuildShop ? 100013 : 100006;
}

// The pop-up of a bought row is built from the row, whatever the reply carries.
void PopShopRowReward(const Config::OneCommodityConfig& row) {
    // One list receives one entry, chosen by the row's type, and the others stay empty; the pop-up
    // takes them all in one call.
    std::vector<Data::ItemProto> items;
    std::vector<Data::SupporterProto> supporters;
    std::vector<Data::SupporterArtifactProto> artifacts;
    std::vector<Data::FashionProto> fashions;
    switch (Config::Commodity::GetItemType(row)) {
        case Config::CommodityType::Item:
            // Only plain items carry the row's number; the other kinds are entered as a single
            // piece.
            items.emplace_back().set_id(row.itemid());
            items.back().set_count(row.num());
            break;
        case Config::CommodityType::Supporter:
            supporters.emplace_back().set_id(row.itemid());
            break;
        case Config::CommodityType::SupporterArtifact:
            artifacts.emplace_back().set_id(row.itemid());
            // An artifact needs both ids filled; the row has one, so it serves as both.
            artifacts.back().set_eid(row.itemid());
            break;
        case Config::CommodityType::Fashion:
            fashions.emplace_back().set_id(row.itemid());
            break;
        default:
            // A type with no list of its own shows no pop-up at all.
            return;
    }
    Data::StateTargets::Current().PopRewardLists(&items, &supporters, nullptr, &artifacts,
                                                 &fashions, kRewardTitle);
}

std::string Tr(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

Data::UserData& User() {
    return Data::UserData::Instance();
}

// The player's idle gold unit. Prices stated in such units are multiplied by it to give an amount
// of gold.
float BaseGold() {
    return Data::OnHookCalculater::GetBaseGoldReward(User());
}

constexpr const char* kRefreshesUsedUp = "今日刷新次数已用完";

// A missing sprite or atlas manager leaves the picture as it was.
void SetItemIcon(platform::ui::UiSprite* sprite, std::uint32_t itemId) {
    if (sprite != nullptr)
        if (const auto* atlas = Flint::AtlasManager::Instance())
            atlas->SetSpriteByItemId(itemId, sprite);
}

std::string GoodName(const Data::BlackMarketGoodData& good) {
    // Equipment has its own table and gets an empty name while that is not loaded. An item the
    // table doesn't know is named by its number, so the diamond question still says something.
    if (good.Good() <= kLastEquipId) {
        const auto equips = Config::EquipTable::Instance();
        return equips ? equips->GetName(equips->GetEquipConfigById(good.Good())) : "";
    }
    const auto items = Config::ItemTable::Instance();
    return items && items->ContainsItem(good.Good())
               ? items->GetName(items->GetItemById(good.Good()))
               : std::to_string(good.Good());
}

}  // namespace

BlackMarketGoodBox::BlackMarketGoodBox(const BlackMarketGoodBox& other)
    : Flint::FlintBehaviour(other) {
    // Each reference is copied together with the object it belonged to. A widget field added to
    // the class must be added here too, or the cells copied from the template will lack it.
    const GameObject* source = other.GetGameObject();
    _item.CopyFrom(other._item, source);
    _discount.CopyFrom(other._discount, source);
    _mask.CopyFrom(other._mask, source);
    _discountLabel.CopyFrom(other._discountLabel, source);
    _price.CopyFrom(other._price, source);
    _priceIcon.CopyFrom(other._priceIcon, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
}

// Copies the widget references alone. What belongs to a running menu, such as _shown, _pending,
// _shownPrices and the cell subscriptions, is not carried over from the source.
BlackMarketMenuLogic::BlackMarketMenuLogic(const BlackMarketMenuLogic& other) : MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    NextTime.CopyFrom(other.NextTime, source);
    RefreshCost.CopyFrom(other.RefreshCost, source);
    _goodPrefab.CopyFrom(other._goodPrefab, source);
    _goodsGrid.CopyFrom(other._goodsGrid, source);
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        _tabs[i].CopyFrom(other._tabs[i], source);
        _pages[i].CopyFrom(other._pages[i], source);
    }
    _btnRefresh.CopyFrom(other._btnRefresh, source);
    _btnExplain.CopyFrom(other._btnExplain, source);
    _closeExplain.CopyFrom(other._closeExplain, source);
    BtnReturn.CopyFrom(other.BtnReturn, source);
    _icon.CopyFrom(other._icon, source);
    _expain.CopyFrom(other._expain, source);
    _towerShopPrefab.CopyFrom(other._towerShopPrefab, source);
    _towerGrid.CopyFrom(other._towerGrid, source);
    _guildGrid.CopyFrom(other._guildGrid, source);
    _duelGrid.CopyFrom(other._duelGrid, source);
    _towerCoin.CopyFrom(other._towerCoin, source);
    _guildCoin.CopyFrom(other._guildCoin, source);
    _duelCoin.CopyFrom(other._duelCoin, source);
}

platform::Routine BlackMarketMenuLogic::Init() {
    GameObject* go = GetGameObject();
    // The click handlers and replies below may run after the menu is destroyed; the weak reference
    // lets them see that and do nothing.
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    // A copied tab keeps neither its button nor its page: both are bound again on the copy.
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (auto* tab = _tabs[i].Get(go)) {
            tab->TabButton = tab->GetGameObject()->GetComponent<platform::ui::UiButton>();
            tab->SetAttachedObject(_pages[i].Get(go));
        }
    if (auto* back = BtnReturn.Get(go))
        back->SetOnClick([self] {
            Flint::FlintLog::Log("Return button on blackMarket menu is clicked.");
            if (self)
                self->unpopMe();
        });
    // A change in the day's refresh count reprices the button without a call from the refresh
    // code. The subscription ends with the menu.
    User()
        .BlackRefreshDaily()
        ->Subscribe([self](std::int32_t done) {
            if (self)
                self->ShowRefreshCost(done);
        })
        .AddTo(this);
    // The shops are drawn from the config tables and the player's data, so they don't wait for the
    // goods request below.
    ShowDuelItems();
    ShowTowerItems();
    ShowGuildItems();
    const auto& expiry = User().BlackExpireTime();
    // An empty list, no expiry time or an expiry already past makes the menu fetch a list first.
    // Show then runs from the reply, so old goods are not offered for sale.
    const bool usable = User().BlackMarketGoods()->Count() > 0 && expiry.has_value() &&
                        *expiry >= Flint::ClientTime::Now();
    if (usable)
        Show();
    else
        RequestGetData([self] {
            if (self)
                self->Show();
        });
    co_return;
}

void BlackMarketMenuLogic::ShowTowerItems() {
    ShowShop(kTowerShop);
}

void BlackMarketMenuLogic::ShowGuildItems() {
    ShowShop(kGuildShop);
}

void BlackMarketMenuLogic::ShowDuelItems() {
    ShowShop(kDuelShop);
}

// Collects the shop's cells in grid order. Children without a CommodityBox are passed over, and a
// missing grid gives an empty list.
std::vector<UI::CommodityBox*> BlackMarketMenuLogic::ShopBoxes(int shopType) const {
    std::vector<UI::CommodityBox*> cells;
    const GameObject* root = GetGameObject();
    platform::ui::UiGrid* grid = shopType == kTowerShop   ? _towerGrid.Get(root)
                                 : shopType == kGuildShop ? _guildGrid.Get(root)
                                                          : _duelGrid.Get(root);
    if (!grid)
        return cells;
    platform::Transform* t = grid->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (auto* cell = t->GetChild(i)->GetGameObject()->GetComponent<UI::CommodityBox>())
            cells.push_back(cell);
    return cells;
}

// Rebuilds one shop page from nothing. Init calls it for each shop, and a successful purchase
// calls it again so that the row shows its new state.
void BlackMarketMenuLogic::ShowShop(int shopType) {
    GameObject* root = GetGameObject();
    platform::ui::UiGrid* grid = shopType == kTowerShop   ? _towerGrid.Get(root)
                                 : shopType == kGuildShop ? _guildGrid.Get(root)
                                                          : _duelGrid.Get(root);
    GameObject* templ = _towerShopPrefab.Get(root);
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    if (grid && templ) {
        platform::Transform* t = grid->GetTransform();
        // Runs from the last child to the first because each removal shifts the later ones down.
        // The removal is immediate, so the grid's Reposition below lays out only the new cells.
        for (int i = t->ChildCount() - 1; i >= 0; --i)
            GameObject::DestroyImmediate(t->GetChild(i)->GetGameObject());
        for (const auto& [key, row] : BlackMarketShopRows(shopType)) {
            GameObject* cell = GameObject::Instantiate(templ, grid->GetGameObject());
            cell->SetActive(true);
            // The click keeps the shop and the key rather than the row's address; BuyShopRow looks
            // the row up again when it runs.
            if (auto* box = cell->GetComponent<UI::CommodityBox>())
                box->SetShopDescription(
                    key, *row, static_cast<UI::CommodityBox::ShopType>(shopType),
                    [self, shopType, key = key] {
                        if (self)
                            self->StartCoroutine(self->BuyShopRow(shopType, key));
                    });
        }
        grid->Reposition();
    }
    const auto& coinRef = shopType == kTowerShop   ? _towerCoin
                          : shopType == kGuildShop ? _guildCoin
                                                   : _duelCoin;
    if (auto* label = coinRef.Get(root)) {
        const std::uint32_t coin = ShopCoin(shopType);
        // The count held beside the coin's own picture: a bare figure says nothing of what it
        // counts.
        if (platform::Transform* icon = label->GetTransform()->Parent()->Find("CoinIcon")) {
            if (auto* sprite = icon->GetGameObject()->GetComponent<platform::ui::UiSprite>()) {
                // Without an atlas manager the sprite's name is set straight from the item table,
                // provided the table knows the coin.
                if (auto* atlases = Flint::AtlasManager::Instance())
                    atlases->SetSpriteByItemId(coin, sprite);
                else if (const auto items = Config::ItemTable::Instance();
                         items && items->Contents().Contains(coin))
                    sprite->SetSpriteName(Config::ItemTable::GetAni(items->GetItemById(coin)));
            }
        }
        label->SetText(UI::MenuBaseExtensions::ToFormattedString(User().GetItemCount(coin)));
        // The label is held weakly because the subscription lives as long as the menu, which may
        // be longer than the label.
        platform::WeakRef<platform::ui::UiLabel> weakLabel = label;
        User()
            .GetItemCountObservable(coin)
            .Subscribe([weakLabel](std::int64_t count) {
                if (weakLabel)
                    weakLabel->SetText(UI::MenuBaseExtensions::ToFormattedString(count));
            })
            .AddTo(this);
    }
}

// The row's type decides which table its id belongs to, since the same number can mean different
// things in each. A table that is not loaded gives an empty name.
std::string BlackMarketMenuLogic::GetName(const Config::OneCommodityConfig& cfg) {
    switch (Config::Commodity::GetItemType(cfg)) {
        case Config::CommodityType::Supporter:
            if (const auto t = Config::SupportTable::Instance())
                return Flint::FlintExtensions::ToLocalization(
                    t->GetSupporterConfigById(cfg.itemid()).realname());
            return {};
        case Config::CommodityType::SupporterArtifact: {
            const auto t = Config::SupportArtifactTable::Instance();
            // The draw feature may supply its own way of writing artifact names; with none set,
            // the table's raw name is used.
            const auto& name = Draw::DrawSeams::Current().SupporterArtifactName;
            if (!t)
                return {};
            const std::string raw = t->GetSupporterArtifactConfig(cfg.itemid()).name();
            return name ? name(raw) : raw;
        }
        case Config::CommodityType::Fashion: {
            const auto t = Config::ShowTable::Instance();
            const Config::OneShowConfig* show = t ? t->GetShowConfig(cfg.itemid()) : nullptr;
            // An id without a row in the show table also gives an empty name.
            return show ? Flint::FlintExtensions::ToLocalization(show->name()) : std::string();
        }
        default: {
            const auto items = Config::ItemTable::Instance();
            return items ? items->GetName(items->GetItemById(cfg.itemid())) : std::string();
        }
    }
}

platform::Routine BlackMarketMenuLogic::BuyShopRow(int shopType, std::uint32_t key) {
    const Config::OneCommodityConfig* found = BlackMarketShopRow(shopType, key);
    if (!found)
        co_return;
    // Copied because this routine waits for the player's answer and the payment, and the pointer
    // leads into the table's data.
    const Config::OneCommodityConfig row = *found;
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    // Purchase calls this with the client once the price is settled; the request itself is made
    // there, not here.
    auto send = [self, shopType, key](Net::OXRestClient& rest) {
        if (self)
            self->RequestBuyShopRow(rest, shopType, key);
    };
    // Only diamonds are asked about first. A row of 2 pieces at 50 diamonds asks whether to spend
    // 50 on the name ×2, while a price in any other coin goes straight to Purchase.
    platform::Task<bool> bought =
        row.coinid() == kDiamonds
            ? UI::MenuBaseExtensions::Purchase(
                  this,
                  AskDiamonds(UI::TranslationManager::Format(Tr(kDiamondQuestion), row.price(),
                                                             GetName(row), row.num())),
                  row.coinid(), row.price(), std::move(send))
            : UI::MenuBaseExtensions::Purchase(this, row.coinid(), row.price(), std::move(send));
    co_await bought;
}

void BlackMarketMenuLogic::RequestBuyShopRow(Net::OXRestClient& rest, int shopType,
                                             std::uint32_t key) {
    // Looked up afresh by key, as time has passed since the click. If the row is no longer there,
    // no request is sent.
    const Config::OneCommodityConfig* found = BlackMarketShopRow(shopType, key);
    if (!found)
        return;
    const Config::OneCommodityConfig row = *found;
    if (shopType == kTowerShop && row.itemid() == Config::ConfigsExtensions::TEST_DRAW_TICKET_ID) {
        // The tower's draw ticket is spent by the tower draw itself, in the draw menu.
        Draw::DrawMenuLogic::OpenTowerDraw(UI::MenuGroup::MainMenu);
        return;
    }
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    // Holds its own copy of the row, so the reward pops up even if the menu was closed before the
    // reply; only the redraw needs the menu.
    ShopRowCallback bought = [self, shopType, row](const Message::SuperMarketGiftMsg&) {
        PopShopRowReward(row);
        if (self)
            self->ShowShop(shopType);
    };
    const auto refused = [] { Data::StateTargets::Current().PopFloatingBar(Tr(kBuyFailed)); };
    // Each shop has its own request, but the key and both callbacks are the same for all three.
    if (shopType == kTowerShop)
        BuyTowerShopItem(rest, key, std::move(bought), refused);
    else if (shopType == kGuildShop)
        BuyGuildShopItem(rest, key, std::move(bought), refused);
    else
        BuyDuelShopItem(rest, key, std::move(bought), refused);
}

void BlackMarketMenuLogic::Tab(std::size_t index) {
    // The tabs join their group when they start, which a route opening the menu may precede: the
    // others are turned off here rather than through the group.
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (i != index)
            if (auto* tab = _tabs[i].Get(GetGameObject()))
                tab->SetState(false, false);
    // Comes after the others are off, so two tabs are never on together. The index must be below
    // the number of tabs.
    if (auto* tab = _tabs[index].Get(GetGameObject()))
        tab->SetState(true, false);
}

// Shows what the next refresh costs, given how many were done today, or that there are none left.
void BlackMarketMenuLogic::ShowRefreshCost(std::int32_t done) {
    Config::TicketConfigTable::Cost cost{0, 0};
    const auto tickets = Config::TicketConfigTable::Instance();
    // Prices are asked by the ordinal of the refresh: with 2 done, the price of the third is
    // wanted. RequestRefresh counts the same way, so the price shown and the one charged come from
    // the same row.
    const bool priced =
        tickets && tickets->GetCostByIdAndTimes(User(), Config::TicketType::BlackMarket,
                                                static_cast<std::uint32_t>(done) + 1, cost);
    GameObject* go = GetGameObject();
    if (auto* refresh = _btnRefresh.Get(go)) {
        // Greyed while unpriced, the reason shown in the price's place.
        Flint::FlintExtensions::BeColorAuto(refresh->GetGameObject(), priced);
    }
    // No price for the next refresh at the player's VIP level: the day's refreshes are used up,
    // which the price's place says instead of a 0 of no currency.
    if (!priced) {
        if (auto* label = RefreshCost.Get(go))
            label->SetText(kRefreshesUsedUp);
        if (auto* icon = _icon.Get(go))
            icon->GetGameObject()->SetActive(false);
        return;
    }
    // An earlier call may have hidden the icon when no price was found, so it is turned on again
    // here.
    if (auto* icon = _icon.Get(go))
        icon->GetGameObject()->SetActive(true);
    // A cost in idle gold units is turned into gold: 3 units at a base of 1500 show 4500. The cast
    // drops any fraction. Other currencies show their amount as it stands.
    const std::int64_t shown =
        cost.first == BlackMarketTexts::kIdleGoldUnits
            ? static_cast<std::int64_t>(static_cast<float>(cost.second) * BaseGold())
            : cost.second;
    if (auto* label = RefreshCost.Get(go))
        label->SetText(UI::MenuBaseExtensions::ToFormattedString(shown));
    SetItemIcon(_icon.Get(go), cost.first);
}

// Asks for the current goods list. The callback is optional: Init passes one to draw the menu for
// the first time, the countdown none. With no client nothing is sent and the callback doesn't run.
void BlackMarketMenuLogic::RequestGetData(std::function<void()> done) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    GetBlackMarketGoodData(*rest, std::move(done), [](const std::string& message) {
        Flint::FlintLog::Log("BlackMarket Get failed: " + message);
    });
}

void BlackMarketMenuLogic::Show() {
    // A Get reply after the menu was already drawn (the countdown's) only moves the list.
    if (_shown)
        return;
    // Set before the subscriptions and click handlers below, so that they are made once per menu.
    _shown = true;
    auto& points = User().RedPointSubjects();
    // Opening the market counts as having seen the refresh, so its red point is cleared. The flag
    // may be absent or null, and one that is already off needs no update.
    if (const auto flag = points.find(Data::RedPointCondition::BlackMarket_Refresh);
        flag != points.end() && flag->second && flag->second->Value()) {
        flag->second->SetValue(false);
        // The flag alone doesn't redraw the marks that depend on it; this call names the condition
        // that changed.
        User().UpdateBClassRedpoint({Data::RedPointCondition::BlackMarket_Refresh});
    }
    StartCountdown();
    ShowGoods();
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    const auto& goods = User().BlackMarketGoods();
    // A new list arrives as a reset and then one add per good; a replaced good redraws its cell.
    goods->ObserveAdd()
        .Subscribe([self](const auto&) {
            if (self)
                self->ShowGoods();
        })
        .AddTo(this);
    goods->ObserveReplace()
        .Subscribe([self](const auto&) {
            if (self)
                self->ShowGoods();
        })
        .AddTo(this);
    GameObject* go = GetGameObject();
    // The refresh waits for a payment, so the click starts it as a coroutine on the menu.
    if (auto* refresh = _btnRefresh.Get(go))
        refresh->SetOnClick([self] {
            Flint::FlintLog::Log("Refresh button on black market menu is clicked.");
            if (self)
                self->StartCoroutine(self->RequestRefresh());
        });
    if (auto* explain = _btnExplain.Get(go))
        explain->SetOnClick([self] {
            if (self)
                if (auto* panel = self->_expain.Get(self->GetGameObject()))
                    panel->SetActive(true);
        });
    if (auto* close = _closeExplain.Get(go))
        close->SetOnClick([self] {
            if (self)
                if (auto* panel = self->_expain.Get(self->GetGameObject()))
                    panel->SetActive(false);
        });
}

// Picks the countdown up again when the menu comes back into view. Before Show has run there is
// none to resume, and Show starts the first one itself.
void BlackMarketMenuLogic::OnEnable() {
    UI::MenuBase::OnEnable();
    if (_shown)
        StartCountdown();
}

void BlackMarketMenuLogic::StartCountdown() {
    if (!GetGameObject()->ActiveInHierarchy())
        return;  // OnEnable starts it
    // Stopped by name first, so that Show and OnEnable can both come here and still leave one
    // countdown running.
    StopCoroutine(kCountdown);
    StartCoroutine(kCountdown, Countdown());
}

// Has no end of its own: it runs until it is stopped by name or the menu stops running its
// coroutines. The time is drawn at once and then after each second.
platform::Routine BlackMarketMenuLogic::Countdown() {
    for (;;) {
        ShowLeftTime();
        co_await platform::WaitForSeconds{1.0f};
    }
}

void BlackMarketMenuLogic::ShowLeftTime() {
    const platform::DateTime now = Flint::ClientTime::Now();
    const auto& expiry = User().BlackExpireTime();
    // Until an expiry time is known the label keeps its text.
    if (!expiry)
        return;
    // No callback is needed: the goods of the new list reach the cells through the subscriptions
    // made in Show.
    if (*expiry <= now)
        RequestGetData();
    if (auto* label = NextTime.Get(GetGameObject()))
        label->SetText(BlackMarketTexts::MarketLeftTime(*expiry - now));
}

// Includes the hidden cells left from a longer list, which ShowGoods uses again. Use GoodsBoxes
// for just the cells that stand for a good.
std::vector<BlackMarketGoodBox*> BlackMarketMenuLogic::AllCells() const {
    std::vector<BlackMarketGoodBox*> cells;
    auto* grid = _goodsGrid.Get(GetGameObject());
    if (!grid)
        return cells;
    platform::Transform* t = grid->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (auto* cell = t->GetChild(i)->GetGameObject()->GetComponent<BlackMarketGoodBox>())
            cells.push_back(cell);
    return cells;
}

std::vector<BlackMarketGoodBox*> BlackMarketMenuLogic::GoodsBoxes() const {
    auto cells = AllCells();
    // Cells in use come first, so cutting the tail is enough: with 9 cells and 6 goods the first 6
    // remain. The smaller count is taken because resize would otherwise add null cells.
    cells.resize(
        std::min(cells.size(), static_cast<std::size_t>(User().BlackMarketGoods()->Count())));
    return cells;
}

std::int64_t BlackMarketMenuLogic::ShownPrice(std::size_t index) const {
    // An index that has not been drawn gives 0 rather than reading past the list.
    return index < _shownPrices.size() ? _shownPrices[index] : 0;
}

// One cell per good, copied from the template as the list grows.
void BlackMarketMenuLogic::ShowGoods() {
    // Ends the previous drawing's watches on the goods. Without this each redraw would leave one
    // more subscription per cell, still bound to the old good.
    _disposes.Clear();
    GameObject* root = GetGameObject();
    auto* grid = _goodsGrid.Get(root);
    GameObject* templ = _goodPrefab.Get(root);
    if (!grid || !templ)
        return;
    const std::size_t wanted = static_cast<std::size_t>(User().BlackMarketGoods()->Count());
    // Cells beyond the list are hidden rather than destroyed: a new list arrives one add at a time.
    const auto cells = AllCells();
    // Cells within the list are also shown again here: after a shrink from 9 goods to 6 and a
    // growth to 8, cells 6 and 7 return and cell 8 stays hidden.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->GetGameObject()->SetActive(i < wanted);
    // Only the shortfall is created: 6 cells and 9 goods make 3 copies. The template is hidden, so
    // each copy is set active.
    for (std::size_t i = cells.size(); i < wanted; ++i)
        GameObject::Instantiate(templ, grid->GetGameObject())->SetActive(true);
    grid->Reposition();
    // Sized before the loop because ShowGood writes its price by index.
    _shownPrices.assign(wanted, 0);
    for (std::size_t i = 0; i < wanted; ++i)
        ShowGood(i);
}

// Fills one cell from the good at the same position. It relies on ShowGoods having made enough
// cells and sized _shownPrices.
void BlackMarketMenuLogic::ShowGood(std::size_t index) {
    const auto cells = GoodsBoxes();
    const auto& goods = *User().BlackMarketGoods();
    // Checked against both the cells and the goods, as either can be the shorter one while a list
    // is arriving.
    if (index >= cells.size() || static_cast<int>(index) >= goods.Count())
        return;
    BlackMarketGoodBox* cell = cells[index];
    const std::shared_ptr<Data::BlackMarketGoodData> good = goods[static_cast<int>(index)];
    GameObject* go = cell->GetGameObject();
    if (auto* item = cell->_item.Get(go)) {
        if (good->Good() <= kLastEquipId) {
            auto piece = std::make_shared<Data::EquipData>();
            piece->SetEID(good->Good());
            // For equipment the good's count is the level of the piece, not a number of pieces.
            piece->SetLevel(static_cast<std::uint32_t>(good->Count()));
            if (const auto equips = Config::EquipTable::Instance())
                piece->SetQuality(
                    Config::EquipTable::GetRank(equips->GetEquipConfigById(good->Good())));
            // The piece doesn't exist yet, so the player's present level stands in as its drop
            // level.
            piece->SetDropLevel(User().Level()->Value());
            item->SetEquipDescription(piece);
        } else {
            item->SetDescription(good->Good(), good->Count());
        }
    }
    // An empty badge text means there is no discount to show, so the badge's background is hidden
    // and its label left alone.
    const std::string badge = BlackMarketTexts::MarketBadge(good->Discount());
    if (auto* bg = cell->_discount.Get(go))
        bg->SetActive(!badge.empty());
    if (auto* number = cell->_discountLabel.Get(go); number && !badge.empty())
        number->SetText(badge);
    // The base gold is passed along because a price may be stated in idle gold units, which the
    // label shows as gold.
    const std::int64_t price = BlackMarketTexts::MarketPrice(good->CoinType(), good->Price(),
                                                             good->Discount(), BaseGold());
    // Keeps the plain number beside the formatted label text; ShownPrice hands it out.
    _shownPrices[index] = price;
    if (auto* label = cell->_price.Get(go))
        label->SetText(UI::MenuBaseExtensions::ToFormattedString(price));
    SetItemIcon(cell->_priceIcon.Get(go), good->CoinType());
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    platform::WeakRef<BlackMarketGoodBox> weakCell = cell;
    // The mask and the buy button are set here alone, so a good sold while the menu is open locks
    // its own cell without a redraw of the list.
    const platform::rx::Disposable watch = good->IsSold()->Subscribe([self, weakCell,
                                                                      index](bool sold) {
        if (!self || !weakCell)
            return;
        GameObject* cellGo = weakCell->GetGameObject();
        if (auto* mask = weakCell->_mask.Get(cellGo))
            mask->SetActive(sold);
        if (auto* buy = weakCell->_btnBuy.Get(cellGo)) {
            // A sold good loses its click handler as well as the enabled look. The handler keeps
            // the position in the list, which BuyGood checks again.
            buy->SetIsEnabled(!sold);
            buy->SetOnClick(sold ? std::function<void()>{} : std::function<void()>{[self, index] {
                if (self)
                    self->StartCoroutine(self->BuyGood(index));
            }});
        }
    });
    // Tied to two lifetimes: the menu's end, and through _disposes the next redraw or refresh,
    // whichever comes first.
    watch.AddTo(this);
    _disposes.Add(watch);
}

// Buys the good at a position in the list. The checks on position and sold state are made at the
// click, since the list may have changed after the cell was drawn.
platform::Routine BlackMarketMenuLogic::BuyGood(std::size_t index) {
    const auto& goods = *User().BlackMarketGoods();
    if (_pending || static_cast<int>(index) >= goods.Count())
        co_return;
    const auto good = goods[static_cast<int>(index)];
    if (good->IsSold()->Value())
        co_return;
    // Set before the first wait, so that a second tap or a refresh during the question or the
    // request finds it and stops.
    _pending = true;
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    // The discount counts tenths of the price: 200 at a discount of 8 is charged 160. The division
    // comes last, so it doesn't round the discount itself down to 0.
    const std::int64_t charged = good->Price() * good->Discount() / 10;
    // The request names the good by its position in the list, not by its id.
    const auto index32 = static_cast<std::int32_t>(index);
    auto send = [self, index32](Net::OXRestClient& rest) {
        BuyBlackMarketItem(
            rest, index32,
            [self, index32] {
                if (self)
                    self->_pending = false;
                // The reward is read from the list as it is when the reply comes. It may have
                // become shorter meanwhile, so the position is checked again. The pop-up doesn't
                // need the menu to be open.
                const auto& now = *User().BlackMarketGoods();
                if (index32 < now.Count())
                    Data::StateTargets::Current().PopReward(
                        {{now[index32]->Good(), now[index32]->Count()}}, kRewardTitle);
            },
            [self](const std::string& message) {
                // The lock is opened before the message is shown, so the player can try again at
                // once.
                if (self)
                    self->_pending = false;
                Net::ShowRefusal(Tr(kBuyFailed) + message);
            });
    };
    // As in BuyShopRow, only a price in diamonds is asked about first; the question names the
    // discounted amount.
    platform::Task<bool> bought =
        good->CoinType() == kDiamonds
            ? UI::MenuBaseExtensions::Purchase(
                  this,
                  AskDiamonds(UI::TranslationManager::Format(Tr(kDiamondQuestion), charged,
                                                             GoodName(*good), good->Count())),
                  good->CoinType(), charged, std::move(send))
            : UI::MenuBaseExtensions::Purchase(this, good->CoinType(), charged, std::move(send));
    // False means no request went out, so neither reply callback will open the lock and it is
    // opened here. After true it stays closed until the reply.
    const bool sent = co_await bought;
    if (self && !sent)
        self->_pending = false;
}

// Pays for a new list of goods and requests it. It shares _pending with BuyGood, so goods can't be
// bought from a list that is being replaced.
platform::Routine BlackMarketMenuLogic::RequestRefresh() {
    if (_pending)
        co_return;
    // Worked out again at the click rather than taken from the label, as the count or the VIP
    // level may have changed. No price means no refreshes are left.
    Config::TicketConfigTable::Cost cost{0, 0};
    const auto tickets = Config::TicketConfigTable::Instance();
    if (!tickets ||
        !tickets->GetCostByIdAndTimes(
            User(), Config::TicketType::BlackMarket,
            static_cast<std::uint32_t>(User().BlackRefreshDaily()->Value()) + 1, cost)) {
        UI::KZExtensions::PopFloatingBar(kRefreshesUsedUp);
        co_return;
    }
    _pending = true;
    // The cells stop watching their goods while the list is being exchanged. ShowGoods sets the
    // watches again, both when the payment fails and when the reply arrives.
    _disposes.Clear();
    platform::WeakRef<BlackMarketMenuLogic> self = this;
    // This form of Purchase takes no send callback: it hands back the client once paid, or null
    // when the payment didn't go through.
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, cost.first, cost.second);
    Net::OXRestClient* rest = co_await paid;
    // The wait may have outlasted the menu, so no member is touched before this check.
    if (!self)
        co_return;
    if (!rest) {
        _pending = false;
        ShowGoods();  // the cells watch their goods again
        co_return;
    }
    // Serves as both the success and the failure callback, hence the open parameter list. Either
    // way the lock opens and the goods are drawn again with fresh watches.
    const auto unlock = [self](auto&&...) {
        if (self) {
            self->_pending = false;
            self->ShowGoods();
        }
    };
    BlackMarketRefresh(*rest, unlock, unlock);
}

}  // namespace Orvex::BlackMarket
