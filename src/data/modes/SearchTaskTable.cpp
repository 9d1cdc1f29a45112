/*
 * Answers a task's id from the key that its row has in this table's contents.
 */
#include "data/modes/SearchTaskTable.h"

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

std::uint32_t SearchTaskTable::Id(const OneSearchTask& task) const {
    return KeyOfRow(Contents(), task, "OneSearchTask");
}

}  // namespace Orvex::Config
