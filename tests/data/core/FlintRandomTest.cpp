/*
 * Checks the bounds of FlintRandom's draws and that a second thread gets a generator of its own.
 * Unseeded draws are repeated and tested for range only; exact sequences are compared only after
 * seeding.
 */
#include "data/core/FlintRandom.h"

#include <array>
#include <cstdint>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Data {
namespace {

TEST(FlintRandomTest, RangesAndArguments) {
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive, so 1 leaves only 0. An empty range returns its lower bound
        // instead of failing.
        EXPECT_EQ(FlintRandom::Next(1), 0);
        EXPECT_EQ(FlintRandom::Next(0), 0);
        EXPECT_EQ(FlintRandom::Next(5, 5), 5);
        EXPECT_EQ(FlintRandom::Next(std::int64_t{10}, std::int64_t{10}), 10);
        const std::int64_t wide = FlintRandom::Next(std::int64_t{0}, std::int64_t{100});
        EXPECT_GE(wide, 0);
        EXPECT_LT(wide, 100);
        // This range is 2^32 - 1 wide, which a signed 32-bit difference cannot hold.
        const std::int32_t full = FlintRandom::Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(full, INT32_MAX);
        const double d = FlintRandom::NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_THROW(FlintRandom::Next(-1), platform::ArgumentOutOfRangeException);
    EXPECT_THROW(FlintRandom::Next(3, 2), platform::ArgumentOutOfRangeException);

    std::set<int> seen;
    // With five possible values, 500 even draws practically cannot miss one by chance.
    for (int i = 0; i < 500; ++i)
        seen.insert(FlintRandom::Next(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(FlintRandomTest, EachThreadHasItsOwnGenerator) {
    std::mt19937* mine = &FlintRandom::Rnd();
    std::mt19937* other = nullptr;
    // Joining first makes sure the write to other is finished before it is read. Only addresses
    // are compared, as a thread's own generator may end with it.
    std::thread([&] { other = &FlintRandom::Rnd(); }).join();
    EXPECT_NE(mine, other);

    // The same seed gives the same sequence: the seam tests use.
    std::array<std::uint8_t, 8> a{}, b{};
    FlintRandom::Seed(42);
    FlintRandom::NextBytes(a);
    FlintRandom::Seed(42);
    FlintRandom::NextBytes(b);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace Orvex::Data
