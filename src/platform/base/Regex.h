// A compiled regular expression over UTF-8 texts with Unicode classes (\w, \d, \s and \b know CJK
// and the ideographic space) and \uXXXX escapes, compiled once and shareable between threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RegexMatch.h"

namespace platform {

enum class RegexOptions : uint32_t {
    None = 0,
    IgnoreCase = 1,
    Multiline = 2,   // ^ and $ at line breaks
    Singleline = 4,  // . matches a line break
    IgnorePatternWhitespace = 8,
};

inline RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// A match that gives up at the match limit (see Regex::SetMatchLimit).
class RegexMatchLimitException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bad pattern throws ArgumentException naming the error and its offset. Invalid UTF-8 in a subject
// never matches a character class and never fails the call. Quantifier counts such as {3} count
// code points, not UTF-16 units.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);
    // With a match limit: one match attempt gives up after that many backtracking steps with
    // RegexMatchLimitException, so a pathological subject fails fast instead of stalling the caller.
    Regex(std::string_view pattern, RegexOptions options, uint32_t matchLimit);

    const std::string& Pattern() const;

    bool IsMatch(std::string_view text) const;
    // First match at or after the byte offset `startByte`; unsuccessful when none.
    RegexMatch Match(std::string_view text, size_t startByte = 0) const;
    // Every match from left to right; after an empty match the search goes on one character later.
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // Replacement text with $1, ${name}, $$, $&, $`, $' and $_; a reference to a group that does
    // not exist stays literal, one to a group that did not take part is empty.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text,
                        const std::function<std::string(const RegexMatch&)>& evaluator) const;
    std::vector<std::string> Split(std::string_view text) const;

    // 0: the library's default.
    uint32_t MatchLimit() const { return matchLimit_; }

    // The text with every pattern metacharacter escaped, so it matches itself literally.
    static std::string Escape(std::string_view text);

    struct Code;  // the compiled form, opaque outside Regex.cpp

private:
    std::shared_ptr<const Code> code_;
    uint32_t matchLimit_ = 0;
};

}  // namespace platform
