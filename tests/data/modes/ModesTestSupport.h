// Test helpers of the game-mode tables: the shared table loader, the text of an error, and a random
// source that plays a list of draws.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/idle/RandomSource.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "support/TableRows.h"

namespace Orvex::ModesTest {

using TableSet = TestSupport::TableRows;

// The message of what f throws, or "" when it does not throw.
inline std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Plays the listed NextDouble draws in order; a draw past the list fails the test.
class ListedDraws final : public Data::RandomSource {
 public:
  explicit ListedDraws(std::vector<double> draws) : draws_(draws.begin(), draws.end()) {}
  double NextDouble() override {
    if (draws_.empty()) {
      ADD_FAILURE() << "more draws than listed";
      return 0.0;
    }
    const double r = draws_.front();
    draws_.pop_front();
    return r;
  }
  std::size_t Left() const { return draws_.size(); }

 private:
  std::deque<double> draws_;
};

}  // namespace Orvex::ModesTest
