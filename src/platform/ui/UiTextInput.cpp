/*
 * Holds typed text in one queue shared by the whole program: Push appends non-empty strings, and
 * Take hands over the queue and leaves it empty.
 */
#include "platform/ui/UiTextInput.h"

#include <utility>

namespace platform::ui {

namespace {
std::vector<std::string>& Typed() {
    static std::vector<std::string> typed;
    return typed;
}
}  // namespace

void UiTextInput::Push(std::string text) {
    if (!text.empty())
        Typed().push_back(std::move(text));
}

std::vector<std::string> UiTextInput::Take() {
    return std::exchange(Typed(), {});
}

void UiTextInput::Clear() {
    Typed().clear();
}

}  // namespace platform::ui
