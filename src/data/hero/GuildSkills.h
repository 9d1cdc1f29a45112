// The guild skills of a guild level, which combat power counts: answered by a source the guild area
// installs, since the guild tables live there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex::Config {

// The installed source's answer; none without a source.
std::vector<std::uint32_t> GuildSkillsByLevel(std::uint32_t guildLevel);
void SetGuildSkillsSource(std::function<std::vector<std::uint32_t>(std::uint32_t)> source);

}  // namespace Orvex::Config
