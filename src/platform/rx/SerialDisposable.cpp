/*
 * Forwards the new item to Put with a null second argument.
 */
#include "platform/rx/SerialDisposable.h"

namespace platform::rx {

void SerialDisposable::SetDisposable(const Disposable& item) {
    Put(item, nullptr);
}

}  // namespace platform::rx
