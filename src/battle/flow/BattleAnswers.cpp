/*
 * Keeps one entry per outcome type, with a delivery count and the current subscription. The
 * header's Answer subscribes a wrapper that raises the count before it calls the handler, and Ask
 * compares the count before and after publishing to learn whether anyone took the outcome.
 */
#include "battle/flow/BattleAnswers.h"

#include <unordered_map>

#include "framework/SeamRegistry.h"

namespace Orvex::Data::BattleAnswers {
namespace {

struct Kind {
    std::uint64_t heard = 0;
    platform::rx::Disposable answer;
};

// Built on first use, so it is ready even for calls made during static initialisation. Ask holds a
// reference to a count while handlers run; references into this map survive insertions, and no
// entry is ever erased.
std::unordered_map<std::type_index, Kind>& Kinds() {
    static std::unordered_map<std::type_index, Kind> kinds;
    return kinds;
}

}  // namespace

namespace detail {

std::uint64_t& Heard(std::type_index kind) {
    // Creates a missing entry at 0, so an Ask nobody answers compares 0 with 0 and returns false.
    return Kinds()[kind].heard;
}

void Keep(std::type_index kind, platform::rx::Disposable answer) {
    Kind& entry = Kinds()[kind];
    // Ends the former subscription; otherwise both handlers would receive the next outcome.
    entry.answer.Dispose();
    entry.answer = std::move(answer);
}

bool Answered(std::type_index kind) {
    // Uses find so that a mere query adds no entry.
    const auto found = Kinds().find(kind);
    return found != Kinds().end() && !found->second.answer.IsDisposed();
}

}  // namespace detail

void Reset() {
    // Only the subscriptions end; entries and counts stay, so a later Answer goes on from the old
    // count.
    for (auto& [kind, entry] : Kinds())
        entry.answer.Dispose();
}

}  // namespace Orvex::Data::BattleAnswers

namespace Orvex::Data {

// The answers as hook slots: the executable installs each, tests fake them.
ORVEX_SEAM_SLOT("BattleAnswers.EncounterMet", "encounters",
                BattleAnswers::Answered<EncounterMet>());
ORVEX_SEAM_SLOT("BattleAnswers.EncounterFinished", "encounters",
                BattleAnswers::Answered<EncounterFinished>());
ORVEX_SEAM_SLOT("BattleAnswers.ActivityChallengeWon", "activities",
                BattleAnswers::Answered<ActivityChallengeWon>());
ORVEX_SEAM_SLOT("BattleAnswers.TowerFloorsDone", "tower",
                BattleAnswers::Answered<TowerFloorsDone>());
ORVEX_SEAM_SLOT("BattleAnswers.GuildBossFightDone", "guild",
                BattleAnswers::Answered<GuildBossFightDone>());
ORVEX_SEAM_SLOT("BattleAnswers.BossFightStarted", "hub",
                BattleAnswers::Answered<BossFightStarted>());
ORVEX_SEAM_SLOT("BattleAnswers.BossFightWon", "hub", BattleAnswers::Answered<BossFightWon>());
ORVEX_SEAM_SLOT("BattleAnswers.TrialFinished", "hub", BattleAnswers::Answered<TrialFinished>());
ORVEX_SEAM_SLOT("BattleAnswers.HuntFinished", "hub", BattleAnswers::Answered<HuntFinished>());
ORVEX_SEAM_SLOT("BattleAnswers.DuelFinished", "duel", BattleAnswers::Answered<DuelFinished>());
ORVEX_SEAM_SLOT("BattleAnswers.SingleBossFinished", "activityraid",
                BattleAnswers::Answered<SingleBossFinished>());
ORVEX_SEAM_SLOT("BattleAnswers.WorldBossFightDone", "raid",
                BattleAnswers::Answered<WorldBossFightDone>());
ORVEX_SEAM_SLOT("BattleAnswers.BranchTaskWon", "guide/plot",
                BattleAnswers::Answered<BranchTaskWon>());
ORVEX_SEAM_SLOT("BattleAnswers.BranchItemFound", "guide/plot",
                BattleAnswers::Answered<BranchItemFound>());

}  // namespace Orvex::Data
