/*
 * Builds the handbook list of supporter-artifact kinds and the cells that show them. The first
 * Show starts a routine that collects the kinds, links the filter, fills the list and then lets
 * the base class prepare its cells. A filter change runs FilterData again over the same collected
 * kinds, which replaces the list's entries. Cells look up their row by kind id and take their
 * colour from the player's handbook cache. Ready() lets a caller wait for that first set-up.
 */
#include "features/gear/artifacts/ArtifactHandBook.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "Configs/SupportArtifact.pb.h"
#include "data/core/SystemLimitManager.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/records/ArtifactBookData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::Artifacts {
namespace {

using Config::SupportArtifactTable;

constexpr platform::Color kNotObtained{0.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The row is looked up once and held by a shared pointer. A missing table or id leaves it null,
// which the filters and the sort check for.
ArtifactHandBookView::ReusableEid::ReusableEid(std::uint32_t eid) : _data(eid) {
    if (const auto table = SupportArtifactTable::Instance()) {
        if (const auto* row = table->Contents().Find(eid))
            _cfg = table->Keep(row->value());
    }
}

// Computes the match afresh on each call. With a quality map of {3: false}, rank 3 fails while
// rank 4, not listed, passes. An empty quality map lets all ranks through, whereas an empty career
// map rejects the kind.
void ArtifactHandBookView::ReusableEid::ApplyFilter(const QualityFilter& quality,
                                                    const ElementFilter&,
                                                    const CareerFilter& profession) {
    if (!_cfg) {
        _isMatch = false;
        return;
    }
    const auto rank = quality.find(static_cast<std::uint32_t>(_cfg->rank()));
    const auto career = profession.find(SupportArtifactTable::GetCareer(*_cfg));
    _isMatch = !(rank != quality.end() && !rank->second) && !profession.empty() &&
               !(career != profession.end() && !career->second);
}

// Can turn a match off but not on again, so it works as a second step on the result of
// ApplyFilter.
void ArtifactHandBookView::ReusableEid::ApplySlot(const SlotFilter& slot) {
    if (!_cfg)
        return;
    const auto found = slot.find(_cfg->slot());
    if (found != slot.end() && !found->second)
        _isMatch = false;
}

ArtifactHandBookView::ArtifactHandBookView(const ArtifactHandBookView& other)
    : UI::ReuseItemScrollView<std::uint32_t>(other) {
    const platform::GameObject* source = other.GetGameObject();
    _filter.CopyFrom(other._filter, source);
    _btnHide.CopyFrom(other._btnHide, source);
    _build.CopyFrom(other._build, source);
}

ArtifactHandBookView::~ArtifactHandBookView() {
    Unsubscribe();
}

void ArtifactHandBookView::OnDestroy() {
    Unsubscribe();
    UI::ReuseItemScrollView<std::uint32_t>::OnDestroy();
}

// Runs from OnDestroy and again from the destructor, so both steps have to bear a second call.
void ArtifactHandBookView::Unsubscribe() {
    _subscriptions.Dispose();
    _filterLink.Reset();
}

void ArtifactHandBookView::Show() {
    // Active first: an inactive object runs no routine.
    GetGameObject()->SetActive(true);
    if (auto* build = _build.Get(GetGameObject()))
        build->SetActive(false);
    if (!_initStarted) {
        // Set before the routine starts, so a later Show only brings the view back and does not
        // collect the kinds again.
        _initStarted = true;
        // Must exist before the routine starts, because RunInit takes its copy first thing and
        // Ready() waits on it.
        _ready = std::make_shared<platform::TaskCompletionSource<void>>();
        StartCoroutine(RunInit());
    }
}

platform::Routine ArtifactHandBookView::RunInit() {
    // The local copy keeps the completion source alive even if the view goes away during the wait.
    const auto ready = _ready;
    // A failure is logged and swallowed here so that the completion below still runs. Without
    // that, callers of Ready() would wait forever. Ready() therefore tells that the set-up has
    // ended, not that it succeeded.
    try {
        platform::Task<void> init = InitAsync();
        co_await init;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ArtifactHandBookView: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    if (ready)
        ready->TrySetResult();
}

platform::Task<void> ArtifactHandBookView::Ready() const {
    const auto ready = _ready;
    // Before the first Show there is nothing to wait for, and the task completes at once.
    if (!ready)
        co_return;
    platform::Task<void> done = ready->Task();
    co_await done;
}

platform::Task<void> ArtifactHandBookView::InitAsync() {
    TakeOwnParts("List/CellTemplate", "List/NoItem", "List");
    const platform::GameObject* root = GetGameObject();
    platform::WeakRef<ArtifactHandBookView> self = this;
    if (auto* hide = _btnHide.Get(root)) {
        hide->SetOnClick([self] {
            if (!self)
                return;
            self->GetGameObject()->SetActive(false);
            if (auto* build = self->_build.Get(self->GetGameObject()))
                build->SetActive(true);
        });
    }
    _allArtifactEid.clear();
    const auto table = Config::TowerLoadedTable::Of<SupportArtifactTable>();
    const std::uint32_t limit = Config::SystemLimitManager::GetMaxSupporterArtifactEquipLevel();
    for (const auto& entry : table->Contents()) {
        // The limit is inclusive: with a limit of 60, a kind of equip rank 60 is listed and one of
        // 61 is not.
        if (entry.value().equiprank() <= limit)
            _allArtifactEid.emplace_back(entry.key());
    }
    _filterLink.Link(_filter.Get(root), [self](const auto& quality, const auto& element,
                                               const auto& career, const auto& slot) {
        if (self)
            self->OnSetFilter(quality, element, career, slot);
    });
    // The list is filled before the base set-up runs, so that set-up already finds the entries.
    FilterData();
    platform::Task<void> pool = UI::ReuseItemScrollView<std::uint32_t>::InitAsync();
    co_await pool;
    // The view may have been destroyed during the wait. The weak reference lives in the
    // coroutine's frame, so it can be tested before a member is touched.
    if (!self)
        co_return;
    // A kind obtained while the handbook is open changes its look at once.
    _subscriptions.Add(
        Orvex::Data::UserData::Instance().SupporterArtifactHandBook()->ObserveAdd().Subscribe(
            [self](const auto&) {
                if (self)
                    self->ForceRefresh();
            }));
}

void ArtifactHandBookView::OnSetFilter(const UI::IFilterable::QualityFilter& quality,
                                       const UI::IFilterable::ElementFilter&,
                                       const UI::IFilterable::CareerFilter& profession,
                                       const SlotFilter& slot) {
    // All maps are kept, because FilterData filters only once quality, career and slot are all
    // present.
    _quality = quality;
    _slot = slot;
    _profession = profession;
    FilterData();
    // Comes after FilterData, so the list is marked when its new entries are already in place.
    MarkDirty();
}

void ArtifactHandBookView::FilterData() {
    std::vector<ReusableEid> candidates;
    // Until the filter has delivered its maps, each kind that has a row is listed.
    const bool filtered = _quality && _profession && _slot;
    for (ReusableEid& kind : _allArtifactEid) {
        if (!kind.Cfg())
            continue;  // a kind whose row went missing is not listed
        if (filtered) {
            // ApplyFilter has to run first: it resets the match, which ApplySlot can then only
            // lower. In the other order a slot rejection would be overwritten.
            kind.ApplyFilter(*_quality, {}, *_profession);
            kind.ApplySlot(*_slot);
            if (!kind.IsMatch())
                continue;
        }
        candidates.push_back(kind);
    }
    GetOrder(candidates);
    _data.clear();
    // The list gets its own copies, so a later filter run over the collected kinds does not alter
    // entries that cells still hold.
    for (const ReusableEid& kind : candidates)
        _data.push_back(std::make_shared<ReusableEid>(kind));
}

// Kinds given as (rank 2, id 30), (rank 1, id 40), (rank 2, id 10) come out as 40, 10, 30. A kind
// without a row counts as rank 0 and goes first.
void ArtifactHandBookView::GetOrder(std::vector<ReusableEid>& kinds) {
    std::stable_sort(kinds.begin(), kinds.end(), [](const ReusableEid& a, const ReusableEid& b) {
        const std::uint32_t ra = a.Cfg() ? a.Cfg()->equiprank() : 0;
        const std::uint32_t rb = b.Cfg() ? b.Cfg()->equiprank() : 0;
        return ra != rb ? ra < rb : a.Data() < b.Data();
    });
}

std::vector<std::uint32_t> ArtifactHandBookView::Listed() const {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : _data)
        ids.push_back(entry->Data());
    return ids;
}

void ArtifactHandBookBox::Init(std::shared_ptr<UI::IReusableData<std::uint32_t>> data) {
    _uiData = std::move(data);
    GetGameObject()->SetActive(true);
    if (!_uiData)
        return;
    const std::uint32_t kind = _uiData->Data();
    const auto table = Config::TowerLoadedTable::Of<SupportArtifactTable>();
    const auto* row = table->Contents().Find(kind);
    if (!row) {
        GetGameObject()->SetActive(false);
        return;
    }
    SetDescription(row->value());
    // Follows SetDescription so that the obtained or not obtained colour is the last one written
    // to the icon and frame.
    Refresh();
    if (auto* button = Part(_btnArrange)) {
        // The handler captures the kind's id, not the cell. A cell reused for another kind gets a
        // new handler from its next Init.
        button->SetOnClick([kind] {
            // A temporary piece made for the detail view on each click, with id 0; it is not added
            // to the player's records.
            auto piece = std::make_shared<Data::SupporterArtifactData>();
            piece->SetEID(kind);
            piece->SetID(0);
            piece->Level()->SetValue(1);
            OpenFirstGainDetail(std::make_shared<Data::SupporterArtifactDataForUI>(piece));
        });
    }
}

void ArtifactHandBookBox::OnReuse() {
    // With its data gone, a Refresh that reaches the idle cell returns at once.
    _uiData = nullptr;
    GetGameObject()->SetActive(false);
}

void ArtifactHandBookBox::OnDestory() {
    // The list forgets a cell its full pool does not take: it must not stay on screen.
    platform::GameObject::Destroy(GetGameObject());
}

platform::ui::UiWidget* ArtifactHandBookBox::Widget() const {
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

void ArtifactHandBookBox::Refresh() {
    if (!_uiData)
        return;
    // Looks at the kinds recorded in the handbook, not at the pieces held, so a kind whose pieces
    // are gone can still show in full colour.
    const auto& got = Data::UserData::Instance().CachedSupporterArtifactHandBooks();
    const platform::Color colour =
        got.contains(_uiData->Data()) ? platform::Color::White() : kNotObtained;
    for (platform::ui::UiSprite* sprite : {Part(_icon), Part(_qualityFrame)}) {
        if (sprite)
            sprite->SetColor(colour);
    }
}

}  // namespace Orvex::Artifacts
