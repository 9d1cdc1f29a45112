/*
 * Passes the guild level to a replaceable function kept in a function-local static.
 */
#include "data/hero/GuildSkills.h"

#include <utility>

namespace Orvex::Config {
namespace {

std::function<std::vector<std::uint32_t>(std::uint32_t)>& GuildSource() {
    static std::function<std::vector<std::uint32_t>(std::uint32_t)> source;  // main thread
    return source;
}

}  // namespace

std::vector<std::uint32_t> GuildSkillsByLevel(std::uint32_t guildLevel) {
    const auto& source = GuildSource();
    // Calling an empty std::function would throw, so a missing source is answered with an empty
    // list.
    return source ? source(guildLevel) : std::vector<std::uint32_t>{};
}

void SetGuildSkillsSource(std::function<std::vector<std::uint32_t>(std::uint32_t)> source) {
    GuildSource() = std::move(source);
}

}  // namespace Orvex::Config
