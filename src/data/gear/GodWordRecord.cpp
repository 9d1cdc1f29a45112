/*
 * Gives the six separate flag fields of a record access by index. Reading goes through
 * GetInsertState and writing through SetInserted, so both must keep the same mapping: index 2 is
 * inserted3.
 */
#include "data/gear/GodWordRecord.h"

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

std::array<bool, 6> GodWordRecord::GetInsertState(const GodWordProto& r) {
    return {r.inserted1(), r.inserted2(), r.inserted3(),
            r.inserted4(), r.inserted5(), r.inserted6()};
}

bool GodWordRecord::IsInserted(const GodWordProto& record, std::int32_t index) {
    // The range check precedes the cast, since a negative index would become a huge array
    // position.
    if (index < 0 || index >= 6)
        return false;
    return GetInsertState(record)[static_cast<std::size_t>(index)];
}

void GodWordRecord::SetInserted(GodWordProto& r, std::int32_t index, bool inserted) {
    switch (index) {
        case 0:
            r.set_inserted1(inserted);
            break;
        case 1:
            r.set_inserted2(inserted);
            break;
        case 2:
            r.set_inserted3(inserted);
            break;
        case 3:
            r.set_inserted4(inserted);
            break;
        case 4:
            r.set_inserted5(inserted);
            break;
        case 5:
            r.set_inserted6(inserted);
            break;
        // An index out of range is ignored without an error, matching the false that IsInserted
        // returns.
        default:
            break;
    }
}

void GodWordRecord::Reset(GodWordProto& record) {
    for (std::int32_t index = 0; index < 6; ++index)
        SetInserted(record, index, false);
}

}  // namespace Orvex::Data
