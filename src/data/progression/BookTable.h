// The plot book: chapters by id (main-plot keys below 60000, branch entries under their task ids),
// the reward kinds, the active main chapter and the main chapter's goal test.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Configs/Book.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/BranchTaskType.h"

namespace Orvex::Config {

// What a main chapter's goal measures of the player.
struct PlotGoalProgress {
    std::uint32_t Floor = 0;  // current floor of the main floor-climbing mode
    std::uint32_t Rank = 0;   // hero rank
    std::uint32_t Level = 0;  // hero level within the rank
    std::function<bool(std::uint32_t itemId)> HasItem;
    std::function<bool(std::uint32_t artifactId)> HasArtifact;
};

class BookTable final : public ConfigSingleton<BookTable, Book> {
public:
    ORVEX_CONFIG_TABLE(BookTable)

    static constexpr std::uint32_t FirstBranchChapterId = 60000;  // main chapters lie below

    // "Book表中没有ID为<id>的配置" when the key is absent.
    const OneChapter& GetChapterById(std::uint32_t id) const {
        return RowOrThrow(id, "Book表中没有ID为", "的配置");
    }

    static BranchRewardItemType GetRewardType(const CommonItemInfo& reward) {
        return static_cast<BranchRewardItemType>(reward.type());
    }

    // The chapter the book shows for a MainActive value: 0 is the first entry in stored order, 60000 or
    // more (a finished main plot) the largest key below 60000; nothing for an empty table.
    std::optional<std::uint32_t> ActiveMainChapterId(std::uint32_t mainActive) const;

    // Whether the chapter's goal holds for the player (goal kinds 1 to 6; any other kind never).
    static bool IsGoalMet(const OneChapter& chapter, const PlotGoalProgress& progress);
    // The goal test as the plot manager runs it: only for a main chapter and from its hero rank on.
    static bool IsMainGoalMet(std::uint32_t mainActive, const OneChapter& chapter,
                              const PlotGoalProgress& progress) {
        return mainActive < FirstBranchChapterId && progress.Rank >= chapter.lv() &&
               IsGoalMet(chapter, progress);
    }
};

}  // namespace Orvex::Config
