// A play-method sink that records every write as "Name=value" lines, in order.
#pragma once

#include <string>
#include <vector>

#include "data/modes/IPlayMethodStateSink.h"

namespace Orvex::ModesTest {

// Turns each state write into a line of text, so a test can check values and order with one
// comparison. Every setter goes through Write, which appends to writes. Nothing is cleared between
// calls, so each reply under test needs its own recorder.
class RecordingPlayMethodSink final : public Data::IPlayMethodStateSink {
public:
    std::vector<std::string> writes;

    void SetTrialChance(std::int32_t v) override { Write("TrialChance", v); }
    void SetTrialBuyDaily(std::uint32_t v) override { Write("TrialBuyDaily", v); }
    void SetBossFightChance(std::int32_t v) override { Write("BossFightChance", v); }
    void SetBossFightBuyDaily(std::uint32_t v) override { Write("BossFightBuyDaily", v); }
    void SetRaidChance(std::int32_t v) override { Write("RaidChance", v); }
    void SetRaidBuyDaily(std::uint32_t v) override { Write("RaidBuyDaily", v); }
    void SetDiamond(std::int64_t v) override { Write("Diamond", v); }
    void SetDiamondConsume(std::int64_t v) override { Write("DiamondConsume", v); }
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        Write("Item" + std::to_string(id), total);
    }
    void SetTrial(std::int32_t code) override { Write("Trial", code); }
    // The boss id becomes part of the name, so boss 1 with value 3 gives "BossFight1=3".
    void SetBossFightProgress(std::uint32_t bossId, std::int32_t value) override {
        Write("BossFight" + std::to_string(bossId), value);
    }

private:
    // A template so that each integer type keeps its own to_string overload, and large unsigned
    // values do not print as negative.
    template <class V>
    void Write(const std::string& name, V value) {
        writes.push_back(name + "=" + std::to_string(value));
    }
};

}  // namespace Orvex::ModesTest
