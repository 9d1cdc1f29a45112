#include "state/updates/StateTargets.h"

#include <set>

#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<StateTargets>& Installed() {
    static std::shared_ptr<StateTargets> installed;
    return installed;
}

}  // namespace

void StateTargets::NotInstalled(std::string_view name) {
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(name))
        return;
    logged.emplace(name);
    Flint::FlintLog::LogWarning(std::string("StateTargets: ") + std::string(name) +
                                " is not installed");
}

void StateTargets::SetNewMail(bool) {
    NotInstalled("GameManager.IsNewMail");
}
void StateTargets::SetCaptureLogMask(std::uint32_t) {
    NotInstalled("AppManager.CaptureLogMask");
}
bool StateTargets::HasCurrentGuild() {
    NotInstalled("GameManager.GuildInfo");
    return false;
}
void StateTargets::SetGuildActive(std::uint32_t, std::uint32_t) {
    NotInstalled("GameManager.GuildInfo");
}
void StateTargets::SetGuildName(const std::string&) {
    NotInstalled("GameManager.GuildInfo");
}

void StateTargets::LogUseGold(std::int64_t) {
    NotInstalled("GameLogManager.LogUseGold");
}
void StateTargets::LogGetGold(std::int64_t) {
    NotInstalled("GameLogManager.LogGetGold");
}
void StateTargets::TDGetReward(const std::string&, std::int64_t) {
    NotInstalled("GameLogManager.TDGetReward");
}
bool StateTargets::CanPopBattlePointChange() {
    NotInstalled("GameManager.canPopBattlePointChange");
    return false;
}
void StateTargets::PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>&,
                             std::int32_t) {
    NotInstalled("KZExtensions.PopReward");
}
void StateTargets::PopRewardBox(std::uint32_t, std::int64_t) {
    NotInstalled("PopRewardBox");
}
void StateTargets::RecalculateAllGemRedPoint() {
    NotInstalled("RecalculateAllGemRedPoint");
}

void StateTargets::FinishRuneResearch(std::uint32_t, std::function<void()>) {
    NotInstalled("OXRestClient.FinishRuneResearch");
}
void StateTargets::ShowNetConnectionFailed(const std::string&, std::function<void()>) {
    NotInstalled("WhetherMenu.ShowNetConnectionFailed");
}
void StateTargets::Logout() {
    NotInstalled("AppManager.Logout");
}

StateTargets& StateTargets::Current() {
    static StateTargets standIns;
    return Installed() ? *Installed() : standIns;
}

void StateTargets::Install(std::shared_ptr<StateTargets> targets) {
    Installed() = std::move(targets);
}

}  // namespace Orvex::Data
