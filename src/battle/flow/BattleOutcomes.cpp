/*
 * Keeps one table entry per outcome type, keyed by std::type_index, with a counter and the
 * subscription of that type's single listener. The functions in detail are the untyped access to
 * this table: Heard hands out the counter, Keep swaps the listener and Listened tells whether it
 * is still live. The seam slots at the end ask the same table through Listened<T>, so a slot
 * reflects the state at the moment it is asked. Reset ends the listeners but leaves the entries.
 */
#include "battle/flow/BattleOutcomes.h"

#include <unordered_map>

#include "framework/SeamRegistry.h"

namespace Orvex::Data::BattleOutcomes {
namespace {

struct Kind {
    std::uint64_t heard = 0;
    platform::rx::Disposable listener;
};

// A function-local static is built at the first call, so other static initialisers can use the
// table whatever order they run in.
std::unordered_map<std::type_index, Kind>& Kinds() {
    static std::unordered_map<std::type_index, Kind> kinds;
    return kinds;
}

}  // namespace

namespace detail {

// The first request for a kind creates its entry with a count of 0. The reference stays valid
// while other kinds are added, because unordered_map does not move its elements on a rehash and
// nothing here erases one.
std::uint64_t& Heard(std::type_index kind) {
    return Kinds()[kind].heard;
}

void Keep(std::type_index kind, platform::rx::Disposable listener) {
    Kind& entry = Kinds()[kind];
    // The previous listener ends before the new one takes its place, so a second Keep for a kind
    // replaces the first and does not add to it.
    entry.listener.Dispose();
    entry.listener = std::move(listener);
}

bool Listened(std::type_index kind) {
    // Uses find and not operator[], so that asking about an unknown kind gives false without
    // creating an entry.
    const auto found = Kinds().find(kind);
    return found != Kinds().end() && !found->second.listener.IsDisposed();
}

}  // namespace detail

// Only the subscriptions end: the counters keep their values, and references given out by Heard
// stay valid.
void Reset() {
    for (auto& [kind, entry] : Kinds())
        entry.listener.Dispose();
}

}  // namespace Orvex::Data::BattleOutcomes

namespace Orvex::Data {

// The listeners as hook slots: the executable installs each, tests fake them.
ORVEX_SEAM_SLOT("BattleOutcomes.EncounterMet", "encounters",
                BattleOutcomes::Listened<EncounterMet>());
// The slot name is a string literal, so the compiler does not match it against the type given to
// Listened; change both together.
ORVEX_SEAM_SLOT("BattleOutcomes.EncounterFinished", "encounters",
                BattleOutcomes::Listened<EncounterFinished>());
ORVEX_SEAM_SLOT("BattleOutcomes.ActivityChallengeWon", "activities",
                BattleOutcomes::Listened<ActivityChallengeWon>());
ORVEX_SEAM_SLOT("BattleOutcomes.TowerFloorsDone", "tower",
                BattleOutcomes::Listened<TowerFloorsDone>());
ORVEX_SEAM_SLOT("BattleOutcomes.GuildBossFightDone", "guild",
                BattleOutcomes::Listened<GuildBossFightDone>());
ORVEX_SEAM_SLOT("BattleOutcomes.BossFightStarted", "hub",
                BattleOutcomes::Listened<BossFightStarted>());
ORVEX_SEAM_SLOT("BattleOutcomes.BossFightWon", "hub", BattleOutcomes::Listened<BossFightWon>());
ORVEX_SEAM_SLOT("BattleOutcomes.TrialFinished", "hub", BattleOutcomes::Listened<TrialFinished>());
ORVEX_SEAM_SLOT("BattleOutcomes.HuntFinished", "hub", BattleOutcomes::Listened<HuntFinished>());
ORVEX_SEAM_SLOT("BattleOutcomes.DuelFinished", "duel", BattleOutcomes::Listened<DuelFinished>());
ORVEX_SEAM_SLOT("BattleOutcomes.SingleBossFinished", "activityraid",
                BattleOutcomes::Listened<SingleBossFinished>());
ORVEX_SEAM_SLOT("BattleOutcomes.WorldBossFightDone", "raid",
                BattleOutcomes::Listened<WorldBossFightDone>());
ORVEX_SEAM_SLOT("BattleOutcomes.BranchTaskWon", "guide/plot",
                BattleOutcomes::Listened<BranchTaskWon>());
ORVEX_SEAM_SLOT("BattleOutcomes.BranchItemFound", "guide/plot",
                BattleOutcomes::Listened<BranchItemFound>());

}  // namespace Orvex::Data
