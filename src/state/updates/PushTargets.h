// The receivers of pushes that live in areas above the player state: the mail flags and current
// guild of the game manager, the start-up manager's log capture. Each entry that nobody installed
// logs its name once and drops the call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Orvex::Data {

class PushTargets {
 public:
  virtual ~PushTargets() = default;

  // GameManager.IsNewMail: the first flag (mail) or the second (system mail) set.
  virtual void SetNewMail(bool first);
  // AppManager.CaptureLogMask.
  virtual void SetCaptureLogMask(std::uint32_t mask);
  // GameManager.GuildInfo, the current guild: false when the player has none.
  virtual bool HasCurrentGuild();
  virtual void SetGuildActive(std::uint32_t active, std::uint32_t leftActive);
  virtual void SetGuildName(const std::string& name);

  static PushTargets& Current();
  static void Install(std::shared_ptr<PushTargets> targets);

 protected:
  static void NotInstalled(std::string_view name);
};

}  // namespace Orvex::Data
