// Characters typed on a keyboard (or a device's text entry) for the selected text input: the engine's
// input reports keys, not text, so the platform glue or the test driver pushes typed UTF-8 here and
// the input camera hands it on in its next update.
#pragma once

#include <string>
#include <vector>

namespace platform::ui {

class UiTextInput {
public:
    static void Push(std::string text);
    // What was typed since the last call, in order.
    static std::vector<std::string> Take();
    static void Clear();
};

}  // namespace platform::ui
