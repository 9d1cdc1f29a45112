/*
 * Finds a difficulty row's key by searching the table's entries, since the row does not carry it.
 */
#include "data/modes/PVPDifficultyConfigTable.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

std::uint32_t PVPDifficultyConfigTable::GetDifficultyID(const OnePVPDifficulty& row) const {
    return KeyOfRow(Contents(), row, "OnePVPDifficulty");
}

}  // namespace Orvex::Config
