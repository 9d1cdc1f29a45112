// The seed of the local server's inheritance draws: set, every draw is the same (tests pick the
// outcome); 0, each draw takes a new random seed.
#pragma once

#include <atomic>
#include <cstdint>

namespace devserver::InheritDraws {

inline std::atomic<std::uint32_t> Seed{0};

}  // namespace devserver::InheritDraws
