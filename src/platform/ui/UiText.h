// The engine's own UI text element and its content-size fitter, beside the widget toolkit: state
// only (the text, and how the element sizes itself), for the few components that reach them.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace platform::ui {

class UiText : public Component {
public:
    UiText() = default;
    UiText(const UiText&) = default;
    PLATFORM_CLONABLE(UiText)

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    PLATFORM_CLONABLE(ContentSizeFitter)

    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
    void SetVerticalFit(FitMode mode) { vertical_ = mode; }

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace platform::ui
