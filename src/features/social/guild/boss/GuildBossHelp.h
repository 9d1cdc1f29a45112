// GuildBossHelp: the Help page of the guild boss menu: one entry per stage level of every guild
// boss up to the cap, each with the rewards of its boss's first difficulty, stacked top to bottom
// (each entry starts at the previous one's end mark). Built once when the page starts.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Orvex::Guild {

class GuildBossHelp : public platform::Behaviour {
public:
    GuildBossHelp() = default;
    GuildBossHelp(const GuildBossHelp& other)
        : platform::Behaviour(other), _colors(other._colors) {}
    PLATFORM_CLONABLE(GuildBossHelp)

    // Colour markup per stage level (index = Level - 1).
    std::vector<std::string> _colors;

    void Start() override;

private:
    void Build();
};

}  // namespace Orvex::Guild
