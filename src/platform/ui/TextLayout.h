// How label text is measured, wrapped and printed. Labels call the installed layout (UiLabel::
// SetTextLayout); BasicTextLayout is the toolkit's own, and a richer engine may take its place.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Vector2.h"
#include "platform/ui/PrintedText.h"
#include "platform/ui/TextSettings.h"

namespace platform::ui {

class TextLayout {
public:
    virtual ~TextLayout() = default;

    // Breaks the text into lines that fit the region (line feeds in `processed`); false when it does
    // not fit (then `processed` holds what fits).
    virtual bool WrapText(std::string_view text, const TextSettings& settings,
                          std::string& processed) = 0;
    // Width and height of the laid-out text.
    virtual Vector2 CalculatePrintedSize(std::string_view processed,
                                         const TextSettings& settings) = 0;
    // Glyph quads, caret stops and links of the laid-out text, left-to-right per line, aligned within
    // the settings' rectangle width.
    virtual PrintedText Print(std::string_view processed, const TextSettings& settings) = 0;
    // Print into `out`, all of it replaced: a layout may keep the storage of its lists, so a label
    // printing again reuses its last print's buffers.
    virtual void PrintInto(std::string_view processed, const TextSettings& settings,
                           PrintedText& out) {
        out = Print(processed, settings);
    }
    // The text without its markup.
    virtual std::string StripMarkup(std::string_view text, const TextSettings& settings) = 0;
};

}  // namespace platform::ui
