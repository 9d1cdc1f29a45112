/*
 * Looks an operation up by its precomputed hash; the pointer returned points into the table.
 */
#include "platform/engine/OperationTable.h"

namespace platform {

const OperationTable::Invoker* OperationTable::Find(const OperationName& name) const {
    auto it = operations_.find(name);
    return it != operations_.end() ? &it->second : nullptr;
}

}  // namespace platform
