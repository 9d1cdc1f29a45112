// A player's allowance of chat lines: `burst` at once, one more every `interval`, never more than
// `burst` however long the player was quiet. Thread-safe.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>

namespace devserver {

class ChatAllowance {
public:
    using Clock = std::chrono::steady_clock;

    // Takes one line of the player's allowance at `now`; false when none is left. An interval of
    // zero or less lets every line pass.
    bool Take(std::uint64_t player, std::size_t burst, std::chrono::nanoseconds interval,
              Clock::time_point now) {
        std::lock_guard lock(_lock);
        auto [it, fresh] = _players.try_emplace(player);
        Entry& a = it->second;
        const double full = static_cast<double>(burst);
        if (fresh || interval.count() <= 0) {
            a.Lines = full;
        } else {
            const std::chrono::duration<double> passed = now - a.At;
            const std::chrono::duration<double> step = interval;
            a.Lines = std::min(full, a.Lines + passed / step);
        }
        a.At = now;
        if (a.Lines < 1.0)
            return false;
        a.Lines -= 1.0;
        return true;
    }

private:
    struct Entry {
        double Lines = 0;
        Clock::time_point At;
    };
    std::mutex _lock;
    std::map<std::uint64_t, Entry> _players;
};

}  // namespace devserver
