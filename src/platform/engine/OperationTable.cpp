#include "platform/engine/OperationTable.h"

namespace platform {

const OperationTable::Invoker* OperationTable::Find(std::string_view name) const {
    // Heterogeneous look-up needs a transparent hash: the key is copied into one buffer kept for
    // the thread, so a message to every component of an object allocates nothing.
    thread_local std::string key;
    key.assign(name);
    for (const OperationTable* table = this; table; table = table->base_) {
        auto it = table->operations_.find(key);
        if (it != table->operations_.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

}  // namespace platform
