// The device's user-interface language.
#pragma once

namespace platform {

enum class SystemLanguage {
    Unknown,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Portuguese,
    Russian,
    Thai,
    Vietnamese,
    Indonesian,
};

}  // namespace platform
