#include "platform/engine/OperationTable.h"

namespace platform {

const OperationTable::Invoker* OperationTable::Find(std::string_view name) const {
    for (const OperationTable* table = this; table; table = table->base_) {
        // Heterogeneous look-up needs a transparent hash; names are short, a key copy is cheap.
        auto it = table->operations_.find(std::string(name));
        if (it != table->operations_.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

}  // namespace platform
