// The game's text engine behind every toolkit label: each call writes all engine settings from the
// label's TextSettings (so nothing one label set reaches the next), runs NewUIText, maps its results
// into the toolkit's forms and sets the fonts back to none.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/TextLayout.h"

namespace Orvex::UI {

class NewUITextLayout : public platform::ui::TextLayout {
public:
    // With `ellipsis`, text cut at the last line that fits ends with "...".
    explicit NewUITextLayout(bool ellipsis = true) : ellipsis_(ellipsis) {}

    bool WrapText(std::string_view text, const platform::ui::TextSettings& settings,
                  std::string& processed) override;
    platform::Vector2 CalculatePrintedSize(std::string_view processed,
                                           const platform::ui::TextSettings& settings) override;
    platform::ui::PrintedText Print(std::string_view processed,
                                    const platform::ui::TextSettings& settings) override;
    void PrintInto(std::string_view processed, const platform::ui::TextSettings& settings,
                   platform::ui::PrintedText& out) override;
    std::string StripMarkup(std::string_view text,
                            const platform::ui::TextSettings& settings) override;

    // Writes every engine setting from the label's settings and computes the derived values.
    static void Apply(const platform::ui::TextSettings& settings);
    // Sets both fonts of the engine back to none.
    static void Release();

private:
    bool ellipsis_;
};

}  // namespace Orvex::UI
