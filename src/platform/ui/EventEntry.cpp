/*
 * Calls whatever an entry holds and reports whether anything ran: the value callback is tried
 * first, then the plain one, then the named operation in the target's table, with the target
 * fetched anew through its weak reference at each run.
 */
#include "platform/ui/EventEntry.h"

#include "platform/engine/OperationTable.h"

namespace platform::ui {

EventEntry::EventEntry(Callback callback) : callback_(std::move(callback)) {}

EventEntry::EventEntry(ValueCallback callback) : valueCallback_(std::move(callback)) {}

EventEntry::EventEntry(Component* target, std::string operation, std::any parameter)
    : target_(target), operation_(std::move(operation)), parameter_(std::move(parameter)) {}

EventEntry::~EventEntry() = default;

bool EventEntry::IsValid() const {
    if (IsRaw()) {
        return true;
    }
    return target_.Get() != nullptr && !operation_.empty();
}

bool EventEntry::Execute(const std::any& value) {
    if (valueCallback_) {
        valueCallback_(value);
        return true;
    }
    if (callback_) {
        callback_();
        return true;
    }
    Component* target = target_.Get();
    if (!target || operation_.empty()) {
        return false;
    }
    // A target without a table counts as one that lacks the operation.
    const OperationTable* table = target->Operations();
    const OperationTable::Invoker* invoker = table ? table->Find(operation_) : nullptr;
    if (!invoker) {
        return false;
    }
    (*invoker)(*target, value.has_value() ? value : parameter_);
    return true;
}

// The copy constructor is protected, so make_shared could not reach it.
std::shared_ptr<EventEntry> EventEntry::Clone() const {
    return std::shared_ptr<EventEntry>(new EventEntry(*this));
}

}  // namespace platform::ui
