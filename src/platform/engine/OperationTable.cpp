#include "platform/engine/OperationTable.h"

namespace platform {

const OperationTable::Invoker* OperationTable::Find(std::string_view name) const {
    auto it = operations_.find(name);
    return it != operations_.end() ? &it->second : nullptr;
}

}  // namespace platform
