// DuelRankTable: the duel ranking's summaries loaded so far, by rank. The list looks a rank up for
// every row it fills: ranks up to kDenseRanks index a vector, rarer ones beyond it a hash. A block reply is held as it came and its
// summaries are looked up in place (a block of twenty arrives for every twentieth row scrolled, and
// copying each summary was most of the scrolling's own cost); single summaries are copied into an
// arena. clear() drops both at once, as a whole ranking is dropped at every reload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // Ranks below this sit in the vector (a pointer each, grown as far as the highest held).
    static constexpr std::uint32_t kDenseRanks = 1u << 16;

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    // None for a rank not held.
    const Data::SimpleUserData* Find(std::uint32_t rank) const {
        if (rank < _dense.size())
            return _dense[rank];
        if (rank < kDenseRanks)
            return nullptr;
        const auto it = _sparse.find(rank);
        return it != _sparse.end() ? it->second : nullptr;
    }
    bool contains(std::uint32_t rank) const { return Find(rank) != nullptr; }
    std::size_t count(std::uint32_t rank) const { return contains(rank) ? 1 : 0; }
    // Throws std::out_of_range for a rank not held.
    const Data::SimpleUserData& at(std::uint32_t rank) const;
    // Adds a copy of `summary`; false, and nothing changed, for a rank already held.
    bool Add(std::uint32_t rank, const Data::SimpleUserData& summary);
    // Adds `summary` itself, which lives in something given to Keep; false, and nothing changed,
    // for a rank already held.
    bool Share(std::uint32_t rank, const Data::SimpleUserData& summary);
    // Keeps `owner` (what shared summaries live in) until clear().
    void Keep(std::shared_ptr<const void> owner) { _owners.push_back(std::move(owner)); }
    void clear();

private:
    // The place of `rank`, made empty when missing.
    const Data::SimpleUserData*& Slot(std::uint32_t rank);

    google::protobuf::Arena _arena;                    // the copied summaries
    std::vector<std::shared_ptr<const void>> _owners;  // the blocks of the shared ones
    std::vector<const Data::SimpleUserData*> _dense;   // by rank, null where not held
    std::unordered_map<std::uint32_t, const Data::SimpleUserData*> _sparse;
    std::size_t _count = 0;
};

}  // namespace Orvex::Duel
