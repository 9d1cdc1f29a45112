#pragma once

// A draw stream the local server seeds from what it draws for (a character and a moment, a room),
// so two runs of the same play get the same rewards whatever else drew from the shared source.
#include <cstdint>
#include <random>

#include "data/idle/RandomSource.h"

namespace devserver {

class SeededRandom final : public Orvex::Data::RandomSource {
public:
    // A stream of one kind of draw (a small number per call site) for a character at a moment of
    // its play, apart from the streams of other kinds at the same moment.
    SeededRandom(std::uint32_t character, std::uint32_t kind, std::int64_t moment)
        : SeededRandom(character,
                       static_cast<std::int64_t>((static_cast<std::uint64_t>(kind) << 56) ^
                                                 static_cast<std::uint64_t>(moment))) {}
    SeededRandom(std::uint32_t first, std::int64_t second) {
        std::seed_seq seed{first, static_cast<std::uint32_t>(second),
                           static_cast<std::uint32_t>(second >> 32)};
        engine_.seed(seed);
    }
    std::int32_t Next(std::int32_t max) override {
        return max <= 0 ? RandomSource::Next(max) : Next(0, max);
    }
    std::int32_t Next(std::int32_t min, std::int32_t max) override {
        if (min >= max)
            return RandomSource::Next(min, max);
        return std::uniform_int_distribution<std::int32_t>(min, max - 1)(engine_);
    }
    double NextDouble() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }
    // As the shared source's, from this stream: left to the shared one, a count between two bounds
    // (a raid's gold, an offline reward's) changed from run to run.
    std::int64_t NextLong(std::int64_t min, std::int64_t max) override {
        const auto span = static_cast<std::int64_t>(static_cast<std::uint64_t>(max) -
                                                    static_cast<std::uint64_t>(min));
        const auto step = static_cast<std::int64_t>(static_cast<double>(span) * NextDouble());
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) +
                                         static_cast<std::uint64_t>(step));
    }

private:
    std::mt19937 engine_;
};

}  // namespace devserver
