// A seam for the crash-safety tests of the storage package: a function run inside every write
// transaction just before it commits (a test exits the process there, or throws to abort the save).
// Not for use outside tests.
#pragma once

#include <functional>

namespace platform {

class StorageTestHooks {
public:
    static void SetBeforeCommit(std::function<void()> hook);  // empty to remove
    static void RunBeforeCommit();
};

}  // namespace platform
