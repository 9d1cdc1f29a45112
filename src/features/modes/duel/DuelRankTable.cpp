/*
 * Stores summaries by rank as plain pointers, either to copies in the arena or into kept blocks,
 * so a pointer from the table is valid only until clear().
 */
#include "features/modes/duel/DuelRankTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"

namespace Orvex::Duel {

const Data::SimpleUserData& DuelRankTable::at(std::uint32_t rank) const {
    const Data::SimpleUserData* held = Find(rank);
    if (held == nullptr)
        throw std::out_of_range("duel ranking: rank " + std::to_string(rank) + " not held");
    return *held;
}

const Data::SimpleUserData*& DuelRankTable::Slot(std::uint32_t rank) {
    if (rank >= kDenseRanks)
        return _sparse[rank];
    // Doubling keeps growth rare: with 21 places, rank 21 asks for max(22, 42) = 42. The cap still
    // leaves room, as the rank is below kDenseRanks here.
    if (rank >= _dense.size())
        _dense.resize(
            std::min<std::size_t>(kDenseRanks, std::max<std::size_t>(rank + 1, _dense.size() * 2)),
            nullptr);
    return _dense[rank];
}

bool DuelRankTable::Add(std::uint32_t rank, const Data::SimpleUserData& summary) {
    // Slot may leave a null place behind, which Find reports as not held; _count therefore counts
    // filled places only. The reference must be used before the next Slot call, which can move the
    // vector.
    const Data::SimpleUserData*& slot = Slot(rank);
    if (slot != nullptr)
        return false;
    auto* copy = google::protobuf::Arena::CreateMessage<Data::SimpleUserData>(&_arena);
    copy->MergeFrom(summary);  // into a new, empty summary
    slot = copy;
    ++_count;
    return true;
}

bool DuelRankTable::Share(std::uint32_t rank, const Data::SimpleUserData& summary) {
    const Data::SimpleUserData*& slot = Slot(rank);
    if (slot != nullptr)
        return false;
    slot = &summary;
    ++_count;
    return true;
}

void DuelRankTable::clear() {
    _dense.clear();
    _sparse.clear();
    _count = 0;
    _owners.clear();
    _arena.Reset();
}

}  // namespace Orvex::Duel
