#pragma once

// A draw stream the local server seeds from what it draws for (a character and a moment, a room),
// so two runs of the same play get the same rewards whatever else drew from the shared source.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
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
    // The engine is seeded at the first draw: many requests that make a stream draw nothing from
    // it, and its seeding (624 words) is most of what one costs.
    SeededRandom(std::uint32_t first, std::int64_t second)
        : seed_{{first, static_cast<std::uint32_t>(second),
                 static_cast<std::uint32_t>(second >> 32)}} {}
    std::int32_t Next(std::int32_t max) override {
        return max <= 0 ? RandomSource::Next(max) : Next(0, max);
    }
    std::int32_t Next(std::int32_t min, std::int32_t max) override {
        if (min >= max)
            return RandomSource::Next(min, max);
        return std::uniform_int_distribution<std::int32_t>(min, max - 1)(Engine());
    }
    double NextDouble() override { return std::uniform_real_distribution<double>(0, 1)(Engine()); }
    // As the shared source's, from this stream: left to the shared one, a count between two bounds
    // (a raid's gold, an offline reward's) changed from run to run.
    std::int64_t NextLong(std::int64_t min, std::int64_t max) override {
        const auto span = static_cast<std::int64_t>(static_cast<std::uint64_t>(max) -
                                                    static_cast<std::uint64_t>(min));
        const auto step = static_cast<std::int64_t>(static_cast<double>(span) * NextDouble());
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) +
                                         static_cast<std::uint64_t>(step));
    }

    // std::seed_seq of three words, word for word, without its divisions: seeding was most of a
    // draw-light request's own work.
    struct SeedWords {
        using result_type = std::uint32_t;
        std::uint32_t words[3];
        template <class It>
        void generate(It begin, It end) const {
            const std::size_t n = static_cast<std::size_t>(end - begin);
            if (n == 0)
                return;
            for (It it = begin; it != end; ++it)
                *it = 0x8b8b8b8bu;
            const std::size_t s = 3;
            const std::size_t t = n >= 623  ? 11
                                  : n >= 68 ? 7
                                  : n >= 39 ? 5
                                  : n >= 7  ? 3
                                            : (n - 1) / 2;
            const std::size_t p = (n - t) / 2;
            const std::size_t q = p + t;
            const std::size_t m = std::max(s + 1, n);
            const auto mix = [](std::uint32_t x) { return x ^ (x >> 27); };
            // k, k + p, k + q and k - 1, each modulo n, stepped rather than divided.
            std::size_t k0 = 0, kp = p % n, kq = q % n, km = n - 1;
            const auto step = [n](std::size_t& i) { i = i + 1 == n ? 0 : i + 1; };
            for (std::size_t k = 0; k < m; ++k) {
                const std::uint32_t r1 =
                    1664525u * mix(static_cast<std::uint32_t>(begin[k0] ^ begin[kp] ^ begin[km]));
                std::uint32_t r2 = r1;
                if (k == 0)
                    r2 += static_cast<std::uint32_t>(s);
                else if (k <= s)
                    r2 += static_cast<std::uint32_t>(k0) + words[k - 1];
                else
                    r2 += static_cast<std::uint32_t>(k0);
                begin[kp] = static_cast<std::uint32_t>(begin[kp] + r1);
                begin[kq] = static_cast<std::uint32_t>(begin[kq] + r2);
                begin[k0] = r2;
                step(k0), step(kp), step(kq), step(km);
            }
            for (std::size_t k = m; k < m + n; ++k) {
                const std::uint32_t r3 =
                    1566083941u *
                    mix(static_cast<std::uint32_t>(begin[k0] + begin[kp] + begin[km]));
                const std::uint32_t r4 = r3 - static_cast<std::uint32_t>(k0);
                begin[kp] = static_cast<std::uint32_t>(begin[kp] ^ r3);
                begin[kq] = static_cast<std::uint32_t>(begin[kq] ^ r4);
                begin[k0] = r4;
                step(k0), step(kp), step(kq), step(km);
            }
        }
    };

private:
    std::mt19937& Engine() {
        if (!engine_)
            engine_.emplace(seed_);
        return *engine_;
    }

    SeedWords seed_;
    std::optional<std::mt19937> engine_;
};

}  // namespace devserver
