#include "devserver/state/KeptAnswers.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "devserver/state/DevState.h"
#include "devserver/state/KeptAnswersSchema.h"

namespace devserver {

namespace {

// A row's id is its account's ring slot: an account's answers sit together in the table, and a new
// one replaces its slot in place. A commit then writes the table's page of the slot and the key
// index's page, where a sequence (its own table), a time index and an account index each added a
// page of their own.
constexpr std::int64_t kSlots = std::int64_t{1} << 16;

std::int64_t FirstId(std::uint32_t account) {
    return std::int64_t{account} * kSlots;
}

// Never 0, the hash of an empty slot; a collision only costs a look-up.
std::uint64_t KeyHash(const std::string& key) {
    return std::hash<std::string>{}(key) | 1;
}

// The body bytes of the rows `where` selects (length() of a blob reads no content).
std::int64_t BodyBytes(DevState& state, const std::string& where,
                       std::initializer_list<DevValue> parameters = {}) {
    const auto rows =
        state.Select("SELECT TOTAL(length(body)) FROM kept_answers " + where, parameters);
    return static_cast<std::int64_t>(std::get<double>(rows[0][0]));
}

}  // namespace

KeptAnswers::KeptAnswers(DevState& state, std::size_t window, std::int64_t storeSeconds,
                         std::int64_t mostBytes)
    : _state(state),
      _window(std::clamp<std::int64_t>(static_cast<std::int64_t>(window), 1, kSlots)),
      _storeSeconds(storeSeconds),
      _mostBytes(mostBytes) {
    const AreaSchema tables = KeptAnswersTables(kSlots, _window);
    DevSchemas::Apply(_state, _state.Path(), {&tables});
    _bytes = BodyBytes(_state, "");
    DropOldest();
}

void KeptAnswers::DropOldest() {
    // A batch at a time, oldest first, until the bodies fit again.
    while (_bytes > _mostBytes) {
        const auto rows =
            _state.Select("SELECT id, length(body) FROM kept_answers ORDER BY at, id LIMIT 64");
        if (rows.empty()) {
            _bytes = 0;
            return;
        }
        std::vector<DevState::Row> dropped;
        std::int64_t left = _bytes;
        for (const auto& row : rows) {
            if (left <= _mostBytes)
                break;
            dropped.push_back(row);
            left -= std::get<std::int64_t>(row[1]);
        }
        Drop(dropped);
    }
}

void KeptAnswers::Drop(const std::vector<DevState::Row>& rows) {
    for (const auto& row : rows) {
        const std::int64_t id = std::get<std::int64_t>(row[0]);
        _state.Execute("DELETE FROM kept_answers WHERE id = ?", {id});
        _bytes -= std::get<std::int64_t>(row[1]);
        if (const auto sizes = _sizes.find(static_cast<std::uint32_t>(id / kSlots));
            sizes != _sizes.end() && id % kSlots < _window)
            sizes->second[static_cast<std::size_t>(id % kSlots)] = 0;
    }
}

std::vector<std::uint64_t>& KeptAnswers::Known(std::uint32_t account) const {
    auto [known, fresh] = _known.try_emplace(account);
    std::vector<std::uint64_t>& keys = known->second;
    // Each slot's key first (a new answer replaces its slot's), then keys replaced or past the ring.
    if (fresh || keys.size() >= 2 * static_cast<std::size_t>(_window)) {
        keys.assign(static_cast<std::size_t>(_window), 0);
        const std::int64_t first = FirstId(account);
        for (const auto& row :
             _state.Select("SELECT id, key FROM kept_answers WHERE id >= ? AND id < ?",
                           {first, first + kSlots})) {
            const std::int64_t slot = std::get<std::int64_t>(row[0]) - first;
            const std::uint64_t hash = KeyHash(std::get<std::string>(row[1]));
            if (slot < _window)
                keys[static_cast<std::size_t>(slot)] = hash;
            else
                keys.push_back(hash);
        }
    }
    return keys;
}

std::optional<KeptAnswers::Answer> KeptAnswers::Find(std::uint32_t account, const std::string& key,
                                                     std::int64_t now) const {
    const auto& known = Known(account);
    if (std::find(known.begin(), known.end(), KeyHash(key)) == known.end())
        return std::nullopt;
    const std::int64_t first = FirstId(account);
    const auto rows = _state.Select(
        "SELECT status, type, body FROM kept_answers WHERE id >= ? AND id < ? AND key = ? AND at "
        ">= ? ORDER BY seq DESC LIMIT 1",
        {first, first + kSlots, key, now - _storeSeconds});
    if (rows.empty())
        return std::nullopt;
    return Answer{static_cast<int>(std::get<std::int64_t>(rows[0][0])),
                  std::get<std::string>(rows[0][1]), std::get<DevBlob>(rows[0][2]).Bytes};
}

void KeptAnswers::Keep(std::uint32_t account, const std::string& key, int status,
                       const std::string& type, const std::string& body, std::int64_t now) {
    const std::int64_t first = FirstId(account);
    auto [next, fresh] = _next.try_emplace(account, 1);
    // Each account's ring sizes and key hashes are looked up once a request; the answer, its key
    // and its type are bound in place (a request's answer is the largest value it writes but its
    // record).
    std::vector<std::int64_t>& sizes = _sizes[account];
    if (fresh) {
        // One read of the account's rows (none for a new player, the common case): the newest
        // number, the ring's sizes, and the slots past the ring of a server that kept more
        // answers a player, which go.
        sizes.assign(static_cast<std::size_t>(_window), 0);
        std::int64_t pastRing = -1;
        for (const auto& row : _state.Select(
                 "SELECT id, seq, length(body) FROM kept_answers WHERE id >= ? AND id < ?",
                 {first, first + kSlots})) {
            const std::int64_t slot = std::get<std::int64_t>(row[0]) - first;
            const std::int64_t bytes = std::get<std::int64_t>(row[2]);
            next->second = std::max(next->second, std::get<std::int64_t>(row[1]) + 1);
            if (slot < _window) {
                sizes[static_cast<std::size_t>(slot)] = bytes;
            } else {
                pastRing = std::max<std::int64_t>(pastRing, 0) + bytes;
            }
        }
        if (pastRing >= 0) {
            _bytes -= pastRing;
            _state.Execute("DELETE FROM kept_answers WHERE id >= ? AND id < ?",
                           {first + _window, first + kSlots});
        }
    }
    const std::int64_t seq = next->second++;
    const auto slot = static_cast<std::size_t>(seq % _window);
    const std::int64_t id = first + static_cast<std::int64_t>(slot);
    const std::uint64_t hash = KeyHash(key);
    // The slot's old answer goes, and a row of the same key, stored again after its time ran out
    // (the minute's sweep has counted that one out by then): looked for only when the key's hash
    // is known, as it is for few new answers.
    std::vector<std::uint64_t>& keys = Known(account);
    if (std::find(keys.begin(), keys.end(), hash) != keys.end())
        _state.Execute("DELETE FROM kept_answers WHERE id >= ? AND id < ? AND key = ? AND id <> ?",
                       {first, first + kSlots, DevTextView{key}, id});
    std::int64_t& size = sizes[slot];
    _bytes += static_cast<std::int64_t>(body.size()) - size;
    size = static_cast<std::int64_t>(body.size());
    _state.Execute(
        "INSERT OR REPLACE INTO kept_answers (id, account, seq, key, status, type, body, at) "
        "VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?)",
        {id, std::int64_t{account}, seq, DevTextView{key}, std::int64_t{status}, DevTextView{type},
         DevBlobView{body}, now});
    if (const std::uint64_t replaced = keys[slot]; replaced != 0)
        keys.push_back(replaced);
    keys[slot] = hash;
    if (now - _trimmedAt >= 60) {
        _trimmedAt = now;
        Drop(_state.Select("SELECT id, length(body) FROM kept_answers WHERE at < ?",
                           {now - _storeSeconds}));
    }
    DropOldest();
}

}  // namespace devserver
