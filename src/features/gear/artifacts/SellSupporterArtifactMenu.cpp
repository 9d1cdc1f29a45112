/*
 * Lets the player pick artifacts to sell, totals the materials they bring and sends the sale. The
 * view's Init collects the sellable pieces and gives each a false entry in SelectDictionary, which
 * holds the selection while cells are recycled. A click runs Toggle, which updates cell and
 * dictionary and raises OnSelectChange; the menu then adjusts its four material counts, which the
 * labels follow. Submit reads the dictionary and sends the request, after a question if a piece's
 * rank is high enough.
 */
#include "features/gear/artifacts/SellSupporterArtifactMenu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Configs/SupportArtifact.pb.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::Artifacts {

// Takes a snapshot: _artifacts and the keys of SelectDictionary are filled only here, so pieces
// gained later, or unlocked later, appear after the next Init. Every selection starts as false.
void SellSupporterArtifactView::Init() {
    TakeOwnParts();
    SelectDictionary.clear();
    _artifacts.clear();
    for (const auto& w : AllOwnedWrappers()) {
        // Pieces in battle or locked get no dictionary entry, so they can neither be listed nor
        // reach Submit.
        if (w->InBattle() || w->Data()->Locked()->Value())
            continue;
        SelectDictionary[w->Data()->ID()] = false;
        _artifacts.push_back(w);
    }
    FilterData();
    UI::ReuseItemScrollView<ArtifactRef>::Init();
    MarkDirty();
}

// Lists in ascending order, the reverse direction of the main list. SelectDictionary is left
// alone, so a selected piece that the filter hides stays selected and is still part of Submit.
void SellSupporterArtifactView::FilterData() {
    _listed = _filter.Apply(_artifacts, false);
    _data = ListEntries(_listed);
}

void SellSupporterArtifactView::OnSetFilter(const SupporterArtifactFilter::QualityMap& quality,
                                            const SupporterArtifactFilter::ElementMap&,
                                            const SupporterArtifactFilter::CareerMap& profession,
                                            const SupporterArtifactFilter::SlotMap& slot) {
    _filter.Set(quality, profession, slot);
    FilterData();
    MarkDirty();
}

void SellSupporterArtifactView::InitItem(Item* item, const Data& data) {
    UI::ReuseItemScrollView<ArtifactRef>::InitItem(item, data);
    auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item);
    if (!cell || !data->Data())
        return;
    platform::WeakRef<SellSupporterArtifactView> self = this;
    platform::WeakRef<SupporterArtifactBoxTavern> target = cell;
    cell->SetDescription(data->Data(), [self, target] {
        if (self && target)
            self->Toggle(target.Get());
    });
    // A recycled cell may still show the state of the piece it held before, so the mark is set
    // again from the dictionary at each binding.
    const auto selected = SelectDictionary.find(data->Data()->ID());
    if (selected != SelectDictionary.end())
        cell->SetSelected(selected->second);
}

void SellSupporterArtifactView::Toggle(SupporterArtifactBoxTavern* cell) {
    if (!cell || !cell->Data())
        return;
    cell->SetSelected(!cell->Selected());
    const auto entry = SelectDictionary.find(cell->Data()->ID());
    // OnSelectChange is raised only when the stored state really changes. The menu adds or
    // subtracts amounts on each event, so a repeated event for the same state would count a piece
    // twice.
    if (entry == SelectDictionary.end() || entry->second == cell->Selected())
        return;
    entry->second = cell->Selected();
    OnSelectChange.Invoke(cell);
}

// Copies the references to child parts only; the material counts, the filter link and the
// selection token are not taken over from the source.
SellSupporterArtifactMenu::SellSupporterArtifactMenu(const SellSupporterArtifactMenu& other)
    : UI::MenuBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    _view.CopyFrom(other._view, source);
    _filter.CopyFrom(other._filter, source);
    _btnReturn.CopyFrom(other._btnReturn, source);
    _btnSubmit.CopyFrom(other._btnSubmit, source);
    _material1Label.CopyFrom(other._material1Label, source);
    _material2Label.CopyFrom(other._material2Label, source);
    _material3Label.CopyFrom(other._material3Label, source);
    _material4Label.CopyFrom(other._material4Label, source);
}

SellSupporterArtifactMenu::~SellSupporterArtifactMenu() {
    Unsubscribe();
}

void SellSupporterArtifactMenu::OnDestroy() {
    Unsubscribe();
    UI::MenuBase::OnDestroy();
}

// Runs from Init, OnDestroy and the destructor, so it must also work when nothing is subscribed.
// The token is returned to _viewSource, the view it came from, and then reset to 0.
void SellSupporterArtifactMenu::Unsubscribe() {
    _labels.Clear();
    _filterLink.Reset();
    if (auto* view = _viewSource.Get())
        view->OnSelectChange.Unsubscribe(_selectToken);
    _selectToken = 0;
}

// Numbers 1 to 3 pick the first three counts; any other number gives the fourth.
const platform::rx::ReactiveProperty<std::int32_t>& SellSupporterArtifactMenu::MaterialCount(
    int material) const {
    switch (material) {
        case 1:
            return _material1Count;
        case 2:
            return _material2Count;
        case 3:
            return _material3Count;
        default:
            return _material4Count;
    }
}

platform::Routine SellSupporterArtifactMenu::Init() {
    const platform::GameObject* root = GetGameObject();
    platform::WeakRef<SellSupporterArtifactMenu> self = this;
    if (auto* back = _btnReturn.Get(root)) {
        back->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    if (auto* submit = _btnSubmit.Get(root)) {
        submit->SetOnClick([self] {
            if (self)
                self->Submit();
        });
    }
    // Drops the links of an earlier Init. With two handlers on the view, selecting a piece worth 3
    // of a material would add 6.
    Unsubscribe();
    auto* view = _view.Get(root);
    // Comes before the filter is linked, so that a filter event finds the pieces already
    // collected.
    if (view)
        view->Init();
    if (view) {
        platform::WeakRef<SellSupporterArtifactView> target = view;
        _filterLink.Link(_filter.Get(root), [target](const auto& quality, const auto& element,
                                                     const auto& career, const auto& slot) {
            if (target)
                target->OnSetFilter(quality, element, career, slot);
        });
    }
    if (view) {
        _viewSource = view;
        _selectToken = view->OnSelectChange.Subscribe([self](SupporterArtifactBoxTavern* box) {
            if (self)
                self->OnSelectChange(box);
        });
    }
    const std::pair<platform::rx::ReactiveProperty<std::int32_t>*,
                    const platform::ui::ChildRef<platform::ui::UiLabel>*>
        labels[] = {{&_material1Count, &_material1Label},
                    {&_material2Count, &_material2Label},
                    {&_material3Count, &_material3Label},
                    {&_material4Count, &_material4Label}};
    // Each label follows its own count: the value 7 is shown as "x7". The labels are held weakly,
    // since a label may go before its subscription does.
    for (const auto& [count, ref] : labels) {
        platform::WeakRef<platform::ui::UiLabel> label = ref->Get(root);
        _labels.Add(count->Subscribe([label](std::int32_t value) {
            if (label)
                label->SetText("x" + std::to_string(value));
        }));
    }
    // The buttons, filter and labels are wired before this wait, so they already respond while the
    // base part is still running.
    co_await UI::MenuBase::Init();
}

void SellSupporterArtifactMenu::OnSelectChange(SupporterArtifactBoxTavern* box) {
    if (!box || !box->Wrapper() || !box->Wrapper()->Cfg() || !box->Data())
        return;
    // The amounts depend on the piece's level at this moment, so deselecting takes back exactly
    // what selecting added as long as the level has not changed in between.
    const auto amounts = Config::SupportArtifactTable::GetSaleMaterials(
        *box->Wrapper()->Cfg(), box->Data()->Level()->Value());
    // Toggle has already flipped the cell, so Selected() is the new state. With a count of 5 and
    // an amount of 3, selecting gives 8 and deselecting returns to 5.
    const std::int32_t sign = box->Selected() ? 1 : -1;
    platform::rx::ReactiveProperty<std::int32_t>* counts[] = {&_material1Count, &_material2Count,
                                                              &_material3Count, &_material4Count};
    // counts has four places, so amounts must not hold more than four entries.
    for (std::size_t k = 0; k < amounts.size(); ++k)
        counts[k]->SetValue(counts[k]->Value() + sign * amounts[k]);
}

void SellSupporterArtifactMenu::Submit() {
    auto* view = _view.Get(GetGameObject());
    if (!view)
        return;
    std::vector<std::uint32_t> toSell;
    for (const auto& [id, selected] : view->SelectDictionary) {
        if (selected)
            toSell.push_back(id);
    }
    if (toSell.empty())
        return;
    const auto& cache = Data::UserData::Instance().CachedSupporterArtifacts();
    // One piece strictly above kQuestionAboveRank is enough to ask; a piece exactly at that rank
    // does not. An id that is missing from the cache, or has no Cfg(), does not raise the
    // question.
    const bool highRank = std::any_of(toSell.begin(), toSell.end(), [&cache](std::uint32_t id) {
        const auto found = cache.find(id);
        return found != cache.end() && found->second && found->second->Cfg() &&
               found->second->Cfg()->rank() > kQuestionAboveRank;
    });
    platform::WeakRef<SellSupporterArtifactMenu> self = this;
    // Holds its own copy of the ids, because it may run only after the question is answered, when
    // the local list is gone. The menu is closed right after the request is handed over, without
    // waiting for a reply.
    const auto sell = [self, toSell] {
        if (auto* rest = Net::OXRestClient::Instance())
            Artifacts::SellSupporterArtifact(*rest, toSell);
        else
            Flint::FlintLog::LogError("SellSupporterArtifactMenu: no request client",
                                      Flint::FlintLogType::UI);
        if (self)
            self->unpopMe();
    };
    if (!highRank) {
        sell();
        return;
    }
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    // Without the question nothing is sold: the error is logged and the menu stays open with its
    // selection.
    if (!question) {
        Flint::FlintLog::LogError("SellSupporterArtifactMenu: no question menu",
                                  Flint::FlintLogType::UI);
        return;
    }
    // The question closes itself on either answer; no keeps the menu and its selection.
    question->ShowTrueOrFalse(
        UI::TranslationManager::GetTransResultById(kHighQualityQuestionTextId), sell);
}

}  // namespace Orvex::Artifacts
