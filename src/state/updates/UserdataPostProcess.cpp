// Post-processing of the signed-in player's model after the fill: the recorded red points, the guide
// reconciliation, the vault unlock start, the one-second tick and the re-login prompt at the next
// 05:00 of the server clock; then the wiring steps (PostProcessWiring).
#include "data/core/DateHelper.h"
#include "data/gear/ArtifactBuildTime.h"
#include "data/hero/RuneUnlockTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/rx/Timers.h"
#include "state/model/UserDataIncludes.h"
#include "state/local/LocalData.h"
#include "state/updates/PostProcessSteps.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

constexpr int ReloginHour = 5;
constexpr const char* ReloginText = "登录信息已失效，请重新登陆";
constexpr std::uint32_t VaultUnlockRank = 2;
constexpr std::uint32_t VaultUnlockGuide = 2101;
constexpr std::uint32_t VaultUnlockArtifact = 1;

// When the research of the rune is due on the server clock; none without its table row.
std::optional<platform::DateTime> ResearchDue(const RuneData& rune) {
    const auto table = Config::RuneUnlockTable::Instance();
    if (!table)
        throw std::logic_error("the rune (RuneUnlock) table is not loaded");
    const auto hours =
        Config::RuneUnlockTable::GetResearchTime(table->GetOneRuneUnlockById(rune.ID()));
    return rune.StartTime() + platform::TimeSpan::FromHours(hours);
}

// Steps 3 and 4: guides finished on this device only are finished in the model and reported;
// guides finished on the server only are recorded on the device. One save either way.
void ReconcileGuides(UserData& user) {
    StateTargets& targets = StateTargets::Current();
    LocalData& local = LocalData::Instance();
    std::vector<std::uint32_t> deviceOnly;
    for (const auto& [id, state] : local.GuideState()) {
        if (state == 1 && !targets.IsGuideFinishedByGuideManager(id))
            deviceOnly.push_back(id);
    }
    for (std::uint32_t id : deviceOnly) {
        user.FinishGuide(id);
        targets.ForceMarkGuideFinish(id);
    }
    for (const auto& guide : *user.Guides()) {
        if (!guide || guide->State()->Value() != 1)
            continue;
        auto [entry, added] = local.GuideState().try_emplace(guide->ID(), 1);
        if (!added && entry->second == 0)
            entry->second = 1;
    }
    local.Save();
}

// Step 7: the vault unlock starts once for a promoted hero without artifact 1 and before guide 2101.
void StartVaultUnlock(UserData& user) {
    if (user.Level()->Value() < VaultUnlockRank || user.IsGuideFinished(VaultUnlockGuide) ||
        user.ArtifactUnlockTime() != platform::DateTime::MinValue())
        return;
    for (const auto& artifact : *user.Artifacts()) {
        if (artifact && artifact->ID() == VaultUnlockArtifact)
            return;
    }
    user.SetArtifactUnlockTime(Flint::ClientTime::Now());
    StateTargets::Current().BeginUnlockArtifact();
}

}  // namespace

void UserData::UserdataPostProcess() {
    StateTargets& targets = StateTargets::Current();
    targets.GroupRaidCheckRoom();
    RestoreRecordedRedPoints();
    ReconcileGuides(*this);
    postprocess::WatchUnlockConditions(*this);
    CheckArtifacts();
    StartVaultUnlock(*this);

    // The one-second tick.
    CharacterDisposables_->Add(platform::rx::Interval(1.0).Subscribe([this](std::int64_t) {
        // A failing step is logged and the tick goes on: a thrown error would end the interval for good.
        try {
            const auto& rune = ResearchingRune_->Value();
            if (rune && rune->ID() != 0 && _finishingRune != rune->ID()) {
                const auto due = ResearchDue(*rune);
                if (due && *due <= Flint::ClientTime::Now()) {
                    // One request per rune until its reply: the reply replaces or empties the research.
                    _finishingRune = rune->ID();
                    StateTargets::Current().FinishRuneResearch(rune->ID(),
                                                               [this] { _finishingRune = 0; });
                }
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("rune research: ") + e.what());
        }
        auto finished = RedPointSubjects_.find(RedPointCondition::Smithy_BuildArtifact_Finish);
        if (finished != RedPointSubjects_.end()) {
            const auto& build = ArtifactBuild_->Value();
            finished->second->SetValue(build && Data::ArtifactBuildTime::IsRunning(*build) &&
                                       Data::ArtifactBuildTime::HasEnded(*build));
        }
        try {
            RecalculateMissionRewardRedPoint();
            RecalculateBlackMarketRedPoint();
            RecalculateGemComposeRedPoint();
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tick red points: ") + e.what());
        }
    }));

    // The re-login prompt at the next 05:00 of the server clock, fixed now.
    const platform::DateTime now = Flint::ClientTime::Now();
    const platform::DateTime due = DateHelper::GetNextTargetTime(now, {ReloginHour});
    CharacterDisposables_->Add(
        platform::rx::Timer((due - now).TotalSeconds()).Subscribe([](std::int64_t) {
            StateTargets::Current().ShowNetConnectionFailed(
                ReloginText, [] { StateTargets::Current().Logout(); });
        }));

    postprocess::WireDerivedValues(*this);
    postprocess::RecalculateUnwiredRedPoints(*this);
    postprocess::CatchUpActionPoints(*this);
    StartHuntRegeneration();
    postprocess::PrepareActivityRewardFlags(*this);
}

}  // namespace Orvex::Data
