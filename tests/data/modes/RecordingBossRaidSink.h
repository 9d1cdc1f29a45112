// A festival-boss sink that records every write as "Name=value" lines, in order.
#pragma once

#include <string>
#include <vector>

#include "data/modes/IBossRaidStateSink.h"

namespace Orvex::ModesTest {

// Turns each call on the boss-raid sink into a text line, so a test can compare a whole run of
// writes with one expected list. All setters go through Add, which appends to writes. Nothing is
// merged, so repeated writes stay visible.
class BossLines final : public Data::IBossRaidStateSink {
public:
    std::vector<std::string> writes;
    void SetWorldBossChance(std::int32_t v) override { Add("WorldBossChance", v); }
    void SetWorldBossBuyDaily(std::int32_t v) override { Add("WorldBossBuyDaily", v); }
    void SetSingleBossChance(std::int32_t v) override { Add("SingleBossChance", v); }
    void SetSingleBossBuyDaily(std::int32_t v) override { Add("SingleBossBuyDaily", v); }
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        Add("Item" + std::to_string(id), total);
    }
    // The cast drops the fraction, so 12.9 is recorded as 12.
    void SetSingleBossHp(std::uint32_t a, float v) override {
        Add("SingleBossHp" + std::to_string(a), static_cast<std::int64_t>(v));
    }
    void SetSingleBossDefeatedTimes(std::uint32_t a, std::int32_t v) override {
        Add("SingleBossDefeated" + std::to_string(a), v);
    }

private:
    void Add(const std::string& name, std::int64_t v) {
        writes.push_back(name + "=" + std::to_string(v));
    }
};

}  // namespace Orvex::ModesTest
