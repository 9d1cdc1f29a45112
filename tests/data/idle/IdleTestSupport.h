// Test helpers of the idle rules: the shared table loader and settable character, and a random
// source that plays a script of draws.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/idle/RandomSource.h"
#include "support/FakeCharacter.h"
#include "support/TableRows.h"

namespace Orvex::IdleTest {

using TableSet = TestSupport::TableRows;

// Plays the scripted draws in order; a draw past the script fails the test.
class ScriptedRandom final : public Data::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<std::int32_t> ints, std::vector<double> doubles = {})
        : ints_(ints.begin(), ints.end()), doubles_(doubles.begin(), doubles.end()) {}

    std::int32_t Next(std::int32_t max) override {
        bounds.push_back(max);
        const std::int32_t r = NextInt();
        EXPECT_TRUE(r >= 0 && (r < max || max == 0))
            << "scripted draw " << r << " outside [0, " << max << ")";
        return r;
    }
    std::int32_t Next(std::int32_t min, std::int32_t max) override {
        bounds.push_back(max);
        const std::int32_t r = NextInt();
        EXPECT_TRUE(r >= min && r < max)
            << "scripted draw " << r << " outside [" << min << ", " << max << ")";
        return r;
    }
    double NextDouble() override {
        if (doubles_.empty())
            throw std::logic_error("the script has no double draw left");
        const double r = doubles_.front();
        doubles_.pop_front();
        return r;
    }

    bool Done() const { return ints_.empty() && doubles_.empty(); }
    std::vector<std::int32_t> bounds;  // the upper bound of every integer draw, in order

private:
    std::int32_t NextInt() {
        if (ints_.empty())
            throw std::logic_error("the script has no integer draw left");
        const std::int32_t r = ints_.front();
        ints_.pop_front();
        return r;
    }
    std::deque<std::int32_t> ints_;
    std::deque<double> doubles_;
};

// The shared settable character, at promotion level 2 unless a test sets another.
struct FakeCharacter final : TestSupport::FakeCharacter {
    FakeCharacter() { promotion = 2; }
};

// The message of a std::exception thrown by f, or "" when it throws none.
inline std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace Orvex::IdleTest
