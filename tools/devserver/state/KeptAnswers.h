// The answers of requests that wrote, stored beside their writes in the same transaction: a resend
// whose answer memory let go, or one after a restart, is answered from here and changes nothing
// again. Each player keeps a ring of its newest `window` answers, none read once older than
// `storeSeconds`, and all players together at most `mostBytes` of answer bodies: past it the
// oldest answers of any player go first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "devserver/state/DevValue.h"

namespace devserver {

class DevState;

class KeptAnswers {
public:
    struct Answer {
        int Status = 0;
        std::string Type;
        std::string Body;
    };

    // Creates the table, or turns one kept before the ring into it (each player's newest `window`
    // answers kept).
    static constexpr std::int64_t kMostBytes = std::int64_t{64} << 20;
    KeptAnswers(DevState& state, std::size_t window, std::int64_t storeSeconds,
                std::int64_t mostBytes = kMostBytes);

    // The account's answer of `key`, if stored no earlier than `storeSeconds` before `now`.
    std::optional<Answer> Find(std::uint32_t account, const std::string& key,
                               std::int64_t now) const;
    // Stores the answer in the account's next slot (inside the request's transaction), in place of
    // its oldest once the ring is full.
    void Keep(std::uint32_t account, const std::string& key, int status, const std::string& type,
              const std::string& body, std::int64_t now);

private:
    DevState& _state;
    std::int64_t _window;
    std::int64_t _storeSeconds;
    std::int64_t _mostBytes;
    // Under the state's lock: the body bytes the table holds, counted at the start and kept as
    // answers come and go (a keep rolled back after it leaves it a little high: more goes sooner),
    // and each account's ring slots' sizes, read from its ring once.
    std::int64_t _bytes = 0;
    std::unordered_map<std::uint32_t, std::vector<std::int64_t>> _sizes;
    void DropOldest();
    // Deletes the rows (id, body length) and counts them out.
    void Drop(const std::vector<std::vector<DevValue>>& rows);
    // Under the state's lock: each account's next answer number, read from its ring once. One
    // taken by a transaction that then rolls back only leaves a slot older than the others.
    std::unordered_map<std::uint32_t, std::int64_t> _next;
    // The second outdated answers were last dropped: a sweep of the whole table, so once a minute.
    std::int64_t _trimmedAt = 0;
    // Under the state's lock: short hashes of the keys an account's ring may hold, read from the
    // table at its first look-up. Nearly every request is new: told so here, its look-up runs no
    // statement. They may name keys the table no longer holds (those are looked up), never miss
    // one it holds: a key a new answer replaces stays named (its transaction may yet roll back)
    // until a ring's worth of them has gathered and the table is read again.
    std::vector<std::uint64_t>& Known(std::uint32_t account) const;
    mutable std::unordered_map<std::uint32_t, std::vector<std::uint64_t>> _known;
};

}  // namespace devserver
