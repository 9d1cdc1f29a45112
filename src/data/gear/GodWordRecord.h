// The hand-written rules of a god-word record (GodWordProto): its six insert flags by slot index
// (0 to 5; any other index reads false and writes nothing) and clearing them together.
#pragma once

#include <array>
#include <cstdint>

namespace Orvex::Data {

class GodWordProto;

class GodWordRecord {
public:
    // A new array of Inserted1 to Inserted6.
    static std::array<bool, 6> GetInsertState(const GodWordProto& record);
    static bool IsInserted(const GodWordProto& record, std::int32_t index);
    static void SetInserted(GodWordProto& record, std::int32_t index, bool inserted);
    // Clears the six flags; Id, Eid and Level stay.
    static void Reset(GodWordProto& record);
};

}  // namespace Orvex::Data
