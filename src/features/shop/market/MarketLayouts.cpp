// The market's code-built menu templates.
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"

#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/FashionBox.h"
#include "features/shop/market/MarketFeature.h"
#include "features/shop/market/SuperMarketMenuLogic.h"
#include "features/shop/market/WholeSaleMenu.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWidget.h"
#include "state/updates/ChargeHandlers.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/GiftBox.h"
#include "ui/menu/UIPlayerView.h"
#include "ui/widgets/UITab.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Market {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

void BuildWholeSaleMenu(GameObject& root, WholeSaleMenu& menu) {
    // Twice the depth of the market's panel, which is built at 30 below, so the dialog is drawn
    // above it.
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    // A veil dims the shop the dialog stands over and takes the taps that land on it, so no
    // finger reaches what lies under the dialog.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Bg", "panel_bg", 520, 560, 0, 0);
    GameObject* item = ItemCell(&root, "Item", 0, 160);
    menu._item = Ref(item->AddComponent<UI::ItemBox>());
    menu._totalItemCount = Ref(Label(&root, "TotalItemCount", 200, 0, 80, 24));
    menu._btnMinus = Ref(Button(&root, "BtnMinus", "-", "Label", 70, 70, -160, 0));
    GameObject* input = Sprite(&root, "NumInput", "input_bg", 200, 60, 0, 0)->GetGameObject();
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    // The field shows its text through this label, which is made as its child first.
    field->SetLabel(Label(input, "Label", 180, 0, 0, 26));
    menu._numInput = Ref(field);
    menu._btnAdd = Ref(Button(&root, "BtnAdd", "+", "Label", 70, 70, 160, 0));
    menu._priceIcon = Ref(Sprite(&root, "PriceIcon", "", 36, 36, -50, -90));
    // The total right after its coin's picture.
    menu._totalPrice = Ref(Label(&root, "TotalPrice", 140, 46, -90, 24));
    menu._totalPrice.Get(&root)->SetAlignment(platform::ui::TextAlignment::Left);
    menu._btnBuy = Ref(Button(&root, "BtnBuy", "购买", "Label", 180, 64, 0, -200));
    menu._btnClose = Ref(Button(&root, "BtnClose", "X", "Label", 60, 60, 230, 250));
}

// The position ties a caption to its page, its tab and its entry in `grids`. The menu also opens
// tabs by position, 0 for charging and 3 for fashion, so a new order here needs the same change
// there.
constexpr const char* kTabNames[] = {"充值", "礼包", "资源", "时装", "现金礼包"};

// With cells 200 wide and three to a line, starting at x -200, a row stands at -200, 0 and 200 and
// is centred on the page.
platform::ui::UiGrid* Grid(GameObject* page, const char* name) {
    auto* grid = Child(page, name, -200, 330)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(200, 260);
    grid->SetMaxPerLine(3);
    return grid;
}

// A good's cell: its item, price with currency icon, count or amount, badge and buy button.
GameObject* Commodity(GameObject* parent, const char* name) {
    // Gold packs, charge packs and resource lots share this layout; just the gold template is
    // altered after it is built.
    return ShopCell<UI::CommodityBox>(parent, name, {.count = true, .firstCharge = true})
        ->GetGameObject();
}

GameObject* GiftTemplate(GameObject* parent) {
    // The template stays hidden; the menu copies it for each gift and activates the copy.
    GameObject* cell = Hidden(Child(parent, "GiftBox"));
    // The cell's own area takes the press that shows its contents.
    auto* area = cell->AddComponent<platform::ui::UiWidget>();
    // The press area matches the background, 190 by 250, which leaves a gap of 10 between
    // neighbours in the grid's 200 by 260 cells.
    area->SetWidth(190);
    area->SetHeight(250);
    auto* box = cell->AddComponent<UI::GiftBox>();
    Sprite(cell, "Bg", "row_bg", 190, 250, 0, 0);
    box->Icon = Ref(Sprite(cell, "Icon", "", 90, 90, 0, 50));
    box->NameLabel = Ref(Label(cell, "NameLabel", 180, 0, 110, 20));
    // The discount stands on the icon's corner, below the name.
    box->Discount = Ref(Label(cell, "Discount", 80, 56, 80, 18));
    box->CountLabel = Ref(Label(cell, "CountLabel", 180, 0, -10, 18));
    box->_costIcon = Ref(Sprite(cell, "CostIcon", "", 28, 28, -40, -50));
    box->Price = Ref(Label(cell, "Price", 100, 10, -50, 20));
    box->BtnBuy = Ref(Button(cell, "BtnBuy", "购买", "Label", 140, 48, 0, -95));
    // The label is a child of the mask, so switching the mask on or off takes its text along.
    GameObject* mask = Hidden(Sprite(cell, "Mask", "mask", 190, 250, 0, 0)->GetGameObject());
    box->Mask = Ref(mask);
    box->MaskLabel = Ref(Label(mask, "MaskLabel", 180, 0, 0, 24));
    return cell;
}

void BuildSuperMarket(GameObject& root, SuperMarketMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0);
    menu.BtnReturn = Ref(Button(&root, "BtnReturn", "返回", "Label", 90, 90, -300, 580));
    GameObject* pages = Child(&root, "Pages");
    GameObject* templates = Hidden(Child(&root, "Templates"));
    // The empty entry is the fashion page, whose grid is kept in _gridHead instead; the loop below
    // branches on it.
    platform::ui::ChildRef<platform::ui::UiGrid>* grids[] = {
        &menu._chargeGrid, &menu._giftgrid, &menu._resourceGrid, nullptr, &menu._giftChargeGrid};
    for (int i = 0; i < 5; ++i) {
        GameObject* page = Child(pages, ("Page" + std::to_string(i + 1)).c_str());
        // The first page starts open, in step with the first tab's _active below. Both must name
        // the same page, or the lit tab and the visible page would differ at the start.
        page->SetActive(i == 0);
        if (grids[i])
            *grids[i] = Ref(Grid(page, "Grid"));
        else
            menu._gridHead = Ref(Grid(page, "GridHead"));
        // Tabs stand 137 apart and are 130 wide: the first at -274, the fourth at -274 + 3 * 137 =
        // 137, the fifth at 274. LayOutTabs moves the first four when the fifth is not offered.
        platform::ui::UiButton* button =
            Button(&root, ("TabFunction" + std::to_string(i + 1)).c_str(), kTabNames[i], "Label",
                   130, 60, -274.0f + 137.0f * static_cast<float>(i), 500);
        GameObject* tabGo = button->GetGameObject();
        tabGo->AddComponent<platform::ui::UiToggle>();
        auto* tab = tabGo->AddComponent<UI::UITab>();
        tab->TabButton = button;
        // One group for all five, so that opening a tab closes the one that was open.
        tab->_groupId = 34;
        tab->_active = i == 0;
        tab->ModifyObject = true;
        tab->SetAttachedObject(page);
        menu._tabFunctions[static_cast<std::size_t>(i)] = Ref(tab);
    }
    GameObject* month = Hidden(Child(templates, "MonthCardBox"));
    Sprite(month, "Bg", "month_card", 190, 250, 0, 0);
    // The menu looks up this button by its type and not by its name, so a second button placed in
    // the card before it would get the tap handler instead.
    Button(month, "btnBuy", "月卡", "Label", 140, 48, 0, -95);
    menu._monthCardBoxPrefab = Ref(month);
    GameObject* season = Hidden(Child(templates, "SeasonCardBox"));
    Sprite(season, "Bg", "season_card", 190, 250, 0, 0);
    Button(season, "btnBuy", "季卡", "Label", 140, 48, 0, -95);
    menu._seasonCardBoxPrefab = Ref(season);
    // A gold pack is paid in diamonds (the charge packs' prices read in yuan): its price beside the
    // diamond's icon.
    GameObject* gold = Commodity(templates, "GoldBox");
    // The lookup goes by name, so it depends on ShopCell calling its price sprite PriceIcon.
    gold->Find("PriceIcon")->GetComponent<platform::ui::UiSprite>()->SetSpriteName("icon_diamond");
    menu._goldBoxPrefab = Ref(gold);
    menu._chargeBoxPrefab = Ref(Commodity(templates, "ChargeBox"));
    menu._resourceBoxPrefab = Ref(Commodity(templates, "ResourceBox"));
    menu._giftBoxPrefab = Ref(GiftTemplate(templates));
    menu._fashionBoxPrefab =
        Ref(Equipment::EquipPanelLayouts::BuildFashionBox(*templates)->GetGameObject());
    // Stays hidden until a fashion is tried on; the view, the bonus text and both buttons are its
    // children and so appear and vanish with it.
    GameObject* preview = Hidden(Child(&root, "Preview"));
    menu._previewGo = Ref(preview);
    menu._preview = Ref(Child(preview, "PlayerView")->AddComponent<UI::UIPlayerView>());
    menu._fashionbuff = Ref(Label(preview, "FashionBuff", 400, 0, -300, 22));
    auto* revert = Button(preview, "BtnRevert", "试穿", "Label", 140, 56, -100, -380);
    menu._btnRevert = Ref(revert);
    // The search has to include inactive objects, because the preview around the button is already
    // hidden at this point.
    menu._btnRevertAndWearLabel =
        Ref(revert->GetGameObject()->GetComponentInChildren<platform::ui::UiLabel>(true));
    menu._btnHidePreview = Ref(Button(preview, "BtnHidePreview", "X", "Label", 60, 60, 250, 400));
    // The three effects start hidden. A celebration switches one on for its length and off again,
    // so they need no state of their own.
    menu._effectGold = Ref(Hidden(Child(&root, "EffectGold")));
    menu._effectDiamond = Ref(Hidden(Child(&root, "EffectDiamond")));
    menu._effectGift = Ref(Hidden(Child(&root, "EffectGift")));
}

// The open market (or the given menu when it is the market) to its charge tab.
bool MarketToCharge(UI::MenuBase* menu) {
    auto* market = dynamic_cast<SuperMarketMenuLogic*>(menu);
    // A caller that stands in another menu, or passes none, still reaches a market that is open
    // elsewhere in the group.
    if (!market)
        market = SuperMarketMenuLogic::Current();
    // False tells the caller that no market is open and nothing was switched.
    if (!market)
        return false;
    market->TabToCharge();
    return true;
}

bool MarketChargeSuccess(std::int64_t diamonds) {
    SuperMarketMenuLogic* market = SuperMarketMenuLogic::Current();
    // With no market open there is nowhere to play the effect; false leaves showing the grant to
    // the caller.
    if (!market)
        return false;
    market->StartOnBase(SuperMarketMenuLogic::ChargeSuccess(market, diamonds));
    return true;
}

bool MarketGiftSuccess(const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards) {
    SuperMarketMenuLogic* market = SuperMarketMenuLogic::Current();
    if (!market)
        return false;
    // The pairs are rebuilt as item messages because the gift celebration is shared with the
    // shop's own purchases, whose replies carry that type. Order and duplicates are kept.
    std::vector<Data::ItemProto> shown;
    for (const auto& [id, count] : rewards) {
        Data::ItemProto& item = shown.emplace_back();
        item.set_id(id);
        item.set_count(count);
    }
    // The routine holds the market weakly and owns the list, so neither the raw pointer nor the
    // caller's rewards have to outlive this call.
    market->StartOnBase(SuperMarketMenuLogic::BuyGiftSuccess(market, std::move(shown)));
    return true;
}

}  // namespace

// Besides the two menus, this sets three hooks through which pop-ups and charge handling reach the
// market without knowing its class. Calling it again sets the same hooks anew.
void MarketFeature::Install() {
    ORVEX_MENU(WholeSaleMenu::MenuName, WholeSaleMenu, BuildWholeSaleMenu);
    ORVEX_MENU(SuperMarketMenuLogic::MenuName, SuperMarketMenuLogic, BuildSuperMarket);
    UI::PopupSeams::Current().SuperMarketToCharge = MarketToCharge;
    Data::ChargeHandlers::Current().MarketChargeSuccess = MarketChargeSuccess;
    Data::ChargeHandlers::Current().MarketGiftSuccess = MarketGiftSuccess;
}

}  // namespace Orvex::Market
