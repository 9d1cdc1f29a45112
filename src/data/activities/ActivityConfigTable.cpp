/*
 * Reads each festival's time windows once and answers later questions from the results. Prepare
 * walks the config rows and files the parsed windows in maps keyed by the address of the row,
 * raid, story or information message. The accessors look a message up by that address, and the
 * searches that take a time go through the accessors, so Prepare must run before them and again
 * whenever the contents are replaced.
 */
#include "data/activities/ActivityConfigTable.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

namespace {

// The return type only names list.Get(0) inside decltype, which is never evaluated, so an empty
// list is fine and gives null.
template <class List, class Open>
auto FirstOpen(const List& list, Open&& open) -> decltype(&list.Get(0)) {
    // Bound by reference because the element's address is returned; a copy would leave the pointer
    // dangling.
    for (const auto& element : list) {
        if (open(element))
            return &element;
    }
    return nullptr;
}

}  // namespace

void ActivityConfigTable::Prepare() {
    // The old keys are addresses of messages from the previous run, so they are dropped before new
    // ones are added.
    _rows.clear();
    _raids.clear();
    _stories.clear();
    _infos.clear();
    for (const auto& e : Contents()) {
        const OneBigActivityConfig& row = e.value();
        _rows[&row] = {static_cast<ActivityType>(e.key()),
                       ActivityTimeHelper::Read(row.starttime(), row.endtime())};
        for (int i = 0; i < row.raid_size(); ++i) {
            const ActivityRaidConfig& raid = row.raid(i);
            // The position counts from 0 within its own row, so the first raid windows of two
            // festivals both get 0.
            _raids[&raid] = {i, ActivityTimeHelper::Read(raid.raidstarttime(), raid.raidendtime())};
        }
        for (const ActivityStoryConfig& story : row.story())
            _stories[&story] =
                ActivityTimeHelper::Read(story.storystarttime(), story.storyendtime());
        for (const ActivityInfoConfig& info : row.info())
            _infos[&info] = ActivityTimeHelper::Read(info.starttime(), info.endtime());
    }
}

const OneBigActivityConfig* ActivityConfigTable::GetBigActivityConfig(ActivityType type) const {
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(type));
    return entry ? &entry->value() : nullptr;
}

ActivityType ActivityConfigTable::Activity(const OneBigActivityConfig& row) const {
    return PreparedPart(_rows, row, "festival row").Activity;
}
const ActivityTimeHelper& ActivityConfigTable::ActivityTime(const OneBigActivityConfig& row) const {
    return PreparedPart(_rows, row, "festival row").Window;
}
// Pass the table's own message, not a copy: a copy has another address and so is not the key
// Prepare stored.
std::int32_t ActivityConfigTable::Index(const ActivityRaidConfig& raid) const {
    return PreparedPart(_raids, raid, "festival raid window").Index;
}
const ActivityTimeHelper& ActivityConfigTable::RaidTime(const ActivityRaidConfig& raid) const {
    return PreparedPart(_raids, raid, "festival raid window").Window;
}
const ActivityTimeHelper& ActivityConfigTable::StoryTime(const ActivityStoryConfig& story) const {
    return PreparedPart(_stories, story, "festival story window");
}
const ActivityTimeHelper& ActivityConfigTable::Time(const ActivityInfoConfig& info) const {
    return PreparedPart(_infos, info, "festival information window");
}

// Compares only the config's type field, so it needs no prepared window.
const ActivityRaidConfig* ActivityConfigTable::GetRaidConfig(const OneBigActivityConfig& row,
                                                             Config::RaidType type) {
    return FirstOpen(row.raid(), [&](const ActivityRaidConfig& raid) {
        return raid.type() == static_cast<std::int32_t>(type);
    });
}

const ActivityRaidConfig* ActivityConfigTable::GetRaidConfig(
    const OneBigActivityConfig& row, platform::DateTime now,
    platform::DateTime serverOpenTime) const {
    // With windows of days 1 to 5 and 4 to 8 in that order, day 4 gives the first.
    return FirstOpen(row.raid(), [&](const ActivityRaidConfig& raid) {
        return RaidTime(raid).IsTimeMatch(now, serverOpenTime);
    });
}

const ActivityStoryConfig* ActivityConfigTable::GetStoryConfig(
    const OneBigActivityConfig& row, platform::DateTime now,
    platform::DateTime serverOpenTime) const {
    return FirstOpen(row.story(), [&](const ActivityStoryConfig& story) {
        return StoryTime(story).IsTimeMatch(now, serverOpenTime);
    });
}

const ActivityInfoConfig* ActivityConfigTable::GetInfoConfig(
    const OneBigActivityConfig& row, platform::DateTime now,
    platform::DateTime serverOpenTime) const {
    return FirstOpen(row.info(), [&](const ActivityInfoConfig& info) {
        return Time(info).IsTimeMatch(now, serverOpenTime);
    });
}

}  // namespace Orvex::Config
