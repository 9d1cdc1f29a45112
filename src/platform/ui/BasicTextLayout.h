// The toolkit's own text layout: greedy line breaking at spaces (dropped at the break) and after wide
// East Asian characters, hard breaks at line feeds, a character wider than the region alone on its
// line, lines cut at the region's height or the line limit, and alignment per line. With encoding on
// it reads colour tags ([RRGGBB], [RRGGBBAA], closed by [-]) and link tags ([url=target] ... [/url]);
// every other bracket is text.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/TextLayout.h"

namespace platform::ui {

class BasicTextLayout : public TextLayout {
public:
    bool WrapText(std::string_view text, const TextSettings& settings,
                  std::string& processed) override;
    Vector2 CalculatePrintedSize(std::string_view processed, const TextSettings& settings) override;
    PrintedText Print(std::string_view processed, const TextSettings& settings) override;
    std::string StripMarkup(std::string_view text, const TextSettings& settings) override;

    enum class TagKind { None, Color, PopColor, Link, EndLink };
    struct Tag {
        TagKind Kind = TagKind::None;
        int Length = 0;         // code points the tag takes
        Color Value;            // colour tags
        std::u32string Target;  // link tags
    };
    // The tag starting at `at`, if any.
    static Tag ParseTag(std::u32string_view text, size_t at);
};

}  // namespace platform::ui
