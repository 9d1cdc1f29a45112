// The answers of a player's recent requests, kept so that an exact resend (same key) gets the same
// answer and changes nothing twice, for the HTTP side and the socket alike. A key is held while its
// request runs: a twin that arrives meanwhile waits for that answer instead of running again.
// Each player keeps the answers of their newest `Window` requests; when the answers of all players
// pass `MaxBytes`, those of the players heard from least recently go first.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace devserver {

template <class Answer>
class ResendCache {
public:
    using Player = std::int64_t;
    // What an answer weighs in the memory bound, and whether it is kept at all.
    using Weigh = std::function<std::size_t(const Answer&)>;
    using Keep = std::function<bool(const Answer&)>;

    ResendCache(std::size_t window, std::size_t maxBytes, Weigh weigh, Keep keep)
        : _window(window), _maxBytes(maxBytes), _weigh(std::move(weigh)), _keep(std::move(keep)) {}

    // The kept answer of (player, key), or `work`'s, kept for the next resend when `keep` says so.
    // While `work` runs for a key, a call with the same key waits for it; when that one answers
    // nothing to keep (nothing was changed), the waiting call runs its own `work`.
    Answer Run(Player player, const std::string& key, const std::function<Answer()>& work) {
        const std::pair<Player, std::string> id{player, key};
        {
            std::unique_lock lock(_lock);
            ++_waiting;
            _done.wait(lock, [&] { return _running.count(id) == 0; });
            --_waiting;
            if (auto kept = Find(player, key))
                return *kept;
            _running.insert(id);
        }
        struct Release {
            ResendCache& Cache;
            const std::pair<Player, std::string>& Id;
            ~Release() {
                {
                    std::lock_guard lock(Cache._lock);
                    Cache._running.erase(Id);
                }
                Cache._done.notify_all();
            }
        } release{*this, id};
        Answer answer = work();
        if (_keep(answer)) {
            std::lock_guard lock(_lock);
            Store(player, key, answer);
        }
        return answer;
    }

    std::size_t Bytes() const {
        std::lock_guard lock(_lock);
        return _bytes;
    }
    // Calls waiting for a twin's answer now (tests).
    std::size_t Waiting() const {
        std::lock_guard lock(_lock);
        return _waiting;
    }
    std::size_t Count(Player player) const {
        std::lock_guard lock(_lock);
        const auto it = _players.find(player);
        return it == _players.end() ? 0 : it->second.Order.size();
    }

private:
    struct Entry {
        Answer Kept;
        std::size_t Weight = 0;
    };
    struct Window {
        std::map<std::string, Entry> Answers;
        std::deque<std::string> Order;  // oldest first
        std::size_t Bytes = 0;
        typename std::list<Player>::iterator Recency;
    };

    std::optional<Answer> Find(Player player, const std::string& key) {
        const auto it = _players.find(player);
        if (it == _players.end())
            return std::nullopt;
        const auto found = it->second.Answers.find(key);
        if (found == it->second.Answers.end())
            return std::nullopt;
        return found->second.Kept;
    }

    void Store(Player player, const std::string& key, const Answer& answer) {
        auto [it, added] = _players.try_emplace(player);
        Window& window = it->second;
        if (added) {
            window.Recency = _recency.insert(_recency.end(), player);
        } else {
            _recency.splice(_recency.end(), _recency, window.Recency);
        }
        const std::size_t weight = _weigh(answer) + key.size();
        if (!window.Answers.emplace(key, Entry{answer, weight}).second)
            return;
        window.Order.push_back(key);
        window.Bytes += weight;
        _bytes += weight;
        while (window.Order.size() > _window)
            DropOldest(window);
        // Past the total, the players heard from least recently lose their answers first; the
        // player just answered keeps at least this answer.
        while (_bytes > _maxBytes && !_recency.empty()) {
            const Player quiet = _recency.front();
            Window& oldest = _players.at(quiet);
            if (quiet == player) {
                while (_bytes > _maxBytes && oldest.Order.size() > 1)
                    DropOldest(oldest);
                break;
            }
            while (!oldest.Order.empty())
                DropOldest(oldest);
            _recency.erase(oldest.Recency);
            _players.erase(quiet);
        }
    }

    void DropOldest(Window& window) {
        const auto found = window.Answers.find(window.Order.front());
        window.Bytes -= found->second.Weight;
        _bytes -= found->second.Weight;
        window.Answers.erase(found);
        window.Order.pop_front();
    }

    const std::size_t _window;
    const std::size_t _maxBytes;
    const Weigh _weigh;
    const Keep _keep;

    mutable std::mutex _lock;  // guards the members below
    std::condition_variable _done;
    std::set<std::pair<Player, std::string>> _running;  // keys whose request runs now
    std::map<Player, Window> _players;
    std::list<Player> _recency;  // least recently answered first
    std::size_t _bytes = 0;
    std::size_t _waiting = 0;
};

}  // namespace devserver
