// The festivals by ActivityType: each one's window and its raid, story and information windows, the
// windows read once by Prepare. The festival menu, the hub buttons, the festival raids and the
// resource raid's window ask them which window is open.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/ActivityConfig.pb.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/activities/ActivityType.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ActivityConfigTable final : public ConfigSingleton<ActivityConfigTable, ActivityConfig> {
public:
    ORVEX_CONFIG_TABLE(ActivityConfigTable)

    // Per row its key and window, per raid window its position and window, per story and
    // information window its window.
    void Prepare() override;

    // The festival's row, or null.
    const OneBigActivityConfig* GetBigActivityConfig(ActivityType type) const;

    ActivityType Activity(const OneBigActivityConfig& row) const;
    const ActivityTimeHelper& ActivityTime(const OneBigActivityConfig& row) const;
    std::int32_t Index(const ActivityRaidConfig& raid) const;
    const ActivityTimeHelper& RaidTime(const ActivityRaidConfig& raid) const;
    static Config::RaidType RaidType(const ActivityRaidConfig& raid) {
        return static_cast<Config::RaidType>(raid.type());
    }
    const ActivityTimeHelper& StoryTime(const ActivityStoryConfig& story) const;
    const ActivityTimeHelper& Time(const ActivityInfoConfig& info) const;

    // The first raid window of that kind, open or not; null without one.
    static const ActivityRaidConfig* GetRaidConfig(const OneBigActivityConfig& row,
                                                   Config::RaidType type);
    // The first window of the list open at now (the earlier one wins an overlap); null when none is.
    const ActivityRaidConfig* GetRaidConfig(const OneBigActivityConfig& row, platform::DateTime now,
                                            platform::DateTime serverOpenTime) const;
    const ActivityStoryConfig* GetStoryConfig(const OneBigActivityConfig& row,
                                              platform::DateTime now,
                                              platform::DateTime serverOpenTime) const;
    const ActivityInfoConfig* GetInfoConfig(const OneBigActivityConfig& row, platform::DateTime now,
                                            platform::DateTime serverOpenTime) const;

private:
    struct RowPart {
        ActivityType Activity{};
        ActivityTimeHelper Window;
    };
    struct RaidPart {
        std::int32_t Index = 0;
        ActivityTimeHelper Window;
    };
    std::unordered_map<const OneBigActivityConfig*, RowPart> _rows;
    std::unordered_map<const ActivityRaidConfig*, RaidPart> _raids;
    std::unordered_map<const ActivityStoryConfig*, ActivityTimeHelper> _stories;
    std::unordered_map<const ActivityInfoConfig*, ActivityTimeHelper> _infos;
};

}  // namespace Orvex::Config
