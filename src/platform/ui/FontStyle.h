// The style a dynamic font renders characters in.
#pragma once

namespace platform::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

}  // namespace platform::ui
