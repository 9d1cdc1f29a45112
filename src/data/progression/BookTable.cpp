/*
 * Picks the main chapter an active value points at, and tests whether a chapter's goal is met. The
 * first reads the table's entries. The second uses only the chapter and progress passed in, so it
 * needs no prepared table.
 */
#include "data/progression/BookTable.h"

namespace Orvex::Config {

namespace {

// An ownership goal: a count of 0 holds at once, a negative one never.
bool Owns(std::int64_t id, const std::function<bool(std::uint32_t)>& has) {
    if (id < 0)
        return false;
    if (id == 0)
        return true;
    // An unset callback counts as not owned; calling an empty std::function would throw.
    return has && has(static_cast<std::uint32_t>(id));
}

}  // namespace

std::optional<std::uint32_t> BookTable::ActiveMainChapterId(std::uint32_t mainActive) const {
    if (mainActive == 0) {
        if (Contents().size() == 0)
            return std::nullopt;
        return Contents().EntryAt(0).key();
    }
    if (mainActive < FirstBranchChapterId)
        return mainActive;
    // Takes the maximum by comparison, so stored order does not matter: keys 12, 60001, 3 give 12.
    // It stays empty when no key lies below 60000.
    std::optional<std::uint32_t> highest;
    for (const auto& e : Contents()) {
        if (e.key() < FirstBranchChapterId && (!highest || e.key() > *highest))
            highest = e.key();
    }
    return highest;
}

bool BookTable::IsGoalMet(const OneChapter& chapter, const PlotGoalProgress& progress) {
    const std::int64_t count = chapter.count();
    switch (chapter.type()) {
        case 1:
            return static_cast<std::int64_t>(progress.Floor) >= count;
        case 2:
            // Strictly above, unlike kind 1: with count 10, floor 10 meets kind 1, but kind 2
            // needs floor 11.
            return static_cast<std::int64_t>(progress.Floor) > count;
        case 3:
            return Owns(count, progress.HasItem);
        case 4:
            return static_cast<std::int64_t>(progress.Rank) >= count;
        case 5:
            return static_cast<std::int64_t>(progress.Level) >= count;
        case 6:
            return Owns(count, progress.HasArtifact);
        default:
            return false;
    }
}

}  // namespace Orvex::Config
