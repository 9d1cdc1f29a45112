/*
 * Holds player summaries by rank. The map keeps plain pointers, while a protobuf arena owns the
 * messages and frees them together.
 */
#include "features/duel/DuelRankTable.h"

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

Data::SimpleUserData& DuelRankTable::operator[](std::uint32_t rank) {
    // A new rank starts as a null pointer in the map and gets its empty summary here.
    Data::SimpleUserData*& held = _byRank[rank];
    if (held == nullptr)
        held = google::protobuf::Arena::CreateMessage<Data::SimpleUserData>(&_arena);
    return *held;
}

bool DuelRankTable::Add(std::uint32_t rank, const Data::SimpleUserData& summary) {
    // The first summary of a rank stays; a duplicate is refused, not merged.
    if (contains(rank))
        return false;
    (*this)[rank].MergeFrom(summary);  // into a new, empty summary
    return true;
}

void DuelRankTable::clear() {
    // The pointers go before the arena frees what they point to. References handed out earlier are
    // invalid afterwards.
    _byRank.clear();
    _arena.Reset();
}

}  // namespace Orvex::Duel
