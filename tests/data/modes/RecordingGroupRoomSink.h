// A group-room sink over plain counters: the player's id, chances, counters and items, and every
// task refresh it was asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/modes/IGroupRoomStateSink.h"

namespace Orvex::ModesTest {

// Stands in for the player's group-room state. Tests set and read the public fields directly,
// while the code under test goes through the interface, whose getters return what the setters last
// stored. Setters replace values and never add to them, so a caller must pass the new total. Task
// calls change no counter; they append to tasks in call order.
class GroupRoomCounters final : public Data::IGroupRoomStateSink {
public:
    std::uint32_t player = 0;
    std::int32_t raidChance = 0, assistChance = 0, raidCount = 0, totalRaidCount = 0,
                 dailyAssists = 0;
    std::map<std::uint32_t, std::int64_t> items;
    std::vector<std::string> tasks;

    std::uint32_t PlayerId() const override { return player; }
    std::int32_t RaidChance() const override { return raidChance; }
    std::int32_t RaidAssistantChance() const override { return assistChance; }
    std::int32_t RaidCount() const override { return raidCount; }
    std::int32_t TotalRaidCount() const override { return totalRaidCount; }
    std::int32_t DailyRaidAssistTime() const override { return dailyAssists; }
    // An unknown id counts as 0. find is used because operator[] would insert an entry and cannot
    // be called in a const method.
    std::int64_t ItemCount(std::uint32_t id) const override {
        auto it = items.find(id);
        return it == items.end() ? 0 : it->second;
    }
    void SetRaidChance(std::int32_t v) override { raidChance = v; }
    void SetRaidAssistantChance(std::int32_t v) override { assistChance = v; }
    void SetRaidCount(std::int32_t v) override { raidCount = v; }
    void SetTotalRaidCount(std::int32_t v) override { totalRaidCount = v; }
    void SetDailyRaidAssistTime(std::int32_t v) override { dailyAssists = v; }
    void SetItemCount(std::uint32_t id, std::int64_t total) override { items[id] = total; }
    void AdvanceAssistTask(std::int32_t n) override {
        tasks.push_back("Assist+" + std::to_string(n));
    }
    // Answers true for this single pair only, so a test can pick whether a hero task refresh is
    // due.
    bool ShouldUpdateHeroTask(std::int32_t type, std::int32_t param) const override {
        return type == 1090 && param == 1;
    }
    void RefreshHeroTasks() override { tasks.push_back("HeroTasks"); }
};

}  // namespace Orvex::ModesTest
