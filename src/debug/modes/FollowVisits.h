// FollowVisits: the town visits a player makes between fights where a red point or a hint points:
// a skill that opens learnt and put in an empty skill box (the library), the seven-day login gift
// claimed (the activities' page; its second day's is a supporter), the draws the draw building
// offers without diamonds bought (the account's free first draw, a held ticket, the friend pool's
// free draw of the day, the first special pool's ten-draw the diamonds held pay for), a supporter
// who joined fielded in an empty team slot (the tavern's line-up), finished tasks claimed (the
// daily tasks), a mail's attachments claimed (the mailbox), the equipment slots the red points mark
// evolved and refined (the role menu), a building the red point marks upgraded with the gold held.
// A visit is a few stages of taps; each stage decides its taps from what the store and the screen
// show once the stage before is done, so a visit taps only what is there and ends by itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debug/modes/ModeDriver.h"

namespace Orvex::Debug::FollowTaps {

// The taps of a visit's next part: nullopt while the screen it reads has not shown yet (asked again
// the next frame), empty when there is nothing to do there (the next stage follows).
using Stage = std::function<std::optional<std::vector<TapRoute::Step>>()>;

struct Visit {
    std::string what;   // "learn a skill that opens", for the finger lines
    std::string where;  // "the library"
    std::vector<Stage> stages;
};

// A stage whose taps are known before it starts.
Stage Fixed(std::vector<TapRoute::Step> steps);
// The town is in front (no battle runs, or it runs behind the town): the town button is passed by.
bool TownInFront();

// The visits the red points and hints ask for now, in the order a player makes them.
std::vector<Visit> VisitsAsked();

// The first skills the library offers that the pages held pay for (at most `most`), in the order
// the study page lists them: not held, their condition met.
std::vector<std::uint32_t> LearnableSkills(std::size_t most);
// Pairs of (empty skill box 1 to 3, held skill in no box), the boxes in order, the skills by how
// the study page listed them.
std::vector<std::pair<int, std::uint32_t>> SkillsToPlace();

}  // namespace Orvex::Debug::FollowTaps
