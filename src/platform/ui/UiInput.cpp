/*
 * Keeps two process-wide queues, pointers in one, keys and typed text in the other, so order holds
 * within a queue but not between them.
 */
#include "platform/ui/UiInput.h"

#include <utility>

namespace platform::ui {

namespace {
std::vector<PointerEvent>& Pointers() {
    static std::vector<PointerEvent> events;
    return events;
}
std::vector<KeyEvent>& Keys() {
    static std::vector<KeyEvent> events;
    return events;
}
}  // namespace

void UiInput::PushPointer(const PointerEvent& event) { Pointers().push_back(event); }

void UiInput::PushKey(UiKey key) { Keys().push_back({key, {}}); }

void UiInput::PushText(std::string text) { Keys().push_back({UiKey::None, std::move(text)}); }

// Leaves an empty queue behind, so events pushed while the caller handles these wait for the next
// take.
std::vector<PointerEvent> UiInput::TakePointers() { return std::exchange(Pointers(), {}); }

std::vector<KeyEvent> UiInput::TakeKeys() { return std::exchange(Keys(), {}); }

void UiInput::Clear() {
    Pointers().clear();
    Keys().clear();
}

}  // namespace platform::ui
