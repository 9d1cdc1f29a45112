#include "state/sinks/SinkTargets.h"

#include <set>
#include <string>

#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<SinkTargets>& Installed() {
    static std::shared_ptr<SinkTargets> installed;
    return installed;
}

}  // namespace

void SinkTargets::NotInstalled(std::string_view name) {
    static std::set<std::string, std::less<>> logged;
    if (logged.contains(name))
        return;
    logged.emplace(name);
    Flint::FlintLog::LogWarning(std::string("SinkTargets: ") + std::string(name) +
                                " is not installed");
}

void SinkTargets::UpdateHeroTaskProgress() {
    NotInstalled("OXRestClient.UpdateHeroTaskProgress");
}
void SinkTargets::PlayStory(std::uint32_t) {
    NotInstalled("story player");
}
void SinkTargets::BuildingChanged(std::uint32_t, bool) {
    NotInstalled("building timers");
}

SinkTargets& SinkTargets::Current() {
    static SinkTargets standIns;
    return Installed() ? *Installed() : standIns;
}

void SinkTargets::Install(std::shared_ptr<SinkTargets> targets) {
    Installed() = std::move(targets);
}

}  // namespace Orvex::Data
