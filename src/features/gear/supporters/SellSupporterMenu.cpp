/*
 * Turns surplus supporter records into selectable cards, totals what the selection is worth and
 * sends the chosen ids as one sale. OnAwake finds the parts that BuildSellMenu created, then Init
 * wires the buttons and the filter and has InitBoxes make the cards. A click only flips the card's
 * Selected property; the subscription on that property leads to OnSelectedChange, which updates
 * _activatedBoxes and the counters, and Follow copies the shown counters to their labels. Submit
 * works from _activatedBoxes, not from the totals.
 */
#include "features/gear/supporters/SellSupporterMenu.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "data/gear/SupportTable.h"
#include "data/shop/DrawProbTable.h"
#include "features/gear/supporters/LayoutParts.h"
#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/SuperfluousSupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/SorterAndFilter.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Data::SortType;

// The subscription goes into `watch`, so clearing that ends the updates. The label is held weakly
// because it can be destroyed while the subscription still exists. A value of 12 is shown as
// "x12".
void Follow(platform::rx::CompositeDisposable& watch,
            platform::rx::ReactiveProperty<std::int32_t>& counter,
            platform::WeakRef<platform::ui::UiLabel> label) {
    watch.Add(counter.Subscribe([label](std::int32_t value) {
        if (label)
            label->SetText("x" + std::to_string(value));
    }));
}

// The sale's row of a record; none (logged) for an id the table lacks.
const Config::OneSupporter* RowOf(const Config::SupportTable& table, std::uint32_t id) {
    // The lookup throws for an unknown id. Catching it here costs InitBoxes one card instead of
    // ending its whole loop. The result points at the table's own row, not at a copy, so InitBoxes
    // keeps `table` for as long as it uses rows.
    try {
        return &table.GetSupporterConfigById(id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SellSupporterMenu: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return nullptr;
    }
}

}  // namespace

void SellSupporterMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    // These paths start at the menu's root object and must match the names BuildSellMenu gives its
    // children; renaming one there means renaming it here.
    UI::FindPart(root, _btnReturn, "btnReturn");
    UI::FindPart(root, _btnSubmit, "btnSubmit");
    UI::FindPart(root, _sorter, "List");
    UI::FindPart(root, _grid, "List/Grid");
    UI::FindPart(root, _supporterInSellBoxPrefab, "List/CardTemplate");
    UI::FindPart(root, _ticketCountLabel, "TicketCount");
    UI::FindPart(root, _epicCountLabel, "EpicCount");
    UI::FindPart(root, _legendCountLabel, "LegendCount");
}

void SellSupporterMenu::OnDestroy() {
    // _watch holds the label and card subscriptions. The filter subscription is not in it and has
    // to be removed from the sorter through its token.
    _watch.Clear();
    if (_sorter)
        _sorter->OnSetFilter.Unsubscribe(_filterToken);
    UI::MenuBase::OnDestroy();
}

platform::Routine SellSupporterMenu::Init() {
    platform::WeakRef<SellSupporterMenu> self = this;
    if (auto* button = _btnReturn.Get())
        button->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    if (auto* button = _btnSubmit.Get())
        button->SetOnClick([self] {
            if (self)
                self->Submit();
        });
    if (auto* sorter = _sorter.Get()) {
        sorter->SetSortType({SortType::Quality, SortType::Special, SortType::ID});
        // Dropping the previous token first keeps a repeated Init from leaving two filter handlers
        // on the same sorter.
        sorter->OnSetFilter.Unsubscribe(_filterToken);
        _filterToken = sorter->OnSetFilter.Subscribe(
            [self](const auto& quality, const auto& element, const auto& career, const auto&) {
                if (self)
                    self->OnSetFilter(quality, element, career);
            });
    }
    InitBoxes();
    Follow(_watch, _ticketCount, _ticketCountLabel);
    Follow(_watch, _epicCount, _epicCountLabel);
    Follow(_watch, _legendCount, _legendCountLabel);
    // The base routine is awaited last, so the handlers, cards and totals are already set up when
    // it runs.
    co_await UI::MenuBase::Init();
}

void SellSupporterMenu::InitBoxes() {
    platform::GameObject* grid = _grid.Get();
    platform::GameObject* prefab = _supporterInSellBoxPrefab.Get();
    const auto table = Config::SupportTable::Instance();
    if (!grid || !prefab || !table)
        return;
    // Cards go one level above the panel that holds them: a panel at depth 60 gives 61. Without a
    // panel they start at 1.
    auto* panel = grid->GetComponentInParent<platform::ui::UiPanel>(true);
    const std::int32_t depth = panel ? panel->Depth() + 1 : 1;
    platform::WeakRef<SellSupporterMenu> self = this;
    for (const auto& record : *Data::UserData::Instance().SuperfluousSupporters()) {
        const Config::OneSupporter* row = RowOf(*table, record->ID());
        if (!row || row->limit())
            continue;  // copies of a limited supporter are never offered
        platform::GameObject* go = platform::GameObject::Instantiate(prefab, grid);
        go->SetActive(true);
        auto* box = go->GetComponent<SuperfluousSupporterBoxTavern>();
        if (!box)
            continue;
        box->Init(depth);
        platform::WeakRef<SuperfluousSupporterBoxTavern> boxRef = box;
        box->SetDescription(record, [self, boxRef] {
            if (self && boxRef)
                self->OnBoxClick(boxRef.Get());
        });
        _boxes[record->ID()] = box;
        // Subscribing calls the handler at once with the current value. Let through, that first
        // `false` would count as a deselection and take an epic card with 4 copies from a total of
        // 0 to -4. The flag is shared so that copies of the handler agree on whether the first
        // call has passed.
        auto first = std::make_shared<bool>(true);
        _watch.Add(box->Selected().Subscribe([self, boxRef, first](bool selected) {
            if (std::exchange(*first, false))
                return;  // the initial value is no change
            if (self && boxRef)
                self->OnSelectedChange(boxRef.Get(), selected);
        }));
    }
    // One mark after the loop covers every card added above.
    if (auto* sorter = _sorter.Get())
        sorter->MarkDirty();
}

// The totals are not touched here. They follow from the property's subscription, so a selection
// set by other code is counted in the same way.
void SellSupporterMenu::OnBoxClick(SuperfluousSupporterBoxTavern* box) {
    if (box)
        box->Selected().SetValue(!box->Selected().Value());
}

void SellSupporterMenu::OnSetFilter(const UI::IFilterable::QualityFilter& quality,
                                    const UI::IFilterable::ElementFilter& element,
                                    const UI::IFilterable::CareerFilter& career) {
    // Filtering goes through the card map and does not itself change _activatedBoxes or the
    // totals.
    for (auto& [id, box] : _boxes) {
        if (box)
            box->ApplyFilter(quality, element, career);
    }
}

// Null tells OnSelectedChange to leave every total alone, the draw tickets included.
platform::rx::ReactiveProperty<std::int32_t>* SellSupporterMenu::GetObserver(std::int32_t quality) {
    switch (quality) {
        case 3:
            return &_rareCount;
        case 4:
            return &_epicCount;
        case 5:
            return &_legendCount;
        default:
            return nullptr;
    }
}

// `box` must not be null; the subscription in InitBoxes checks its weak reference before calling.
// The selection list is updated before the quality is looked at, because Submit needs the card
// whether or not its quality has a counter.
void SellSupporterMenu::OnSelectedChange(SuperfluousSupporterBoxTavern* box, bool selected) {
    if (selected) {
        _activatedBoxes.emplace_back(box);
    } else {
        std::erase_if(_activatedBoxes, [box](const auto& ref) { return ref.Get() == box; });
    }
    const std::int32_t quality = box->Quality();
    auto* counter = GetObserver(quality);
    if (!counter)
        return;  // still part of the sale
    // The whole stack counts, not one copy: selecting an epic card with 3 copies adds 3 to
    // _epicCount and 3 times the ticket count of quality 4 to _ticketCount. Deselecting subtracts
    // by the same formula, which balances as long as Count stays the same in between.
    const std::int32_t copies = box->Data() ? box->Data()->Count()->Value() : 0;
    const std::int32_t sign = selected ? 1 : -1;
    counter->SetValue(counter->Value() + sign * copies);
    _ticketCount.SetValue(_ticketCount.Value() +
                          sign * Config::DrawProbTable::GetDrawTicketCount(quality) * copies);
}

// Ids come in the order the cards were selected, without cards that are gone or have no record.
// Copy counts are not part of the result.
std::vector<std::uint32_t> SellSupporterMenu::SelectedIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& box : _activatedBoxes) {
        if (box && box->Data())
            ids.push_back(box->Data()->ID());
    }
    return ids;
}

void SellSupporterMenu::Submit() {
    if (_activatedBoxes.empty())
        return;
    // Qualities 4 and 5 lead to the question, while a selection of quality 3 alone is sold
    // directly. A card without a config row does not trigger the question.
    const bool highQuality =
        std::any_of(_activatedBoxes.begin(), _activatedBoxes.end(), [](const auto& box) {
            return box && box->cfg() && Config::SupportTable::GetQuality(*box->cfg()) > 3;
        });
    platform::WeakRef<SellSupporterMenu> self = this;
    // The ids are collected when this runs, not when Submit is called. It captures the menu weakly
    // and by value because the dialog may call it long after Submit has returned.
    const auto sell = [self] {
        if (!self)
            return;
        if (auto* rest = Net::OXRestClient::Instance())
            Supporters::SellSupporters(*rest, self->SelectedIds());
        self->unpopMe();
    };
    if (!highQuality) {
        sell();
        return;
    }
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    // Without the dialog nothing is sold, and both the menu and the selection stay as they are.
    if (!question) {
        Flint::FlintLog::LogError("SellSupporterMenu: no question dialog", Flint::FlintLogType::UI);
        return;
    }
    // The yes answer closes the question before the sale menu under it, which is then the group's
    // top: closed first, the sale menu would take the tavern with it and leave the question open.
    // No keeps the selection.
    platform::WeakRef<UI::WhetherMenu> asked = question;
    question->ShowTrueOrFalse(
        UI::TranslationManager::GetTransResultById(kHighQualityQuestionTextId), [asked, sell] {
            if (asked)
                asked->unpopMe();
            sell();
        });
}

namespace {

using namespace LayoutParts;

// The child names are a contract with OnAwake, which looks them up by path. The grid gets its own
// panel at 60, above the menu's 50, and InitBoxes derives the card depth from the panel it finds.
void BuildSellMenu(platform::GameObject& root, SellSupporterMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    Sprite(&root, "Back", "sell_bg", 720, 1280, 0, 0);
    Button(&root, "btnReturn", "btn_return", kReturnSize, kReturnSize, kReturnX, kReturnY);
    Button(&root, "btnSubmit", "btn_confirm", 160, 56, 230, -560);
    Label(root.Find("btnSubmit"), "Label", 150, 0, 0)->SetText("转化");
    // Each total under what it counts: the draw tickets the sale is worth, the epic and the
    // legendary copies chosen.
    const std::pair<const char*, const char*> totals[] = {
        {"TicketCount", "招募券"}, {"EpicCount", "史诗"}, {"LegendCount", "传说"}};
    for (std::size_t i = 0; i < std::size(totals); ++i) {
        // The columns fall at -220, -100 and 20, with each caption 30 units above its number.
        const float x = -220.0f + 120.0f * static_cast<float>(i);
        Label(&root, totals[i].first, 100, x, -560, 20);
        Label(&root, (std::string(totals[i].first) + "Caption").c_str(), 100, x, -530, 16)
            ->SetText(totals[i].second);
    }
    platform::GameObject* list = Child(&root, "List", 0, 400);
    platform::GameObject* gridGo = Child(list, "Grid", -240, 0);
    gridGo->AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    // Four cells of 160 take 640 of the 720 wide background. With the first column at -240 the
    // fourth falls at 240, which centres the row.
    grid->SetCellSize(160, 120);
    grid->SetMaxPerLine(4);
    list->AddComponent<UI::SorterAndFilter>()->_targetGrid.Set(grid);
    SuperfluousSupporterBoxTavern* card =
        SupporterCardLayouts::AddSurplusCard(list, "CardTemplate");
    platform::ui::UiSprite* avatar = Sprite(card->GetGameObject(), "Avatar", "", 100, 100, 0, 20);
    card->Avatar = RefTo(avatar);
    // The copies for sale in the avatar's lower right corner, drawn over it.
    if (platform::GameObject* count = card->GetGameObject()->Find("Count")) {
        Place(count, 34, -18);
        if (auto* label = count->GetComponent<platform::ui::UiLabel>())
            label->SetDepth(avatar->Depth() + 1);
    }
    // At 16 points across the cell: at 14 the name printed 10 points high.
    card->Name = RefTo(Label(card->GetGameObject(), "Name", 156, 0, -44, 16));
    // The button spans 150 by 110 of the 160 by 120 cell, so nearly the whole card reacts to a
    // click.
    card->btnArrange = RefTo(Button(card->GetGameObject(), "btnArrange", "", 150, 110, 0, 0));
    // The template itself must not show as a card; InitBoxes activates each copy it makes.
    card->GetGameObject()->SetActive(false);
}

}  // namespace

void RegisterSellSupporterMenu() {
    ORVEX_MENU("SellSupporterMenu", SellSupporterMenu, BuildSellMenu);
}

}  // namespace Orvex::Supporters
