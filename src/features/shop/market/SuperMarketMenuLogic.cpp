/*
 * Runs the market window. Init builds the tabs from the config tables and the player's records,
 * and a tap on a cell starts a purchase routine that checks what can be checked locally, lets the
 * player confirm, sends the request and shows the outcome when the reply comes. Those callbacks
 * hold the market weakly, since it can close while a question or request is pending, and
 * celebrations run on the base manager so that they outlast it. The fashion tab keeps the player's
 * own look from the opening and derives each try-on from that.
 */
#include "features/shop/market/SuperMarketMenuLogic.h"

#include <string>
#include <utility>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/ShowTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/shop/GiftTable.h"
#include "data/shop/GoldPackRule.h"
#include "data/shop/ResourceTable.h"
#include "features/gear/equipment/FashionBox.h"
#include "features/shop/market/WholeSaleMenu.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/records/FashionData.h"
#include "ui/menu/UIPlayerView.h"
#include "state/model/ExtraParamData.h"
#include "state/model/UserData.h"
#include "state/records/GiftData.h"
#include "state/updates/StateTargets.h"
#include "battle/hud/HudHubPages.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/GiftBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UITab.h"
#include "features/gear/equipment/EquipRequests.h"
#include "features/shop/charge/ChargeRequests.h"
#include "features/shop/market/MarketRequests.h"

namespace Orvex::Market {
namespace {

using platform::GameObject;
using UI::TranslationManager;

constexpr std::int32_t kRewardTitle = 10184;   // "获得"
constexpr std::int32_t kBuyFailed = 10208;     // "购买失败"
constexpr std::int32_t kLimitReached = 10829;  // "已达到购买次数上限！"
constexpr std::int32_t kBuyQuestion = 10830;   // "是否花费{0}{1}购买{2}？"
// The price of 60 is part of the translated text and not a placeholder, so the text has to change
// together with GoldPackRule::Cost(0).
constexpr std::int32_t kGoldQuestion = 10831;  // "是否花费60钻石购买{0}金币？"
constexpr std::int32_t kYuanName = 10945;      // "人民币"
constexpr const char* kCardMenu = "NewActivityMenu2";
constexpr std::int32_t kTryOnText = 10826;   // "试穿"
constexpr std::int32_t kRevertText = 10827;  // "还原"
constexpr std::int32_t kOwnedText = 10828;   // "已经拥有时装"

// The look with the fashion in the slot of its type; a type outside 1 to 4 changes nothing.
Data::SimpleUserData Wearing(Data::SimpleUserData look, const Config::OneShowConfig& cfg) {
    // The look arrives by value, so the caller's copy stays as it was. Without the table the id is
    // 0, and that is what the slot gets.
    const auto shows = Config::ShowTable::Instance();
    const std::uint32_t id = shows ? shows->ID(cfg) : 0;
    switch (static_cast<int>(Config::ShowTable::GetFashionType(cfg))) {
        case 1:
            look.set_fashion1(id);
            break;
        case 2:
            look.set_fashion2(id);
            break;
        case 3:
            look.set_fashion3(id);
            break;
        case 4:
            look.set_fashion4(id);
            break;
        default:
            break;
    }
    return look;
}

std::string Tr(std::int32_t id) {
    return TranslationManager::GetTransResultById(id);
}

std::string ItemName(std::uint32_t id) {
    const auto items = Config::ItemTable::Instance();
    // An id the table lacks is shown as its number, so a question can still be asked: an unknown
    // item 77 reads "77". The check comes first so that GetItemById is not asked for a missing
    // row.
    return items && items->ContainsItem(id) ? items->GetName(items->GetItemById(id))
                                            : std::to_string(id);
}

UI::WhetherMenu* Question() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // Null when there is no menu group. The purchase flows then stop before anything is sent.
    return main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
}

// A cell from `prefab` under `grid`, shown.
template <class Cell>
Cell* NewCell(const GameObject* root, platform::ui::ChildRef<GameObject>& prefab,
              platform::ui::ChildRef<platform::ui::UiGrid>& grid) {
    GameObject* templ = prefab.Get(root);
    platform::ui::UiGrid* parent = grid.Get(root);
    // A missing template or grid gives null, and the builders leave out that cell and go on with
    // the next.
    if (!templ || !parent)
        return nullptr;
    GameObject* go = GameObject::Instantiate(templ, parent->GetGameObject());
    // The templates are hidden and a copy starts out inactive like them, so without this the grid
    // would stay empty to the eye.
    go->SetActive(true);
    return go->GetComponent<Cell>();
}

// A cell's tap: the market, while it is open, runs purchase flow `buy` with the tap's arguments.
template <class... Args>
auto Buys(platform::WeakRef<SuperMarketMenuLogic> market,
          platform::Routine (SuperMarketMenuLogic::*buy)(Args...)) {
    // The flows take their parameters by value, so a running purchase keeps its own copies after
    // the references of the tap have ended. If the market is gone, the tap does nothing.
    return [market, buy](const auto&... args) {
        if (market)
            market->StartCoroutine((market.Get()->*buy)(args...));
    };
}

void Reposition(const GameObject* root, platform::ui::ChildRef<platform::ui::UiGrid>& grid) {
    // Called once after a tab's cells are in place, as adding a cell does not lay out the grid
    // here.
    if (auto* g = grid.Get(root))
        g->Reposition();
}

// The reward pop-up under 10184, through the player state's targets as every grant shows.
void PopRewards(const std::vector<Data::ItemProto>& rewards) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
    for (const auto& item : rewards)
        shown.emplace_back(item.id(), item.count());
    Data::StateTargets::Current().PopReward(shown, kRewardTitle);
}

// Plays one of the market's effects for `seconds`, then pops up the rewards and hides the effect.
// The effect is passed as a member pointer so that gold, diamonds and gifts share this routine.
platform::Routine Celebrate(platform::WeakRef<SuperMarketMenuLogic> market,
                            platform::ui::ChildRef<GameObject> SuperMarketMenuLogic::*effect,
                            float seconds, std::vector<Data::ItemProto> rewards) {
    // The market is read just here, before the wait. If it is already gone there is no effect, but
    // the wait and the pop-up still follow, so the player learns of the grant.
    GameObject* shown = market ? (market.Get()->*effect).Get(market->GetGameObject()) : nullptr;
    if (shown)
        shown->SetActive(true);
    platform::WeakRef<GameObject> watched = shown;
    co_await platform::WaitForSeconds{seconds};
    // An empty list gives no pop-up, but the effect has still been played.
    if (!rewards.empty())
        PopRewards(rewards);
    // Null from the start or destroyed during the wait, the effect is left alone in both cases.
    if (watched)
        watched->SetActive(false);
}

std::vector<Data::ItemProto> One(std::uint32_t id, std::int64_t count) {
    Data::ItemProto item;
    item.set_id(id);
    item.set_count(count);
    return {item};
}

}  // namespace

// Copies the references set by the layout. The look, the tried-on fashion, the fashion cells and
// the gold amount are not taken over: Init and the taps fill them for each opened menu.
SuperMarketMenuLogic::SuperMarketMenuLogic(const SuperMarketMenuLogic& other) : MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    for (std::size_t i = 0; i < _tabFunctions.size(); ++i)
        _tabFunctions[i].CopyFrom(other._tabFunctions[i], source);
    _chargeGrid.CopyFrom(other._chargeGrid, source);
    _giftgrid.CopyFrom(other._giftgrid, source);
    _resourceGrid.CopyFrom(other._resourceGrid, source);
    _giftChargeGrid.CopyFrom(other._giftChargeGrid, source);
    _monthCardBoxPrefab.CopyFrom(other._monthCardBoxPrefab, source);
    _seasonCardBoxPrefab.CopyFrom(other._seasonCardBoxPrefab, source);
    _goldBoxPrefab.CopyFrom(other._goldBoxPrefab, source);
    _chargeBoxPrefab.CopyFrom(other._chargeBoxPrefab, source);
    _resourceBoxPrefab.CopyFrom(other._resourceBoxPrefab, source);
    _giftBoxPrefab.CopyFrom(other._giftBoxPrefab, source);
    _effectGold.CopyFrom(other._effectGold, source);
    _effectDiamond.CopyFrom(other._effectDiamond, source);
    _effectGift.CopyFrom(other._effectGift, source);
    BtnReturn.CopyFrom(other.BtnReturn, source);
    _fashionBoxPrefab.CopyFrom(other._fashionBoxPrefab, source);
    _gridHead.CopyFrom(other._gridHead, source);
    _preview.CopyFrom(other._preview, source);
    _previewGo.CopyFrom(other._previewGo, source);
    _btnRevert.CopyFrom(other._btnRevert, source);
    _btnHidePreview.CopyFrom(other._btnHidePreview, source);
    _btnRevertAndWearLabel.CopyFrom(other._btnRevertAndWearLabel, source);
    _fashionbuff.CopyFrom(other._fashionbuff, source);
}

SuperMarketMenuLogic* SuperMarketMenuLogic::Current() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // Null when the market is not open or when the menu found under its name is of another class.
    return main ? dynamic_cast<SuperMarketMenuLogic*>(main->getMenu(MenuName)) : nullptr;
}

void SuperMarketMenuLogic::CheckGifts() {
    const auto gifts = Config::GiftTable::Instance();
    if (!gifts)
        return;
    auto& records = Data::UserData::Instance().Gifts();
    // The loop below removes from the live list, which would upset an iteration over that same
    // list, so it walks a copy. The shared pointers also keep each record alive until the loop is
    // done with it.
    const std::vector<std::shared_ptr<Data::GiftData>> copy(records->begin(), records->end());
    for (const auto& record : copy)
        if (!record || gifts->Contents().Find(record->ID()) == nullptr)
            records->Remove(record);
    for (const auto& e : gifts->Contents()) {
        // Adds a record for each gift without one, at turn 1 with nothing bought. With gifts 1 and
        // 2 in the table and records for 2 and 9, the loop above drops 9 and this one adds 1.
        bool held = false;
        for (const auto& record : *records)
            held = held || (record && record->ID() == e.key());
        if (held)
            continue;
        auto added = std::make_shared<Data::GiftData>();
        added->SetID(e.key());
        added->BoughtTime()->SetValue(0);
        added->SetTurn(1);
        records->Add(added);
    }
}

platform::Routine SuperMarketMenuLogic::Init() {
    const auto charges = Config::ChargeTable::Instance();
    // One row of the charge table decides whether the cash gift tab exists. Without it the fifth
    // tab is hidden and its list is not built.
    const bool giftCharges =
        charges && charges->Contents().Find(Config::ChargeTable::GIFT_CHARGE_ID) != nullptr;
    LinkTabs();
    LayOutTabs(giftCharges);
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    if (auto* back = BtnReturn.Get(GetGameObject()))
        back->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    BuildChargeTab();
    // Must come before the gift list, which looks up a record for each cell and would pass an
    // empty one for a gift that is new in the table.
    CheckGifts();
    BuildGiftList();
    BuildResourceList();
    BuildFashionTab();
    if (giftCharges)
        BuildGiftChargeList();
    // Nothing above waits, so all tabs are filled in a single step; the statement is what makes
    // this function a coroutine.
    co_return;
}

// Each tab shows its own page and hides it again when another tab takes over; a copied menu has
// its tabs linked here, as the layout's links stay with the template.
void SuperMarketMenuLogic::LinkTabs() {
    GameObject* root = GetGameObject();
    for (std::size_t i = 0; i < _tabFunctions.size(); ++i) {
        UI::UITab* tab = _tabFunctions[i].Get(root);
        if (!tab)
            continue;
        // A button that is already set is kept; otherwise it is found on the tab's own object,
        // where the layout puts it.
        if (!tab->TabButton)
            tab->TabButton = tab->GetGameObject()->GetComponent<platform::ui::UiButton>();
        tab->ModifyObject = true;
        // Page names count from 1 and the array from 0, so tab 0 gets Page1 and tab 3 gets Page4.
        // The names have to match those given by the layout.
        tab->SetAttachedObject(root->Find("Pages/Page" + std::to_string(i + 1)));
    }
}

void SuperMarketMenuLogic::LayOutTabs(bool fiveTabs) {
    const GameObject* root = GetGameObject();
    // Four values are enough for the five-tab row, since the fifth tab keeps the place the layout
    // gave it, 274.
    constexpr float kFive[] = {-274, -137, 0, 137};
    constexpr float kFour[] = {-238, -78, 78, 238};
    for (std::size_t i = 0; i < 4; ++i) {
        if (auto* tab = _tabFunctions[i].Get(root)) {
            platform::Transform* t = tab->GetTransform();
            auto at = t->LocalPosition();
            // Only x changes, height and depth stay. The second tab, for example, stands at -137
            // in the row of five and at -78 in the row of four.
            at.x = fiveTabs ? kFive[i] : kFour[i];
            t->SetLocalPosition(at);
        }
    }
    if (auto* fifth = _tabFunctions[4].Get(root))
        fifth->GetGameObject()->SetActive(fiveTabs);
}

void SuperMarketMenuLogic::BuildChargeTab() {
    const GameObject* root = GetGameObject();
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    // Month first, then season: the cards are the first children of the grid, before the gold pack
    // and the charge packs.
    for (const bool month : {true, false}) {
        auto& prefab = month ? _monthCardBoxPrefab : _seasonCardBoxPrefab;
        if (GameObject* templ = prefab.Get(root); templ && _chargeGrid.Get(root)) {
            GameObject* go = GameObject::Instantiate(templ, _chargeGrid.Get(root)->GetGameObject());
            go->SetActive(true);
            // The first button found in the copy is the card's buy button. The handler captures
            // `month` by value, so each card keeps its own kind after the loop.
            if (auto* buy = go->GetComponentInChildren<platform::ui::UiButton>(true))
                buy->SetOnClick([self, month] {
                    if (self)
                        self->ShowCardMenu(month);
                });
        }
    }
    // Worked out once at opening from the player's base gold reward and the number of gold packs
    // bought. BuyGold puts this stored amount into its question.
    _goldAmount = Config::GoldPackRule::Amount(
        Data::OnHookCalculater::GetBaseGoldReward(Data::UserData::Instance()),
        Data::UserData::Instance().TotalGoldBuyTimes()->Value(), 0);
    // The 0 is the pack's index; the amount above and the cost and request in BuyGold use the same
    // one, so they have to change together.
    if (auto* gold = NewCell<UI::CommodityBox>(root, _goldBoxPrefab, _chargeGrid))
        gold->SetGoldDescription(0, Buys(self, &SuperMarketMenuLogic::BuyGold));
    if (const auto charges = Config::ChargeTable::Instance()) {
        for (const auto* entry : charges->GetAllChargeConfig()) {
            // The charge table also has rows that are not for this tab, so each row is tested
            // before it gets a cell.
            if (!Config::ChargeTable::InChargeTab(*entry))
                continue;
            const std::uint32_t id = charges->Id(*entry);
            if (auto* cell = NewCell<UI::CommodityBox>(root, _chargeBoxPrefab, _chargeGrid))
                cell->SetChargeDescription(*entry, [id] {
                    // The handler needs the id and the request client but not the market, so it
                    // holds no reference to it. Without a client the tap has no effect.
                    if (auto* rest = Net::OXRestClient::Instance())
                        Charge::ApplyAnOrder(*rest, id);
                });
        }
    }
    Reposition(root, _chargeGrid);
}

void SuperMarketMenuLogic::BuildGiftList() {
    const GameObject* root = GetGameObject();
    const auto gifts = Config::GiftTable::Instance();
    if (!gifts)
        return;
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    for (const auto& e : gifts->Contents()) {
        // These two gifts get no cell here, although CheckGifts keeps records for them as for the
        // rest.
        if (e.key() == NewPlayerGift_Key || e.key() == LuxuryGift_Key)
            continue;
        // The cell and the purchase flow share this record with the player's data, so a count
        // changed by a reply is what the next tap checks. Should two records carry the same id,
        // the later one is used.
        std::shared_ptr<Data::GiftData> record;
        for (const auto& r : *Data::UserData::Instance().Gifts())
            if (r && r->ID() == e.key())
                record = r;
        if (auto* cell = NewCell<UI::GiftBox>(root, _giftBoxPrefab, _giftgrid))
            cell->SetGiftDescription(record, Buys(self, &SuperMarketMenuLogic::BuyGift));
    }
    Reposition(root, _giftgrid);
}

void SuperMarketMenuLogic::BuildResourceList() {
    const GameObject* root = GetGameObject();
    const auto resources = Config::ResourceTable::Instance();
    if (!resources)
        return;
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    for (const auto* entry : resources->GetAllResourcesConfig()) {
        // The handler holds a copy of the row, so a tap does not depend on the table still being
        // loaded.
        if (auto* cell = NewCell<UI::CommodityBox>(root, _resourceBoxPrefab, _resourceGrid))
            cell->SetResourceDescription(
                *entry, [buy = Buys(self, &SuperMarketMenuLogic::BuyResource), good = *entry] {
                    buy(good);
                });
    }
    Reposition(root, _resourceGrid);
}

void SuperMarketMenuLogic::BuildGiftChargeList() {
    const GameObject* root = GetGameObject();
    const auto charges = Config::GiftChargeTable::Instance();
    if (!charges)
        return;
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    for (const auto& e : charges->Contents()) {
        // Two keys are in play: the purchase count is stored under CurId, while the cell and the
        // order use the row's own key. Mixing them up would read the count of another gift.
        const std::uint32_t curId = charges->CurId(e.value());
        std::shared_ptr<Data::ExtraParamData> record;
        for (const auto& p : *Data::UserData::Instance().ExtraParams())
            if (p && p->Key() == curId)
                record = p;
        // No record counts as nothing bought, which lets the limit check in BuyGiftCharge work
        // without a special case.
        if (!record) {
            // For this cell only: later server records reach it at the next opening.
            record = std::make_shared<Data::ExtraParamData>();
            record->SetKey(curId);
            record->Value()->SetValue(0);
        }
        if (auto* cell = NewCell<UI::GiftBox>(root, _giftBoxPrefab, _giftChargeGrid))
            cell->SetGiftChargeDescription(record, e.key(),
                                           Buys(self, &SuperMarketMenuLogic::BuyGiftCharge));
    }
    Reposition(root, _giftChargeGrid);
}

void SuperMarketMenuLogic::BuildFashionTab() {
    const GameObject* root = GetGameObject();
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    if (auto* preview = _preview.Get(root))
        preview->Init();
    if (auto* revert = _btnRevert.Get(root))
        revert->SetOnClick([self] {
            if (self)
                self->OnRevert();
        });
    if (auto* hide = _btnHidePreview.Get(root))
        hide->SetOnClick([self] {
            if (self)
                self->HidePreview();
        });
    // The player's look as it is at opening. Try-ons are made from copies of it, and OnRevert goes
    // back to it.
    _simpleData = Data::UserData::Instance().ToSimpleData();
    // Fashions not yet owned come first; a purchase moves its cell at the next layout.
    if (auto* grid = _gridHead.Get(root)) {
        grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        // Set before the cells are added, so that the layout at the end already uses it.
        grid->OnCustomSort = [](const platform::Transform* a, const platform::Transform* b) {
            const auto order = [](const platform::Transform* t) {
                const auto* box = t->GetGameObject()->GetComponent<Equipment::FashionBox>();
                // An object without a fashion cell counts as 0.
                return box ? box->SortNumber() : 0;
            };
            // The larger number comes first: a cell with 2 stands before one with 1. The
            // comparison is strict, so equal cells give false both ways, as a sort requires.
            return order(a) > order(b);
        };
    }
    const auto shows = Config::ShowTable::Instance();
    if (!shows)
        return;
    // The types are walked one after another but share a single grid, and the sort above decides
    // the final order.
    for (const auto& [type, configs] : shows->GetAllKindsOfShowConfig()) {
        for (const Config::OneShowConfig* cfg : configs) {
            auto* cell = NewCell<Equipment::FashionBox>(root, _fashionBoxPrefab, _gridHead);
            if (!cell)
                continue;
            cell->SetDescription(cfg, Buys(self, &SuperMarketMenuLogic::OnBuyFashionClick),
                                 [self](const Config::OneShowConfig* c) {
                                     if (self)
                                         self->OnPreviewFashionClick(c);
                                 });
            // Remembered by fashion id, so that the reply to a purchase can redraw exactly the
            // cell that was bought.
            _allFashionBoxes[shows->ID(*cfg)] = cell;
        }
    }
    Reposition(root, _gridHead);
}

Equipment::FashionBox* SuperMarketMenuLogic::FashionCell(std::uint32_t id) const {
    // Uses find, so asking for an unknown id adds no entry. The result is also null when the cell
    // has been destroyed since, so callers have to check it.
    const auto it = _allFashionBoxes.find(id);
    return it == _allFashionBoxes.end() ? nullptr : it->second.Get();
}

void SuperMarketMenuLogic::ShowLook(const Data::SimpleUserData& look) {
    // The look is remembered even when there is no preview widget to show it.
    _shownLook = look;
    if (auto* preview = _preview.Get(GetGameObject()))
        preview->Show(look);
}

void SuperMarketMenuLogic::OnPreviewFashionClick(const Config::OneShowConfig* cfg) {
    if (!cfg)
        return;
    const GameObject* root = GetGameObject();
    // OnRevert relies on this pointer and on the flag below: together they say which fashion is
    // being tried and whether it is on at the moment.
    _cfg = cfg;
    _isInFashion = true;
    if (auto* go = _previewGo.Get(root))
        go->SetActive(true);
    // Starts from the player's own look and not from the one shown, so try-ons do not add up:
    // after a type 1 fashion, trying one of type 2 shows the player's own type 1 again.
    ShowLook(Wearing(_simpleData, *cfg));
    if (auto* bonus = _fashionbuff.Get(root)) {
        const auto buffs = Config::BuffsPropertyTable::Instance();
        // The bonus is described at level 1. A fashion without a buff, or a missing buff table,
        // gives an empty text, which also clears that of the fashion tried before.
        bonus->SetText(cfg->buff() != 0 && buffs
                           ? buffs->GetDescriptionByIdAndLevel(cfg->buff(), 1, 1.0f)
                           : std::string());
        bonus->GetGameObject()->SetActive(true);
    }
    if (auto* caption = _btnRevertAndWearLabel.Get(root))
        caption->SetText(Tr(kRevertText));
}

void SuperMarketMenuLogic::OnRevert() {
    if (!_cfg)
        return;  // nothing tried on yet
    const GameObject* root = GetGameObject();
    // Flips between the two looks. The first tap after a try-on shows the player's own look, hides
    // the bonus and offers to try on; the second puts the same fashion back.
    _isInFashion = !_isInFashion;
    ShowLook(_isInFashion ? Wearing(_simpleData, *_cfg) : _simpleData);
    if (auto* bonus = _fashionbuff.Get(root))
        bonus->GetGameObject()->SetActive(_isInFashion);
    if (auto* caption = _btnRevertAndWearLabel.Get(root))
        caption->SetText(Tr(_isInFashion ? kRevertText : kTryOnText));
}

void SuperMarketMenuLogic::HidePreview() {
    // The tried-on fashion is not forgotten here; the next try-on replaces it and sets the flag
    // again.
    if (auto* go = _previewGo.Get(GetGameObject()))
        go->SetActive(false);
    if (auto* preview = _preview.Get(GetGameObject()))
        preview->Hide();
}

platform::Routine SuperMarketMenuLogic::OnBuyFashionClick(const Config::OneShowConfig* cfg) {
    const auto shows = Config::ShowTable::Instance();
    if (!cfg || !shows)
        co_return;
    const std::uint32_t id = shows->ID(*cfg);
    for (const auto& owned : Data::UserData::Instance().Fashions()) {
        // Ownership is looked up at the tap and not remembered from the layout, so a fashion
        // bought since the market opened is refused before any question.
        if (owned && owned->ID() == id) {
            Data::StateTargets::Current().PopFloatingBar(Tr(kOwnedText));
            co_return;
        }
    }
    UI::WhetherMenu* question = Question();
    if (!question)
        co_return;
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    platform::Task<bool> bought = UI::MenuBaseExtensions::Purchase(
        this,
        question->ShowTrueOrFalseAsync(
            TranslationManager::Format(Tr(kBuyQuestion), std::to_string(cfg->price()),
                                       ItemName(cfg->coinid()), shows->GetName(*cfg))),
        cfg->coinid(), cfg->price(), [self, id](Net::OXRestClient& rest) {
            // The reply may come after the market has closed. Then the purchase still stands and
            // there is merely no cell left to redraw; a refusal shows the server's message without
            // needing the market.
            Equipment::BuyFashion(
                rest, id,
                [self, id] {
                    if (auto* cell = self ? self->FashionCell(id) : nullptr)
                        cell->UpdateMe();
                },
                [](const std::string& message) { Net::ShowRefusal(message); });
        });
    co_await bought;
}

void SuperMarketMenuLogic::TabToCharge() {
    // Position 0 is the charge tab in the order set by the layout, and position 3 below is the
    // fashion tab.
    if (auto* tab = _tabFunctions[0].Get(GetGameObject()))
        tab->SetState(true, false);
}

void SuperMarketMenuLogic::TabToFashion() {
    if (auto* tab = _tabFunctions[3].Get(GetGameObject()))
        tab->SetState(true, false);
}

platform::Routine SuperMarketMenuLogic::BuyGold() {
    UI::WhetherMenu* question = Question();
    if (!question)
        co_return;
    // Coin and price of pack 0, the pack shown in the charge tab.
    const auto [coin, price] = Config::GoldPackRule::Cost(0);
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    platform::Task<bool> bought = UI::MenuBaseExtensions::Purchase(
        this,
        question->ShowTrueOrFalseAsync(TranslationManager::Format(
            Tr(kGoldQuestion), UI::MenuBaseExtensions::ToFormattedString(_goldAmount))),
        coin, price, [self](Net::OXRestClient& rest) {
            // The request gets the same pack index 0. Its success callback receives the gold
            // gained according to the reply, so the celebration shows that and not the amount from
            // the question.
            Market::BuyGold(
                rest, 0,
                [self](std::int64_t gold) {
                    if (self)
                        self->StartOnBase(BuyGoldSuccess(self, gold));
                },
                [] { Data::StateTargets::Current().PopFloatingBar(Tr(kBuyFailed)); });
        });
    co_await bought;
}

platform::Routine SuperMarketMenuLogic::BuyGift(std::shared_ptr<Data::GiftData> record) {
    const auto gifts = Config::GiftTable::Instance();
    if (!gifts || !record)
        co_return;
    const auto& entry = gifts->GetGiftConfig(record->ID());
    // The offer depends on the record's turn, so the same gift can have another price and limit in
    // a later turn.
    const auto* row = gifts->GetGiftConfig(entry, record->Turn());
    // The limit is inclusive: with a limit of 3, two bought lets the flow go on and three bought
    // stops it. A turn without an offer ends the same way, and the test for null has to come
    // first.
    if (row == nullptr || record->BoughtTime()->Value() >= row->limit()) {
        Data::StateTargets::Current().PopFloatingBar(Tr(kLimitReached));
        co_return;
    }
    const std::uint32_t coin = row->coinid();
    const std::int64_t price = row->price();
    UI::WhetherMenu* question = Question();
    if (!question)
        co_return;
    platform::WeakRef<SuperMarketMenuLogic> self = this;
    platform::Task<bool> bought = UI::MenuBaseExtensions::Purchase(
        this,
        question->ShowTrueOrFalseAsync(
            TranslationManager::Format(Tr(kBuyQuestion), std::to_string(price), ItemName(coin),
                                       Flint::FlintExtensions::ToLocalization(entry.name()))),
        coin, price, [self, gift = record->ID()](Net::OXRestClient& rest) {
            // Only the gift's id travels with the request; the record is updated when the reply is
            // applied, before the success callback runs.
            Market::BuyGiftItem(
                rest, gift,
                [self](const Message::SuperMarketGiftMsg& reply) {
                    // The rewards are copied out of the reply, because the celebration waits and
                    // would otherwise read a message that may be gone by then.
                    if (self)
                        self->StartOnBase(BuyGiftSuccess(
                            self, std::vector<Data::ItemProto>(reply.rewards().begin(),
                                                               reply.rewards().end())));
                },
                [](const std::string&) {
                    Data::StateTargets::Current().PopFloatingBar(Tr(kBuyFailed));
                });
        });
    co_await bought;
}

// Takes the row by value, since it is read again after the wait for the dialog.
platform::Routine SuperMarketMenuLogic::BuyResource(Config::OneResourcePriceEntry entry) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* dialog = main ? main->popMenuImmediate<WholeSaleMenu>(WholeSaleMenu::MenuName) : nullptr;
    if (!dialog)
        co_return;
    platform::Task<std::int32_t> chosen = dialog->SetDescription(entry);
    const std::int32_t lots = co_await chosen;
    // Zero or less means no lots were chosen, and nothing is sent.
    if (lots <= 0)
        co_return;
    const std::uint32_t item = entry.itemid();
    // Lots are turned into units for the pop-up: 3 lots of 100 show 300. The cast comes before the
    // multiplication, so the product is computed in 64 bits; the price below is handled the same
    // way.
    const std::int64_t units = static_cast<std::int64_t>(entry.num()) * lots;
    // No question is passed here, as the lot dialog has already served as the confirmation.
    platform::Task<bool> bought = UI::MenuBaseExtensions::Purchase(
        this, entry.coinid(), static_cast<std::int64_t>(entry.price()) * lots,
        [item, lots, units](Net::OXRestClient& rest) {
            // The server is told the lots, not the units. The callback's argument is the diamonds
            // spent, which the pop-up has no use for.
            Market::BuyResources(
                rest, item, lots, [item, units](std::int64_t) { PopRewards(One(item, units)); },
                [] { Data::StateTargets::Current().PopFloatingBar(Tr(kBuyFailed)); });
        });
    co_await bought;
}

platform::Routine SuperMarketMenuLogic::BuyGiftCharge(std::shared_ptr<Data::ExtraParamData> record,
                                                      std::uint32_t key) {
    const auto charges = Config::GiftChargeTable::Instance();
    if (!charges || !record)
        co_return;
    const auto& entry = charges->GetGiftChargeConfig(key);
    // A row without offers has neither price nor limit, so there is nothing to sell.
    if (entry.gift_size() == 0)
        co_return;
    // Limit and price both come from the first offer; unlike BuyGift, this flow has no turns.
    const auto& first = entry.gift(0);
    if (record->Value()->Value() >= first.limit()) {
        Data::StateTargets::Current().PopFloatingBar(Tr(kLimitReached));
        co_return;
    }
    UI::WhetherMenu* question = Question();
    if (!question)
        co_return;
    // Paid in yuan and not in a game coin, so it does not go through Purchase: a plain yes or no
    // is awaited and then an order is placed.
    platform::Task<bool> asked = question->ShowTrueOrFalseAsync(TranslationManager::Format(
        Tr(kBuyQuestion), std::to_string(first.price()), Tr(kYuanName), entry.name()));
    if (!co_await asked)
        co_return;
    if (auto* rest = Net::OXRestClient::Instance())
        Charge::ApplyAGiftCharge(*rest, key);
}

void SuperMarketMenuLogic::ShowCardMenu(bool month) {
    unpopMe();
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr) {
        Flint::FlintLog::LogError(std::string(kCardMenu) + " has no group to open in");
        return;
    }
    // Opened as every menu is, so that its own start (its return button, its pages) runs, on the
    // card's page.
    std::function<void(UI::MenuBase*)> loaded = [month](UI::MenuBase* hub) {
        // The callback holds just the flag and not this menu, which has already been told to
        // close. A null menu is logged and no page is chosen.
        if (hub == nullptr)
            Flint::FlintLog::LogError(std::string(kCardMenu) + " did not open");
        else if (month)
            Data::HudHubPages::ShowMonthCardPage(*hub);
        else
            Data::HudHubPages::ShowSeasonCardPage(*hub);
    };
    StartOnBase(main->popMenuAsync<UI::MenuBase>(kCardMenu, std::move(loaded)));
}

void SuperMarketMenuLogic::StartOnBase(platform::Routine routine) {
    // The base manager runs the routine so that it goes on when the market closes halfway through;
    // this menu runs it itself only when there is no base manager.
    if (auto* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(std::move(routine));
    else
        StartCoroutine(std::move(routine));
}

platform::Routine SuperMarketMenuLogic::BuyGoldSuccess(
    platform::WeakRef<SuperMarketMenuLogic> market, std::int64_t gold) {
    // Hands back the routine of Celebrate without waiting itself, so the caller decides where it
    // runs. The gold effect lasts 1.2 seconds, the other two 1.5.
    return Celebrate(std::move(market), &SuperMarketMenuLogic::_effectGold, 1.2f,
                     One(Config::ConfigsExtensions::GOLD_ID, gold));
}

platform::Routine SuperMarketMenuLogic::ChargeSuccess(
    platform::WeakRef<SuperMarketMenuLogic> market, std::int64_t diamonds) {
    // Reached through the hook set in MarketLayouts when a charge succeeds, as the payment ends
    // outside the purchase flows here.
    return Celebrate(std::move(market), &SuperMarketMenuLogic::_effectDiamond, 1.5f,
                     One(Config::ConfigsExtensions::DIAMOND_ID, diamonds));
}

platform::Routine SuperMarketMenuLogic::BuyGiftSuccess(
    platform::WeakRef<SuperMarketMenuLogic> market, std::vector<Data::ItemProto> rewards) {
    // Shared by gifts bought for coins and by the gift success hook, so one purchase can show
    // several rewards in a single pop-up.
    return Celebrate(std::move(market), &SuperMarketMenuLogic::_effectGift, 1.5f,
                     std::move(rewards));
}

}  // namespace Orvex::Market
