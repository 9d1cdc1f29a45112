/*
 * Follows the player's data to decide whether the current main chapter's goal is met, and forwards
 * branch requests to the server calls. Init subscribes to the active chapter and to floor, level,
 * items and artifacts; a new chapter goes through SwitchChapter, other changes through
 * UpdateMainProgress, and the finish flag drives the book's red point. The flag rises in
 * UpdateMainProgress and falls in SwitchChapter. After ClearAndReset nothing is observed until
 * Init or ObserveUserData runs again.
 */
#include "features/progression/guide/plot/PlotManager.h"

#include <algorithm>
#include <utility>

#include "app/bridges/GameLogManager.h"
#include "features/progression/guide/plot/PlotBranchRequests.h"
#include "data/progression/BookTable.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/ItemData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Guide {
namespace {

using Data::UserData;

// The first chapter of the book in its stored order.
std::optional<std::uint32_t> FirstBookKey() {
    // Takes the entry stored first, which need not be the lowest id; an unloaded or empty book
    // gives no value.
    const auto book = Config::BookTable::Instance();
    if (!book || book->Contents().size() == 0)
        return std::nullopt;
    return book->Contents().EntryAt(0).key();
}

}  // namespace

void PlotManager::Init() {
    ObserveUserData();
}

void PlotManager::ObserveUserData() {
    UserData& user = UserData::Instance();
    // The callbacks hold a weak reference, so one that fires after the manager is gone does
    // nothing.
    platform::WeakRef<PlotManager> self(this);
    // Captures nothing and looks the red point up each time, as the entry may be missing or null.
    _disposables->Add(_currentMainFinish->Subscribe([](bool finished) {
        auto& points = UserData::Instance().RedPointSubjects();
        if (auto it = points.find(Data::RedPointCondition::BookReward);
            it != points.end() && it->second)
            it->second->SetValue(finished);
    }));
    // The plot data must exist before anything below can subscribe to it.
    if (!user.PlotData())
        user.SetPlotData(std::make_shared<Data::PlotData>());
    const auto plot = user.PlotData();
    // 0 stands for no chapter yet. The first chapter is filled in before the subscription, and an
    // empty book leaves the 0.
    if (plot->MainActive()->Value() == 0) {
        if (const auto first = FirstBookKey())
            plot->MainActive()->SetValue(*first);
    }
    _disposables->Add(plot->MainActive()->Subscribe([self](std::uint32_t v) {
        if (auto* me = self.Get())
            me->SwitchChapter(v);
    }));
    // Starts from what is already finished; later additions are appended once each, so a repeated
    // id does not appear twice in the observed part.
    _branchFinished.assign(plot->BranchFinished()->begin(), plot->BranchFinished()->end());
    _disposables->Add(plot->BranchFinished()->ObserveAdd().Subscribe([self](const auto& added) {
        auto* me = self.Get();
        if (me == nullptr)
            return;
        auto& list = me->_branchFinished;
        if (std::find(list.begin(), list.end(), added.Value) == list.end())
            list.push_back(added.Value);
    }));
    // Generic in its argument, so one handler serves both the value changes and the collection
    // additions below.
    auto update = [self](const auto&) {
        if (auto* me = self.Get())
            me->UpdateMainProgress();
    };
    _disposables->Add(user.Floor()->Subscribe(update));
    _disposables->Add(user.Items()->ObserveAdd().Subscribe(update));
    _disposables->Add(user.Level()->Subscribe(update));
    _disposables->Add(user.CurrentLevel()->Subscribe(update));
    _disposables->Add(user.Artifacts()->ObserveAdd().Subscribe(update));
}

void PlotManager::SwitchChapter(std::uint32_t v) {
    if (v == _currentMainActive->Value())
        return;
    // Lowered before the chapter changes, so the old chapter's finish is not taken for the new
    // one's. The early return above keeps the flag when the same chapter is set again.
    _currentMainFinish->SetValue(false);
    std::optional<std::uint32_t> id = v;
    if (v == 0)
        id = FirstBookKey();
    const auto book = Config::BookTable::Instance();
    // An id the book lacks leaves the followed chapter and the active id as they were.
    if (!id || !book || book->Contents().Find(*id) == nullptr) {
        Debug("没有ID为" + std::to_string(v) + "主线剧情");
        return;
    }
    // Set before the active id is published, since UpdateMainProgress reads it. That last call
    // raises the flag at once if the goal is already met.
    _followed = *id;
    _currentMainActive->SetValue(*id);
    UpdateMainProgress();
}

void PlotManager::UpdateMainProgress() {
    const std::uint32_t active = _currentMainActive->Value();
    // Ids from TrunkMaxID up are not checked, nor is anything before a chapter has been followed.
    if (active >= TrunkMaxID || !_followed)
        return;
    const auto book = Config::BookTable::Instance();
    const auto* entry = book ? book->Contents().Find(*_followed) : nullptr;
    if (entry == nullptr)
        return;
    const UserData& user = UserData::Instance();
    Config::PlotGoalProgress progress;
    progress.Floor = user.Floor()->Value();
    progress.Rank = user.Level()->Value();
    progress.Level = user.CurrentLevel()->Value();
    // Tests for presence only, not for an amount, and skips null entries. The captured reference
    // is used within this call.
    progress.HasItem = [&user](std::uint32_t id) {
        for (const auto& item : *user.Items())
            if (item && item->ID() == id)
                return true;
        return false;
    };
    progress.HasArtifact = [&user](std::uint32_t id) {
        for (const auto& artifact : *user.Artifacts())
            if (artifact && artifact->ID() == id)
                return true;
        return false;
    };
    // Only ever raises the flag; a goal no longer met does not lower it.
    if (Config::BookTable::IsMainGoalMet(active, entry->value(), progress))
        _currentMainFinish->SetValue(true);
}

// Despite its name, OnSuccess also runs when no request can be made, and the request itself
// answers on failure too, so the battle is not left waiting. The id sent is the active branch's at
// the time of the call.
void PlotManager::ReportBranchFinish(std::function<void()> OnSuccess) {
    auto* rest = Net::OXRestClient::Instance();
    const auto plot = UserData::Instance().PlotData();
    if (rest == nullptr || plot == nullptr) {
        Flint::FlintLog::LogError("ReportBranchFinished: no request client or plot data");
        if (OnSuccess)
            OnSuccess();
        return;
    }
    Guide::ReportBranchFinish(*rest, plot->BranchActive()->Value(), std::move(OnSuccess));
}

void PlotManager::UnlockBranchPlot(std::int64_t price, std::uint32_t id,
                                   std::function<void(bool)> callback) {
    auto* rest = Net::OXRestClient::Instance();
    // Without a client the caller still gets its answer, as a failed unlock.
    if (rest == nullptr) {
        Flint::FlintLog::LogError("Plot/Unlock: no request client");
        if (callback)
            callback(false);
        return;
    }
    Guide::UnlockBranchPlot(*rest, price, id, std::move(callback));
}

std::uint32_t PlotManager::BranchSuccessId() {
    return Guide::BranchSuccessId();
}

// Discards its text, so SwitchChapter's message about an unknown chapter is not written anywhere.
void PlotManager::Debug(const std::string&) {}

// The properties are replaced, not just zeroed: whoever kept the old ones hears nothing from the
// new ones and must fetch them again.
void PlotManager::ClearAndReset() {
    _currentMainActive->Dispose();
    _currentMainFinish->Dispose();
    _currentMainActive = std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(0);
    _currentMainFinish = std::make_shared<platform::rx::ReactiveProperty<bool>>(false);
    _followed.reset();
    _disposables->Dispose();
    // A new container takes the place of the disposed one, ready for the next round of
    // subscriptions.
    _disposables = std::make_shared<platform::rx::CompositeDisposable>();
    _branchFinished.clear();
}

void PlotManager::OnDestroy() {
    // The player's data outlives this object, so its subscriptions are dropped here.
    _disposables->Dispose();
}

}  // namespace Orvex::Guide
