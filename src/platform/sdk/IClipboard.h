// The device's clipboard of text.
#pragma once

#include <string>

namespace platform::sdk {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(std::string text) = 0;
    virtual std::string GetText() const = 0;
};

}  // namespace platform::sdk
