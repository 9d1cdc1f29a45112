/*
 * Lets the player pick an artifact for one slot of a supporter and sends the choice to the server.
 * The menu's Init starts Setup, which wires the buttons and gives the view the supporter, the slot
 * and a click callback. The view filters and sorts the cached artifacts and lets the base list
 * build the cells. A clicked cell comes back through the callback to the menu's OnClick, which
 * takes the piece off, asks before moving it, or equips it. Built completes when the set-up has
 * ended.
 */
#include "features/gear/artifacts/EquipSupporterArtifactMenu.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "Configs/SupportArtifact.pb.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "state/model/SortType.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Artifacts {
namespace {

using Config::SupporterCareer;
using Data::SortType;
using Wrapper = std::shared_ptr<Data::SupporterArtifactDataForUI>;

// Every career starts switched off; the view's Init then switches on the supporter's own, so
// pieces are matched against that one career.
std::map<SupporterCareer, bool> InitialCareers() {
    return {{SupporterCareer::Archer, false},
            {SupporterCareer::Assassin, false},
            {SupporterCareer::Mage, false},
            {SupporterCareer::Oracle, false},
            {SupporterCareer::Warrior, false}};
}

std::string SupporterName(std::uint32_t id) {
    const auto supporters = Config::TowerLoadedTable::Of<Config::SupportTable>();
    return supporters->GetName(supporters->GetSupporterConfigById(id));
}

}  // namespace

platform::Task<void> EquipSupporterArtifactView::Init(
    std::shared_ptr<Orvex::Data::SupporterData> sd, OnClick onClick, std::uint32_t slot) {
    _sd = std::move(sd);
    _onClick = std::move(onClick);
    // A reused menu starts from the initial filter.
    _quality = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
    _profession = InitialCareers();
    TakeOwnParts();
    // The old entries are cleared before the null test, so a call without a supporter leaves an
    // empty list instead of the previous one.
    _data.clear();
    Clear();
    if (!_sd)
        co_return;
    const auto supporters = Config::TowerLoadedTable::Of<Config::SupportTable>();
    _profession[Config::SupportTable::GetCareer(supporters->GetSupporterConfigById(_sd->ID()))] =
        true;
    std::vector<Wrapper> listed;
    for (const auto& [id, w] : Orvex::Data::UserData::Instance().CachedSupporterArtifacts()) {
        if (!w)
            continue;
        // The filters are stored in wrappers that the user's cache shares, so both are set again
        // for each piece before IsMatch is asked.
        w->ApplyFilter(_quality, {}, _profession);
        w->ApplySlot({slot});
        if (w->IsMatch())
            listed.push_back(w);
    }
    // Must be set before InitAsync, since InstantiateItem and InitItem pass it to the cells. The
    // value 0 counts as no worn piece in the sort key below.
    _current = _sd->GetArtifactBySlot(slot);
    const std::uint32_t rank = _sd->GetRank();
    const std::uint32_t current = _current;
    // Sort key, compared from left to right with the larger value first. The worn piece leads,
    // then pieces the supporter's rank allows: at rank 5 a piece with equiprank 5 comes before one
    // with equiprank 6, whatever their quality. The later values only break ties, and stable_sort
    // keeps the cache's order for equal keys.
    const auto key = [rank, current](const Wrapper& w) {
        return std::array<std::int32_t, 6>{w->Data()->ID() == current && current != 0 ? 1 : 0,
                                           rank >= w->Cfg()->equiprank() ? 1 : 0,
                                           w->GetSortOrder(SortType::Special),
                                           w->GetSortOrder(SortType::Quality),
                                           w->GetSortOrder(SortType::Rank),
                                           w->GetSortOrder(SortType::ID)};
    };
    std::stable_sort(listed.begin(), listed.end(),
                     [&](const Wrapper& a, const Wrapper& b) { return key(a) > key(b); });
    for (const auto& w : listed)
        _data.push_back(std::make_shared<SupporterArtifactItem>(w));
    // Comes last because the base list builds its cells from the _data filled above.
    co_await InitAsync();
}

// Unwraps the entries in display order; an entry of another type is left out.
std::vector<Wrapper> EquipSupporterArtifactView::Listed() const {
    std::vector<Wrapper> listed;
    for (const auto& d : _data) {
        if (const auto* item = dynamic_cast<const SupporterArtifactItem*>(d.get()))
            listed.push_back(item->Wrapper());
    }
    return listed;
}

EquipSupporterArtifactView::Item* EquipSupporterArtifactView::InstantiateItem() {
    Item* item = UI::ReuseItemScrollView<ArtifactRef>::InstantiateItem();
    if (auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item))
        cell->Init(_current);
    return item;
}

void EquipSupporterArtifactView::InitItem(Item* item, const Data& data) {
    auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item);
    if (!cell) {
        UI::ReuseItemScrollView<ArtifactRef>::InitItem(item, data);
        return;
    }
    // Pooled cells were made for an earlier supporter and slot.
    cell->Init(_current);
    UI::ReuseItemScrollView<ArtifactRef>::InitItem(item, data);
    // The click handler holds the cell weakly and its own copy of the callback, so it does not
    // reach into the view when it runs.
    platform::WeakRef<SupporterArtifactBoxTavern> target = cell;
    OnClick onClick = _onClick;
    cell->SetDescription(data->Data(), [target, onClick] {
        if (target && onClick)
            onClick(target.Get());
    });
    if (_sd)
        cell->SetEquipLevel(*_sd);
}

EquipSupporterArtifactMenu::EquipSupporterArtifactMenu(const EquipSupporterArtifactMenu& other)
    : UI::MenuBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    _view.CopyFrom(other._view, source);
    _btnReturn.CopyFrom(other._btnReturn, source);
    _btnBuild.CopyFrom(other._btnBuild, source);
}

// Each call makes a new completion source, and does so before the routine starts, because Setup
// takes its copy from _built.
void EquipSupporterArtifactMenu::Init(std::shared_ptr<Data::SupporterData> supporter,
                                      std::uint32_t slot) {
    _built = std::make_shared<platform::TaskCompletionSource<void>>();
    StartCoroutine(Setup(std::move(supporter), slot));
}

platform::Task<void> EquipSupporterArtifactMenu::Built() const {
    // Before the first Init there is nothing to wait for and the task ends at once. The local copy
    // keeps the source alive if another Init replaces the member meanwhile.
    const auto built = _built;
    if (!built)
        co_return;
    platform::Task<void> done = built->Task();
    co_await done;
}

platform::Routine EquipSupporterArtifactMenu::Setup(std::shared_ptr<Data::SupporterData> supporter,
                                                    std::uint32_t slot) {
    const platform::GameObject* root = GetGameObject();
    platform::WeakRef<EquipSupporterArtifactMenu> self = this;
    if (auto* back = _btnReturn.Get(root)) {
        back->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    if (auto* build = _btnBuild.Get(root))
        build->SetOnClick([] { UI::MenuBaseExtensions::ToMenu(kBuildRoute); });
    // Stored before the parameter is moved into the view, and before any cell exists whose click
    // would read these members.
    _supporter = supporter;
    _slot = slot;
    // A local copy lets this run complete the source it started with, even if Init is called again
    // during the wait, and without touching the menu afterwards.
    const auto built = _built;
    if (auto* view = _view.Get(root)) {
        EquipSupporterArtifactView::OnClick onClick = [self](SupporterArtifactBoxTavern* cell) {
            if (self)
                self->OnClick(cell);
        };
        platform::Task<void> listed = view->Init(std::move(supporter), std::move(onClick), slot);
        co_await listed;
    }
    // Also reached when there is no view, so a caller waiting on Built is released in that case
    // too.
    if (built)
        built->TrySetResult();
}

void EquipSupporterArtifactMenu::OnClick(SupporterArtifactBoxTavern* cell) {
    if (!cell || !cell->Data() || !_supporter)
        return;
    const std::uint32_t piece = cell->Data()->ID();
    // Choosing the piece already worn takes it off: piece id 0 is sent for the slot.
    if (cell->IsCurrent()) {
        Send(0);
        unpopMe();
        return;
    }
    // Looks for the wearer in the same slot: with slot 2 and piece 17, the first supporter whose
    // slot 2 holds 17. The menu then stays open for the question. If nobody is found, the piece is
    // sent like a free one.
    if (cell->IsInBattle()) {
        for (const auto& s : *Data::UserData::Instance().Supporters()) {
            if (s && s->GetArtifactBySlot(_slot) == piece) {
                StartCoroutine(AskToMove(s->ID(), piece));
                return;
            }
        }
    }
    Send(piece);
    unpopMe();
}

platform::Routine EquipSupporterArtifactMenu::AskToMove(std::uint32_t wearer, std::uint32_t piece) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    // Without the question menu nothing is sent, so a piece is not moved from its wearer unasked.
    if (!question) {
        Flint::FlintLog::LogError("EquipSupporterArtifactMenu: no question menu",
                                  Flint::FlintLogType::UI);
        co_return;
    }
    platform::WeakRef<EquipSupporterArtifactMenu> self = this;
    // The text takes the present wearer first and the receiving supporter second.
    platform::Task<bool> asked = question->ShowTrueOrFalseAsync(UI::TranslationManager::FormatById(
        kMoveQuestionTextId, SupporterName(wearer), SupporterName(_supporter->ID())));
    const bool yes = co_await asked;
    // The menu may be gone by the time the player answers; then even a yes sends nothing.
    if (!yes || !self)
        co_return;
    self->Send(piece);
    self->unpopMe();
}

// Sends the piece directly, without the question about a wearer and without closing the menu.
void EquipSupporterArtifactMenu::ExchangeArtifact(SupporterArtifactBoxTavern* cell) {
    if (cell && cell->Data())
        Send(cell->Data()->ID());
}

// Nothing here waits for the reply, so callers can close the menu right after. Without a client or
// a supporter the call is logged and dropped.
void EquipSupporterArtifactMenu::Send(std::uint32_t piece) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest || !_supporter) {
        Flint::FlintLog::LogError("EquipSupporterArtifactMenu: no request client",
                                  Flint::FlintLogType::UI);
        return;
    }
    Artifacts::RequestEquipSupporterArtifact(*rest, _supporter->ID(), piece, _slot);
}

}  // namespace Orvex::Artifacts
