// The clipboard here: one text in memory.
#pragma once

#include "platform/sdk/IClipboard.h"

namespace platform::sdk {

class LocalClipboard final : public IClipboard {
public:
    void SetText(std::string text) override { text_ = std::move(text); }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

}  // namespace platform::sdk
