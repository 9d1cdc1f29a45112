// DuelRankTable: the duel ranking's summaries loaded so far, by rank. The list looks a rank up for
// every row it fills, so ranks are hashed, not ordered; the summaries live in an arena that clear()
// frees at once, as a whole ranking is dropped at every reload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <google/protobuf/arena.h>

namespace Orvex::Data {
class SimpleUserData;
}

namespace Orvex::Duel {

class DuelRankTable {
public:
    DuelRankTable() = default;
    DuelRankTable(const DuelRankTable&) = delete;
    DuelRankTable& operator=(const DuelRankTable&) = delete;

    std::size_t size() const { return _byRank.size(); }
    bool empty() const { return _byRank.empty(); }
    // None for a rank not held.
    const Data::SimpleUserData* Find(std::uint32_t rank) const {
        const auto it = _byRank.find(rank);
        return it != _byRank.end() ? it->second : nullptr;
    }
    bool contains(std::uint32_t rank) const { return Find(rank) != nullptr; }
    std::size_t count(std::uint32_t rank) const { return contains(rank) ? 1 : 0; }
    // Throws std::out_of_range for a rank not held.
    const Data::SimpleUserData& at(std::uint32_t rank) const;
    // The held summary, an empty one added when there is none.
    Data::SimpleUserData& operator[](std::uint32_t rank);
    // Adds a copy of `summary`; false, and nothing changed, for a rank already held.
    bool Add(std::uint32_t rank, const Data::SimpleUserData& summary);
    void clear();

private:
    google::protobuf::Arena _arena;
    std::unordered_map<std::uint32_t, Data::SimpleUserData*> _byRank;  // owned by the arena
};

}  // namespace Orvex::Duel
