/*
 * Turns a double into short text. The constructor copies the powers of a shared suffix table into
 * a sorted key list; Format(double) picks the largest key not above the number, divides by it and
 * finds the suffix by that same key. The overload for boxed arguments checks the type and hands
 * the value on. Numbers below 1000, negative ones included, skip the table.
 */
#include "ui/localization/BigNumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/InvalidCastException.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/NumberParse.h"

namespace Orvex::UI {

const std::vector<BigNumberFormatter::Postfix>& BigNumberFormatter::POSTFIXES() {
    static const std::vector<Postfix> postfixes = [] {
        // Static because each Postfix keeps only a pointer into these strings; a local vector
        // would leave the suffixes dangling once the lambda returns.
        static std::vector<std::string> names{"K", "M", "B", "T"};
        for (char c = 'a'; c <= 'z'; ++c) {
            if (c != 'w')
                names.push_back(std::string(2, c));
        }
        for (char c = 'a'; c <= 'z'; ++c)
            names.push_back(std::string(3, c));
        std::vector<Postfix> list;
        for (size_t k = 0; k < names.size(); ++k) {
            list.push_back({std::pow(10.0, 3.0 * static_cast<double>(k + 1)), names[k].c_str()});
        }
        return list;
    }();
    return postfixes;
}

BigNumberFormatter::BigNumberFormatter() {
    for (const Postfix& p : POSTFIXES())
        m_orderedPostfixKeys.push_back(p.Power);
    std::sort(m_orderedPostfixKeys.begin(), m_orderedPostfixKeys.end());
}

const BigNumberFormatter* BigNumberFormatter::GetFormat(const std::type_info& type) const {
    return type == typeid(BigNumberFormatter) ? this : nullptr;
}

std::string BigNumberFormatter::Format(std::string_view, const platform::FormatArg& arg,
                                       const void*) const {
    if (arg.GetType() != platform::FormatArg::Type::Double) {
        throw platform::InvalidCastException("Specified cast is not valid.");
    }
    double x = 0.0;
    platform::NumberParse::TryParse(arg.ToString("R"), x);
    return Format(x);
}

std::string BigNumberFormatter::Format(double x) const {
    if (x < 1000.0)
        return platform::NumberFormat::Format(x, "0");
    size_t k = 0;
    while (k + 1 < m_orderedPostfixKeys.size() && x >= m_orderedPostfixKeys[k + 1])
        ++k;
    const double key = m_orderedPostfixKeys[k];
    std::string text = platform::NumberFormat::Format(x / key, "###.00");
    const size_t p = text.find('.');
    // At most three digits are kept: 1234567 gives "1.23" with M, 12345 gives "12.3" with K, and
    // 123456 gives "123.46", cut to "123" with K.
    if (p == 1 || p == 2) {
        text.resize(std::min<size_t>(text.size(), 4));
    } else if (p == 3) {
        text.resize(3);
    }
    const auto& postfixes = POSTFIXES();
    // The exact comparison holds because the keys are copies of these same doubles.
    const auto it = std::find_if(postfixes.begin(), postfixes.end(),
                                 [&](const Postfix& q) { return q.Power == key; });
    return text + it->Suffix;
}

}  // namespace Orvex::UI
