/*
 * Loads finished builds, sorts and filters them, and shows them in a recycled scroll list. Each
 * showing runs ShowRoutine, which prepares the pool and tabs once and then calls Load; Load fills
 * _source, and FilterData derives the visible _data from it. The tabs change the filter state and
 * run FilterData again without a new request. Cells receive the wrapped entries; their mark button
 * sends a request, and their apply button calls back into BuildList::ApplyCost, which fills the
 * material step and hides the list.
 */
#include "features/gear/artifacts/BuildList.h"

#include <algorithm>
#include <set>
#include <string>

#include "DataStructs/RankData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/ArtifactBuildTime.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/SetBuildMaterial.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Artifacts {
namespace {

using Orvex::Data::ArtifactBuildInfoData;
using Orvex::Data::UserData;

// Keys of _filterDictionary; they must agree with the 3, 4 and 5 of its initial value in the
// header.
constexpr std::uint32_t kRare = 3;
constexpr std::uint32_t kEpic = 4;
constexpr std::uint32_t kLegendary = 5;

void LogUi(const std::string& what) {
    Flint::FlintLog::LogError("build list: " + what, Flint::FlintLogType::UI);
}

void Subscribe(UI::UITab* tab, std::function<void(bool)> handler) {
    if (tab)
        tab->OnValueChange.Subscribe(std::move(handler));
}

// The build record allows a new build: none yet, or the last one collected.
bool CanApply(const std::shared_ptr<Orvex::Data::ArtifactBuildProto>& build) {
    // The same condition makes BuildArtifactMenu::Show choose the material step, so applying is
    // enabled just when that step is the current one.
    return !build || build->isgot();
}

}  // namespace

// Copies the child references; the filter, the loaded entries and _initStarted take their
// defaults, so a clone does its own set-up at its first showing.
BuildList::BuildList(const BuildList& other)
    : UI::ReuseItemScrollView<Orvex::Data::ArtifactBuildInfo>(other) {
    const platform::GameObject* source = other.GetGameObject();
    _tabFilterAll.CopyFrom(other._tabFilterAll, source);
    _tabFilterRare.CopyFrom(other._tabFilterRare, source);
    _tabFilterEpic.CopyFrom(other._tabFilterEpic, source);
    _tabFilterLegendary.CopyFrom(other._tabFilterLegendary, source);
    _tabFavorite.CopyFrom(other._tabFavorite, source);
    _setMeterial.CopyFrom(other._setMeterial, source);
    _btnClose.CopyFrom(other._btnClose, source);
}

platform::Task<void> BuildList::InitAsync() {
    TakeOwnParts("List/CellTemplate", "List/NoItem", "List");
    const platform::GameObject* root = GetGameObject();
    platform::WeakRef<BuildList> self = this;
    // Wired before the first wait, so the list can be closed while the pool is still being
    // prepared.
    if (auto* close = _btnClose.Get(root))
        close->SetOnClick([self] {
            if (self)
                self->GetGameObject()->SetActive(false);
        });
    platform::Task<void> pool =
        UI::ReuseItemScrollView<Orvex::Data::ArtifactBuildInfo>::InitAsync();
    co_await pool;
    // The list may have been destroyed during the wait; the weak reference has to be tested before
    // any member is touched again.
    if (!self)
        co_return;
    // Turns a member function into a tab handler that tests the weak reference at each call, so a
    // tab event after the list's end is ignored.
    const auto on = [self](void (BuildList::*handler)(bool)) {
        return [self, handler](bool active) {
            if (self)
                (self.Get()->*handler)(active);
        };
    };
    Subscribe(_tabFilterAll.Get(root), on(&BuildList::FilterAll));
    Subscribe(_tabFilterRare.Get(root), on(&BuildList::FilterRare));
    Subscribe(_tabFilterEpic.Get(root), on(&BuildList::FilterEpic));
    Subscribe(_tabFilterLegendary.Get(root), on(&BuildList::FilterLegendary));
    // The value of the event is ignored: each event flips the marked-only switch, so two events in
    // a row cancel out.
    Subscribe(_tabFavorite.Get(root), [self](bool) {
        if (self)
            self->ReverseMark();
    });
}

// Replaces the whole dictionary, so nothing of the previous tab's choice remains. FilterEpic, for
// example, leaves {3: false, 4: true, 5: false}.
void BuildList::SetQuality(bool rare, bool epic, bool legendary) {
    _filterDictionary = {{kRare, rare}, {kEpic, epic}, {kLegendary, legendary}};
    FilterData();
}

void BuildList::FilterAll(bool active) {
    // The "off" event of a tab is ignored here and in the three filters below. When the player
    // moves from one tab to another, the newly chosen one alone sets the filter, whichever event
    // comes first.
    if (active)
        SetQuality(true, true, true);
}
void BuildList::FilterRare(bool active) {
    if (active)
        SetQuality(true, false, false);
}
void BuildList::FilterEpic(bool active) {
    if (active)
        SetQuality(false, true, false);
}
void BuildList::FilterLegendary(bool active) {
    if (active)
        SetQuality(false, false, true);
}

void BuildList::ReverseMark() {
    _onlyMark = !_onlyMark;
    FilterData();
}

// Rebuilds _data from _source without reordering it, so the order made by Load survives every
// filter change. Both filters are stored in the wrapper before IsMatch is asked; the wrappers of
// marked entries can be shared with the user's cache, so a filter set elsewhere must not decide
// here.
void BuildList::FilterData() {
    _data.clear();
    for (const auto& entry : _source) {
        entry->ApplyFilter(_filterDictionary);
        entry->ApplyMark(_onlyMark);
        if (entry->IsMatch())
            _data.push_back(std::make_shared<BuildListEntry>(entry));
    }
    MarkDirty();
}

void BuildList::GetOrderd(Wrappers& entries) {
    // Strict comparison gives false for equal entries, as the sort requires. Times 200, 100, 200
    // with ids 5, 9, 7 come out as ids 7, 5, 9.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const std::int32_t ta = a->GetSortOrder(Orvex::Data::SortType::Special);
        const std::int32_t tb = b->GetSortOrder(Orvex::Data::SortType::Special);
        if (ta != tb)
            return ta > tb;
        return a->GetSortOrder(Orvex::Data::SortType::ID) >
               b->GetSortOrder(Orvex::Data::SortType::ID);
    });
}

// The amounts come from the chosen entry but the gold from the player's own record, or 0 when
// there is none. The list hides itself even if the material step is absent.
void BuildList::ApplyCost(const std::vector<std::int64_t>& cost) {
    const auto& build = UserData::Instance().ArtifactBuild()->Value();
    if (auto* material = _setMeterial.Get(GetGameObject()))
        material->ApplyCost(cost, build ? build->goldcost() : 0);
    GetGameObject()->SetActive(false);
}

void BuildList::InitItem(Item* item, const Data& data) {
    UI::ReuseItemScrollView<Orvex::Data::ArtifactBuildInfo>::InitItem(item, data);
    // The cell's apply handler reads its parent list at click time, so setting the parent after
    // the base call is early enough.
    if (auto* box = dynamic_cast<ArtifactBuildInfoBox*>(item))
        box->Init(this);
}

// The base OnEnable is not called here: Load calls it once the data is in place.
void BuildList::OnEnable() {
    StartCoroutine(ShowRoutine());
}

platform::Routine BuildList::ShowRoutine() {
    // The flag is set before the wait, so a second showing during the set-up does not subscribe
    // the tabs twice. A failed set-up is logged and loading goes on.
    if (!_initStarted) {
        _initStarted = true;
        try {
            platform::Task<void> init = InitAsync();
            co_await init;
        } catch (const std::exception& e) {
            LogUi(std::string("set-up: ") + e.what());
        }
    }
    co_await Load();
}

platform::Routine BuildList::Load() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::Task<Orvex::Data::ArtifactBuildListProto> sent =
        Artifacts::GetArtifactBuildList(*rest);
    Orvex::Data::ArtifactBuildListProto reply;
    // Leaving on an error here happens before _source is touched, which is what keeps the previous
    // list.
    try {
        reply = co_await sent;
    } catch (const std::exception& e) {
        LogUi(std::string("load: ") + e.what());
        co_return;
    }
    // Splits the entries so that no marked one appears twice: if ids 4 and 9 are cached and the
    // server lists 9 and 12, served holds 9 and 12, and kept holds 4 alone.
    const auto& cached = UserData::Instance().CachedMarkedBuildInfos();
    std::set<std::uint32_t> listedMarked;
    Wrappers served;
    for (const auto& info : reply.buildlistdata()) {
        if (cached.contains(info.id()))
            listedMarked.insert(info.id());
        // One entry of a kind the table lacks is left out, not the whole list.
        try {
            served.push_back(std::make_shared<ArtifactBuildInfoData>(
                std::make_shared<Orvex::Data::ArtifactBuildInfo>(info)));
        } catch (const std::exception& e) {
            LogUi("entry " + std::to_string(info.id()) + " skipped: " + e.what());
        }
    }
    Wrappers kept;
    for (const auto& [id, wrapper] : cached) {
        if (wrapper && !listedMarked.contains(id))
            kept.push_back(wrapper);
    }
    // The parts are sorted separately and then joined, so a kept entry stays below the server's
    // entries even when it is newer.
    GetOrderd(served);
    GetOrderd(kept);
    _source = std::move(served);
    _source.insert(_source.end(), kept.begin(), kept.end());
    FilterData();
    UI::ReuseItemScrollView<Orvex::Data::ArtifactBuildInfo>::OnEnable();
}

std::vector<std::uint32_t> BuildList::ListedIds() const {
    // Gives the ids that passed the current filters, in display order, not everything in _source.
    std::vector<std::uint32_t> ids;
    for (const auto& entry : _data)
        ids.push_back(entry->Data().id());
    return ids;
}

// The shown entry, the parent list and the subscription are not copied; a clone gets them when it
// is initialised for an entry.
ArtifactBuildInfoBox::ArtifactBuildInfoBox(const ArtifactBuildInfoBox& other)
    : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _userName.CopyFrom(other._userName, source);
    _time.CopyFrom(other._time, source);
    _costs = Flint::ChildRefList<UI::ItemBox>::Copy(other._costs, source);
    _artifact.CopyFrom(other._artifact, source);
    _btnMark.CopyFrom(other._btnMark, source);
    _btnApply.CopyFrom(other._btnApply, source);
    _marked.CopyFrom(other._marked, source);
}

ArtifactBuildInfoBox::~ArtifactBuildInfoBox() {
    _dis.Dispose();
}

void ArtifactBuildInfoBox::OnDestroy() {
    _dis.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void ArtifactBuildInfoBox::Init(
    std::shared_ptr<UI::IReusableData<Orvex::Data::ArtifactBuildInfo>> data) {
    _uiData = std::move(data);
    // The interface offers just the raw record; the cast reaches the wrapper, which also knows the
    // mark state and the artifact's configuration.
    if (const auto* entry = dynamic_cast<const BuildListEntry*>(_uiData.get()))
        SetDescription(entry->Info());
    GetGameObject()->SetActive(true);
}

// Only hides the cell. The handlers and the subscription of the old entry stay until
// SetDescription sets those of the next one.
void ArtifactBuildInfoBox::OnReuse() {
    GetGameObject()->SetActive(false);
}

platform::ui::UiWidget* ArtifactBuildInfoBox::Widget() const {
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

void ArtifactBuildInfoBox::SetDescription(const std::shared_ptr<ArtifactBuildInfoData>& data) {
    // A recycled cell still holds the subscription made for its last entry; ending it first avoids
    // a second one on the same button.
    _dis.Dispose();
    const platform::GameObject* root = GetGameObject();
    platform::WeakRef<ArtifactBuildInfoBox> self = this;
    // Both click handlers share ownership of the entry, so it stays valid if a reload replaces the
    // list's data, while the cell itself is held weakly.
    if (auto* mark = _btnMark.Get(root))
        mark->SetOnClick([self, data] {
            if (self)
                self->StartCoroutine(self->OnBtnMarkClicked(data));
        });
    if (auto* apply = _btnApply.Get(root)) {
        apply->SetOnClick([self, data] {
            if (self && self->_parentMenu)
                self->_parentMenu->ApplyCost(
                    {data->Data().cost().begin(), data->Data().cost().end()});
        });
        platform::WeakRef<platform::ui::UiButton> button = apply;
        // Keeps the apply button in step with the build record while the cell is shown. It ends
        // with the cell's object, or earlier when _dis is disposed for the next entry.
        _dis =
            UserData::Instance()
                .ArtifactBuild()
                ->TakeUntilDestroy(GetGameObject())
                .Subscribe([button](const std::shared_ptr<Orvex::Data::ArtifactBuildProto>& build) {
                    if (button)
                        button->SetIsEnabled(CanApply(build));
                });
    }
    const auto& info = data->Data();
    // Escaped so that markup characters in a name appear as text instead of formatting the label.
    if (auto* name = _userName.Get(root))
        name->SetText(UI::NewUIText::EscapeMarkup(info.name()));
    if (auto* time = _time.Get(root))
        time->SetText(Flint::FlintExtensions::FromUnixTime({}, info.finishtime())
                          .ToString("yyyy-MM-dd hh:mm"));
    if (auto* card = _artifact.Get(root))
        card->SetDescription(data->Cfg());
    if (auto* marked = _marked.Get(root))
        marked->SetActive(data->IsMarked());
    // Both counts must be 4, which keeps the two indexes in range. Amount 2, for example, goes to
    // box 2 as item MATERIAL_A_ID + 2.
    if (_costs.size() == 4 && info.cost_size() == 4) {
        for (int i = 0; i < 4; ++i) {
            if (auto* box = _costs[static_cast<std::size_t>(i)].Get(root))
                box->SetDescription(Config::SupportArtifactTable::MATERIAL_A_ID + i,
                                    std::int64_t{info.cost(i)});
        }
    }
}

// The entry is taken by value so that it lives through the wait for the reply.
platform::Routine ArtifactBuildInfoBox::OnBtnMarkClicked(
    std::shared_ptr<ArtifactBuildInfoData> data) {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest || !data)
        co_return;
    // The mark state at the time of the click decides the request: unmarking needs the id alone,
    // marking passes the whole entry.
    platform::Task<Message::CommonMsg> sent = data->IsMarked()
                                                  ? Artifacts::Unmark(*rest, data->Data().id())
                                                  : Artifacts::Mark(*rest, data->Shared());
    Message::CommonMsg reply;
    try {
        reply = co_await sent;
    } catch (const std::exception& e) {
        LogUi(std::string("mark: ") + e.what());
        co_return;
    }
    if (!reply.success())  // the request has shown the refusal
        co_return;
    if (auto* marked = _marked.Get(GetGameObject()))
        marked->SetActive(data->IsMarked());
}

}  // namespace Orvex::Artifacts
