/*
 * Keeps one shared set of equipment screen seams and logs the name of a seam that is skipped.
 */
#include "features/equipment/EquipScreenSeams.h"

#include <string>

#include "framework/FlintLog.h"

namespace Orvex::Equipment {

EquipScreenSeams& EquipScreenSeams::Current() {
    static EquipScreenSeams seams;
    return seams;
}

void EquipScreenSeams::Reset() {
    // Assigned in place, so references obtained from Current() stay valid.
    Current() = EquipScreenSeams{};
}

void EquipScreenSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log("equipment screen seam not installed: " + std::string(name),
                         Flint::FlintLogType::UI);
}

}  // namespace Orvex::Equipment
