/*
 * Passes the item to the inherited slot's Put with the text for a repeated assignment.
 */
#include "platform/rx/SingleAssignmentDisposable.h"

namespace platform::rx {

void SingleAssignmentDisposable::SetDisposable(const Disposable& item) {
    Put(item, "SingleAssignmentDisposable: already assigned");
}

}  // namespace platform::rx
