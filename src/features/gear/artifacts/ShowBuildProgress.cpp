/*
 * Shows a running or ended build and carries it through to collection. Show takes the stored
 * record, fixes the end time, draws the state through ShowProgress and starts a one-second refresh
 * if time is left. ShowProgress switches between the running and the ended look and stops that
 * refresh once the end is reached. The buttons set up by Init lead to static routines: FastFinish
 * settles the price and goes on to TryFinish, which sends the request and passes the artifact to
 * GetArtifact for display.
 */
#include "features/gear/artifacts/ShowBuildProgress.h"

#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuildArtifactMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/ArtifactBuildTime.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/BuildArtifactMenu.h"
#include "features/gear/artifacts/SmithyHost.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Artifacts {
namespace {

using Data::UserData;

void SetActive(platform::Component* component, bool active) {
    if (component)
        component->GetGameObject()->SetActive(active);
}

void LogUi(const std::string& what) {
    Flint::FlintLog::LogError("build progress: " + what, Flint::FlintLogType::UI);
}

}  // namespace

// The end time and the timer are not copied, so a copy does not tick until its own Show.
ShowBuildProgress::ShowBuildProgress(const ShowBuildProgress& other)
    : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    for (std::size_t i = 0; i < _materialUsed.size(); ++i)
        _materialUsed[i].CopyFrom(other._materialUsed[i], source);
    _counter.CopyFrom(other._counter, source);
    _finishCost.CopyFrom(other._finishCost, source);
    _building.CopyFrom(other._building, source);
    _finished.CopyFrom(other._finished, source);
    _btnFinish.CopyFrom(other._btnFinish, source);
    _btnGet.CopyFrom(other._btnGet, source);
    _shadow.CopyFrom(other._shadow, source);
}

ShowBuildProgress::~ShowBuildProgress() {
    _timer.Dispose();
}

void ShowBuildProgress::OnDestroy() {
    _timer.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

void ShowBuildProgress::Init() {
    platform::WeakRef<ShowBuildProgress> self = this;
    // Collecting needs nothing from the panel, so this handler captures nothing. The fast-finish
    // handler below does need it, to compare the clock with the end time.
    if (auto* get = _btnGet.Get(GetGameObject()))
        get->SetOnClick([] { platform::RoutineRunner::Main().StartCoroutine(TryFinish()); });
    if (auto* fast = _btnFinish.Get(GetGameObject()))
        fast->SetOnClick([self] {
            if (self)
                self->OnFastFinishClicked();
        });
}

// The exact end time already counts as ended. The clock is read anew on each call.
bool ShowBuildProgress::Ended() const {
    return Flint::ClientTime::Now() >= _endTime;
}

void ShowBuildProgress::Show() {
    // Comes before the record check, so a repeated Show leaves no second timer, and a missing
    // record leaves none running.
    _timer.Dispose();
    const auto& build = UserData::Instance().ArtifactBuild()->Value();
    if (!build) {
        LogUi("no build record to show");
        return;
    }
    const platform::GameObject* root = GetGameObject();
    // The material ids are taken as consecutive from MATERIAL_A_ID, so box 2 shows that id plus 2.
    // A record with fewer costs than boxes shows 0 in the rest.
    for (int i = 0; i < static_cast<int>(_materialUsed.size()); ++i) {
        if (auto* box = _materialUsed[i].Get(root))
            box->SetDescription(Config::SupportArtifactTable::MATERIAL_A_ID + i,
                                std::int64_t{i < build->cost_size() ? build->cost(i) : 0});
    }
    // Has to be set before ShowProgress and Ended, which both compare the clock with it.
    _endTime = Data::ArtifactBuildTime::EndTime(*build);
    if (auto* atlases = Flint::AtlasManager::Instance())
        atlases->SetSupporterArtifactShadow(build->eid(), _shadow.Get(root));
    // Draws at once, since the interval's first tick comes a second later. If the build has
    // already ended, no timer is started.
    ShowProgress();
    if (!Ended()) {
        platform::WeakRef<ShowBuildProgress> self = this;
        _timer = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
            if (self)
                self->ShowProgress();
        });
    }
    // ShowProgress does this just while the panel is active in the hierarchy; this call also
    // covers a Show on an inactive one.
    PointGuideAtButton();
}

void ShowBuildProgress::ShowProgress() {
    const platform::GameObject* root = GetGameObject();
    // One reading decides both buttons and both state objects, so they can't disagree within a
    // refresh.
    const platform::DateTime now = Flint::ClientTime::Now();
    const bool ended = now >= _endTime;
    SetActive(_btnGet.Get(root), ended);
    SetActive(_btnFinish.Get(root), !ended);
    if (auto* building = _building.Get(root))
        building->SetActive(!ended);
    if (auto* finished = _finished.Get(root))
        finished->SetActive(ended);
    // The tick that first sees the end disposes the timer it came from, and the countdown text is
    // no longer updated.
    if (ended) {
        _timer.Dispose();
    } else {
        if (auto* counter = _counter.Get(root))
            counter->SetText(UI::MenuBaseExtensions::ToShortTimeString(_endTime - now));
        if (auto* cost = _finishCost.Get(root))
            cost->SetText(UserData::Instance().ArtifactBuildCount() == 0 || Ended() ? "0" : "1");
    }
    if (GetGameObject()->ActiveInHierarchy())
        PointGuideAtButton();
}

// The guide target follows the visible button: collect from the end on, fast finish before it.
// Outside a smithy host there is nothing to point at.
void ShowBuildProgress::PointGuideAtButton() {
    auto* host = GetGameObject()->GetComponentInParent<SmithyHost>(true);
    if (!host)
        return;
    host->SetGetArtifactButton(Ended() ? _btnGet.Get(GetGameObject())
                                       : _btnFinish.Get(GetGameObject()));
    BuildArtifactMenu::CheckUnfinishedGuide();
}

// The price is worked out at the click and not read from the label, which can be up to a tick old:
// a click just after the end costs 0 even if the label still shows 1.
void ShowBuildProgress::OnFastFinishClicked() {
    platform::RoutineRunner::Main().StartCoroutine(FastFinish(Ended() ? 0 : 1));
}

platform::Routine ShowBuildProgress::FastFinish(std::int64_t cost) {
    // With no build collected yet, the purchase step is skipped whatever cost was passed in,
    // matching the 0 on the label.
    if (UserData::Instance().ArtifactBuildCount() == 0) {
        co_await TryFinish();
        co_return;
    }
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(nullptr, Config::ConfigsExtensions::FAST_BUILD, cost);
    // A null client ends the routine here, and the build keeps running.
    if (co_await paid)
        co_await TryFinish();
}

platform::Routine ShowBuildProgress::TryFinish() {
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::Task<Message::BuildArtifactMsg> sent = Artifacts::FinishBuildArtifact(*rest);
    // Declared outside the try block so that it outlives it; a failed request is logged and never
    // reaches the success test.
    Message::BuildArtifactMsg reply;
    try {
        reply = co_await sent;
    } catch (const std::exception& e) {
        LogUi(std::string("finish: ") + e.what());
        co_return;
    }
    if (!reply.success())  // the request has shown the refusal
        co_return;
    co_await GetArtifact(reply.supporterartifact());
}

// The artifact is taken by value because a coroutine's reference parameter could dangle once it
// suspends. Just its id is used, to find the store's wrapper, so that wrapper must be in the cache
// by the time the reply is handled.
platform::Routine ShowBuildProgress::GetArtifact(Data::SupporterArtifactProto artifact) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    const auto& cached = UserData::Instance().CachedSupporterArtifacts();
    const auto wrapper = cached.find(artifact.id());
    if (!main || wrapper == cached.end()) {
        LogUi("no main menu group or no wrapper of artifact " + std::to_string(artifact.id()));
        co_return;
    }
    platform::Task<SupporterArtifactDetailMenu*> opened =
        main->PopMenuAwaitable<SupporterArtifactDetailMenu>(SupporterArtifactDetailMenu::MenuName,
                                                            true, {wrapper->second});
    // The cache iterator is not used past this wait, during which the cache may change.
    SupporterArtifactDetailMenu* menu = co_await opened;
    if (!menu)
        co_return;
    menu->ShowAsBuildSuccess();
    platform::Task<bool> closed = menu->WaitForUnpop();
    // TryFinish and FastFinish wait on this routine, so they too complete after the menu has
    // closed.
    co_await closed;
}

}  // namespace Orvex::Artifacts
