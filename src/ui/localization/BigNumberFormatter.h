// Writes large numbers with a short suffix: K, M, B, T, then doubled letters (aa ... zz without ww)
// and tripled ones (aaa ... zzz) a thousand apart. Locale-independent (full stop, no grouping);
// from 10^165 on every number takes "zzz".
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/FormatArg.h"

namespace Orvex::UI {

class BigNumberFormatter {
public:
    BigNumberFormatter();

    // The formatter itself when asked for the custom-formatter interface (this type), else none.
    const BigNumberFormatter* GetFormat(const std::type_info& type) const;
    // The format and the provider are ignored; an argument that is not a double throws
    // platform::InvalidCastException.
    std::string Format(std::string_view format, const platform::FormatArg& arg,
                       const void* provider = nullptr) const;
    std::string Format(double x) const;

    // Powers of ten with their suffixes, ascending.
    struct Postfix {
        double Power;
        const char* Suffix;
    };
    static const std::vector<Postfix>& POSTFIXES();

private:
    std::vector<double> m_orderedPostfixKeys;
};

}  // namespace Orvex::UI
