#include "platform/rx/ObservableStateMachineTrigger.h"

namespace platform::rx {

// The streams complete with the animator that owns the trigger.
ObservableStateMachineTrigger::~ObservableStateMachineTrigger() {
    enter_.OnCompleted();
    update_.OnCompleted();
    exit_.OnCompleted();
}

}  // namespace platform::rx
