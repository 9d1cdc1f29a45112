/*
 * Fills a fixed set of cards from the exchange table by position. The menu collects the cards
 * under its grid when it wakes and gives each its index on start; that index is both the offer row
 * the card shows and the value its button sends. A card with an open offer then follows two nested
 * watches: the outer one, on the taken count, chooses between button and limit mark, and the inner
 * one, on the held amount of the cost item, enables the button. Nothing here redraws a card after
 * a request: a change reaches it through those watched values.
 */
#include "features/gear/supporters/ExchangeHeroMenu.h"

#include <any>
#include <exception>
#include <memory>
#include <string>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/ExchangeHeroTable.h"
#include "data/gear/SupportTable.h"
#include "features/gear/supporters/DetailParts.h"
#include "features/gear/supporters/LayoutParts.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/ExchangeHeroData.h"
#include "state/records/SupporterData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Config::ExchangeHeroTable;

// Rows 0 to 3 get a card from this layout. Four cells of 180 take 720 of the back's height of 900,
// so a larger count needs a new look at the layout too.
constexpr int kCards = 4;

platform::Task<void> Exchange(std::int32_t index) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    try {
        // An exception ends here as a log entry, and the card stays as its watches last left it.
        co_await Supporters::ExchangeHero(*rest, index);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ExchangeHero: ") + e.what(),
                                  Flint::FlintLogType::RPC);
    }
}

}  // namespace

std::shared_ptr<Data::SupporterData> PreviewSupporter(std::uint32_t heroId) {
    // A new record held apart from the player's own, so the values set here cannot change a
    // supporter the player already has.
    auto sd = std::make_shared<Data::SupporterData>();
    sd->SetID(heroId);
    sd->SkillLevel()->SetValue(1);
    sd->Exp()->SetValue(0);
    sd->Level()->SetValue(1);
    sd->Rank()->SetValue(1);
    return sd;
}

void OpenSupporterFirstGain(std::shared_ptr<Data::SupporterData> supporter) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        Flint::FlintLog::LogError("no main menu group for the supporter detail",
                                  Flint::FlintLogType::UI);
        return;
    }
    main->popMenu<SupporterDetailMenuLogic>("SupporterDetailMenu",
                                            [](SupporterDetailMenuLogic* detail) {
                                                if (detail)
                                                    detail->ShowAsFirstGain();
                                            },
                                            true, {std::move(supporter)});
}

bool ExchangeHeroMenu::AnyOfferAvailableNow() {
    // Row 1 must be there before Config() is read. A missing table or row counts as no offer.
    const auto table = ExchangeHeroTable::Instance();
    if (!table || !table->Contents().Contains(1))
        return false;
    // Read once, so that the whole loop judges the offers by the same moment.
    const platform::DateTime now = Flint::ClientTime::Now();
    for (const auto& offer : table->Config().exchange()) {
        if (table->Available(offer, now, Flint::ClientTime::ServerOpenTime))
            return true;
    }
    return false;
}

ExchangeHeroBox::~ExchangeHeroBox() {
    EndWatches();  // a card destroyed before it woke gets no OnDestroy
}

void ExchangeHeroBox::Awake() {
    Bind();
}

void ExchangeHeroBox::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _item, "Item");
    UI::FindPart(root, _btnExchange, "btnExchange");
    UI::FindPart(root, _limit, "Limit");
    UI::FindPart(root, _heroName, "HeroName");
}

void ExchangeHeroBox::OnDestroy() {
    EndWatches();
    Flint::FlintBehaviour::OnDestroy();
}

// The outer watch goes first, because its handler is what starts a new item watch.
void ExchangeHeroBox::EndWatches() {
    _countDis.Dispose();
    _itemDis.Dispose();
}

void ExchangeHeroBox::SetDescription(std::int32_t index) {
    // Binds again because a card can be given its row before Awake has run.
    Bind();
    // Comes before the early returns, so a card that is about to be hidden keeps no watch from the
    // row it showed earlier.
    EndWatches();
    const auto table = ExchangeHeroTable::Instance();
    const auto* offers =
        table && table->Contents().Contains(1) ? &table->Config().exchange() : nullptr;
    // With 2 offers and 4 cards, the cards at index 2 and 3 are hidden here.
    if (!offers || index < 0 || index >= offers->size()) {
        GetGameObject()->SetActive(false);
        return;
    }
    const Config::ExchangeEntry& offer = offers->Get(index);
    if (!table->Available(offer, Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime)) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    const std::uint32_t heroId = offer.heroid();
    const std::uint32_t costId = offer.coidid();
    const std::int64_t price = offer.price();
    // These defaults stay if the table is missing or the row look-up throws. The name label is
    // then cleared, but the card still shows its price and button.
    std::int32_t quality = 0;
    std::string heroName;
    if (const auto supporters = Config::SupportTable::Instance())
        DetailParts::Guarded("ExchangeHero", [&] {
            const Config::OneSupporter& row = supporters->GetSupporterConfigById(heroId);
            quality = row.quality();
            heroName = Flint::FlintExtensions::ToLocalization(row.titlename()) + "·" +
                       supporters->GetName(row);
        });
    const std::string color = Config::ConfigsExtensions::GetColorString(quality);
    // What the price buys: the offered supporter's name in its quality's colour.
    if (platform::ui::UiLabel* name = _heroName.Get())
        name->SetText(heroName.empty() ? std::string() : color + heroName);
    if (UI::ItemBox* item = _item.Get()) {
        item->SetDescription(costId, price, _normalColor, _insufficientColor);
        // Reads back the text that the item's SetDescription has just written and puts the colour
        // in front, so it must follow that call.
        if (item->Description)
            item->Description->SetText(
                platform::SafeFormat("[c]{0}{1}", color, item->Description->Text()));
        // Replaces the handler, so showing another row on the same card does not leave the earlier
        // supporter's click behind. The id is captured by value because the handler outlives this
        // call.
        platform::ui::UiEventListener::Get(item->GetGameObject())
            ->onClick.Replace([heroId](platform::GameObject*) {
                OpenSupporterFirstGain(PreviewSupporter(heroId));
            });
    }
    Data::UserData& user = Data::UserData::Instance();
    platform::WeakRef<ExchangeHeroBox> self = this;
    const std::int32_t limit = offer.limit();
    // The count is looked up by hero and not by row, so two offers of the same hero share one
    // count.
    _countDis = user.GetExchangeHeroData(heroId)->Count()->Subscribe([self, limit, costId, price,
                                                                      index](std::int32_t taken) {
        if (!self)
            return;
        platform::ui::UiButton* button = self->_btnExchange.Get();
        // Dropped on every count change before the branch: a card at its limit needs no item
        // watch, and a card below it gets a new one.
        self->_itemDis.Dispose();
        // A limit of 0 means unlimited. With a limit of 3, a count of 2 keeps the button and a
        // count of 3 replaces it with the limit mark.
        if (limit == 0 || taken < limit) {
            UI::Show(self->_limit.Get(), false);
            if (!button)
                return;
            button->GetGameObject()->SetActive(true);
            button->SetOnClick([index] { Exchange(index); });
            platform::WeakRef<platform::ui::UiButton> buttonRef = button;
            // Holding exactly the price is enough: at a price of 50, 49 disables the button and 50
            // enables it.
            self->_itemDis = Data::UserData::Instance().GetItemCountObservable(costId).Subscribe(
                [buttonRef, price](std::int64_t held) {
                    if (buttonRef)
                        buttonRef->SetIsEnabled(held >= price);
                });
        } else {
            if (button)
                button->GetGameObject()->SetActive(false);
            UI::Show(self->_limit.Get(), true);
        }
    });
}

void ExchangeHeroMenu::OnAwake() {
    UI::IDailyLoginMenu::OnAwake();
    UI::FindPart(GetGameObject(), _grid, "Grid");
    // Children without an ExchangeHeroBox are skipped, so an index counts cards and not children
    // of the grid.
    if (_boxes.empty() && _grid)
        DetailParts::ChildrenOf(_grid->GetGameObject(), _boxes);
}

void ExchangeHeroMenu::onStart() {
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        if (ExchangeHeroBox* box = _boxes[i].Get())
            box->SetDescription(static_cast<std::int32_t>(i));
    }
    // Must follow the loop: the grid leaves out inactive cards, and SetDescription is what decides
    // which cards are inactive.
    if (auto* grid = _grid.Get())
        grid->Reposition();
}

namespace {

using namespace LayoutParts;

// The child names are a contract with the look-ups: "Grid" is found by OnAwake, and "Item",
// "btnExchange", "Limit" and "HeroName" by the card's Bind. Renaming one here leaves that part
// unbound.
void BuildExchangeMenu(platform::GameObject& root, ExchangeHeroMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // The back takes the taps that land on it: no finger reaches the town through it.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Back", "exchange_bg", 640, 900, 0, 0)->GetGameObject());
    Button(&root, "btnClose", "btn_close", 64, 64, 290, 420);
    platform::GameObject* toggle = Child(&root, "DailyLoginToggle", -200, -410);
    Button(toggle, "Box", "toggle_bg", 40, 40, 0, 0);
    Sprite(toggle, "mark", "toggle_mark", 36, 36, 0, 0);
    Label(toggle, "Label", 200, 130, 0, 18)->SetText("今日不再显示");
    toggle->SetActive(false);
    platform::GameObject* gridGo = Child(&root, "Grid", 0, 300);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(600, 180);
    grid->SetMaxPerLine(1);
    grid->SetHideInactive(true);
    for (int i = 0; i < kCards; ++i) {
        platform::GameObject* card = Child(gridGo, ("Offer" + std::to_string(i)).c_str());
        Sprite(card, "Back", "offer_bg", 580, 170, 0, 0);
        platform::GameObject* item = Sprite(card, "Item", "0_1", 90, 90, -200, 0)->GetGameObject();
        Sprite(item, "QualityFrame", "0_1", 90, 90, 0, 0);
        Sprite(item, "Icon", "", 80, 80, 0, 0);
        Label(item, "Name", 140, 0, -60, 16);
        Label(item, "Count", 90, 20, -30, 16);
        Label(item, "Description", 260, 170, -20, 16);
        Label(card, "HeroName", 260, -30, 40, 20);
        // The item needs a collider of its own to receive the tap that opens the supporter's
        // detail.
        platform::ui::UiTools::AddWidgetCollider(item);
        item->AddComponent<UI::ItemBox>();
        Button(card, "btnExchange", "btn_exchange", 140, 56, 200, 0);
        Label(card->Find("btnExchange"), "Label", 130, 0, 0)->SetText("兑换");
        Sprite(card, "Limit", "exchange_limit", 140, 56, 200, 0)->GetGameObject()->SetActive(false);
        // Added after the card's children, so that they exist whenever Awake looks for them.
        card->AddComponent<ExchangeHeroBox>();
    }
}

}  // namespace

void RegisterExchangeHeroMenu() {
    ORVEX_MENU("ExchangeHero", ExchangeHeroMenu, BuildExchangeMenu);
}

}  // namespace Orvex::Supporters
