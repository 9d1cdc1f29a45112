#include "state/updates/PushTargets.h"

#include <set>

#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

// A function-local static exists from its first use, so Install also works during static
// initialization.
std::shared_ptr<PushTargets>& Installed() {
  static std::shared_ptr<PushTargets> installed;
  return installed;
}

}  // namespace

// The guild entries share one name, so they produce one warning between them.
void PushTargets::NotInstalled(std::string_view name) {
  static std::set<std::string, std::less<>> logged;
  if (logged.contains(name)) return;
  logged.emplace(name);
  Flint::FlintLog::LogWarning(std::string("PushTargets: ") + std::string(name) + " is not installed");
}

void PushTargets::SetNewMail(bool) { NotInstalled("GameManager.IsNewMail"); }
void PushTargets::SetCaptureLogMask(std::uint32_t) { NotInstalled("AppManager.CaptureLogMask"); }
bool PushTargets::HasCurrentGuild() {
  NotInstalled("GameManager.GuildInfo");
  return false;
}
void PushTargets::SetGuildActive(std::uint32_t, std::uint32_t) { NotInstalled("GameManager.GuildInfo"); }
void PushTargets::SetGuildName(const std::string&) { NotInstalled("GameManager.GuildInfo"); }

// The reference is not an owner; a later Install may destroy its object.
PushTargets& PushTargets::Current() {
  static PushTargets standIns;
  return Installed() ? *Installed() : standIns;
}

void PushTargets::Install(std::shared_ptr<PushTargets> targets) { Installed() = std::move(targets); }

}  // namespace Orvex::Data
