// Where a line of East Asian text may break: beside a wide character, but never inside a number
// (its digits, decimal point, sign and the letters or % glued to it), before closing punctuation or
// after opening punctuation. Spaces break as in Latin text; two narrow characters never break here
// (a Latin word wraps at its spaces).
#pragma once

namespace platform::ui {

struct LineBreak {
    // True when a line may end between `before` and `after` (both printed characters).
    static bool Between(char32_t before, char32_t after);
    static bool ClosesLine(char32_t c);  // no break before it: 。，、）」% and the like
    static bool OpensLine(char32_t c);   // no break after it: （「《¥ and the like
};

}  // namespace platform::ui
