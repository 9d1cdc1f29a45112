/*
 * Unpacks the struck enemies from a std::any, copying the list out so that it outlives the
 * argument.
 */
#include "battle/skills/support/StruckList.h"

#include "framework/FlintLog.h"

namespace Orvex::Data {

bool StruckList::Read(const std::any& argument, std::uint32_t who, std::vector<Person*>& struck) {
    if (!argument.has_value())
        return false;
    // The pointer form of any_cast yields null for another type instead of throwing.
    if (const auto* list = std::any_cast<std::vector<Person*>>(&argument)) {
        struck = *list;
        return true;
    }
    Flint::FlintLog::LogErrorForamt("skill {0}: the struck list is not a list of actors", who);
    return false;
}

}  // namespace Orvex::Data
