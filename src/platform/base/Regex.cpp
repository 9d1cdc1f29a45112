// Runs .NET-style regular expressions on PCRE2 over UTF-8 text; the code unit width must be
// defined before pcre2.h is included. The constructor compiles the pattern once into a shared
// Code, and each search then creates its own match data, so matching leaves the compiled pattern
// unchanged. RunMatch performs one search and turns the offsets into groups, and ForEachMatch
// repeats it for Matches, Replace and Split. A bad pattern throws ArgumentException, and exceeding
// the match limit throws RegexMatchLimitException.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/base/Regex.h"

#include <pcre2.h>

#include "platform/base/ArgumentException.h"
#include "platform/base/Utf.h"

namespace platform {

// Owns the compiled pattern and frees it on destruction. It is created in place and held through a
// shared pointer rather than copied.
struct Regex::Code {
    std::string pattern;
    pcre2_code* code = nullptr;
    uint32_t captureCount = 0;
    // Entry 0 stands for the whole match and stays empty, as do the entries of unnamed groups.
    std::vector<std::string> names;  // by group number
    ~Code() { pcre2_code_free(code); }
};

namespace {

// Sized from the pattern, so there is room for the offsets of every group.
struct MatchData {
    pcre2_match_data* data;
    explicit MatchData(const pcre2_code* code)
        : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!data)
            throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
};

// A match context only when a limit is set; PCRE2's own defaults apply otherwise.
struct MatchContext {
    // Stays null when no limit is set; pcre2_match takes null as its defaults, and the free
    // function accepts it too.
    pcre2_match_context* context = nullptr;
    explicit MatchContext(uint32_t limit) {
        if (limit == 0)
            return;
        context = pcre2_match_context_create(nullptr);
        if (!context)
            throw std::bad_alloc();
        pcre2_set_match_limit(context, limit);
    }
    ~MatchContext() { pcre2_match_context_free(context); }
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;
};

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n < 0 ? "error " + std::to_string(code)
                 : std::string(reinterpret_cast<char*>(buffer), n);
}

// Runs one match at `start`; fills `out` and returns true on success.
bool RunMatch(const Regex::Code& c, std::string_view text, size_t start, RegexMatch& out,
              uint32_t limit) {
    // PCRE2 reports a start past the end as an error, which would throw below; here it simply
    // counts as no match.
    if (start > text.size())
        return false;
    MatchData md(c.code);
    MatchContext context(limit);
    // The whole text is passed with a start offset, not a substring, so that lookbehind, ^ and \b
    // still see what comes before `start`.
    int rc = pcre2_match(c.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0,
                         md.data, context.context);
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT) {
        throw RegexMatchLimitException("Regular expression match limit reached: " + c.pattern);
    }
    if (rc < 0)
        throw std::runtime_error("Regular expression match failed: " + ErrorText(rc));
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
    std::vector<RegexGroup> groups(c.captureCount + 1);
    for (uint32_t g = 0; g <= c.captureCount; ++g) {
        PCRE2_SIZE b = ov[2 * g], e = ov[2 * g + 1];
        // rc is one more than the highest group that matched, and lower groups can still be unset.
        // For (a)|(b), the text "a" gives rc = 2, leaving group 2 beyond it, while "b" gives rc =
        // 3 with group 1 unset. Such groups keep their default, unsuccessful entry.
        if (g >= static_cast<uint32_t>(rc) || b == PCRE2_UNSET)
            continue;
        RegexGroup& grp = groups[g];
        grp.Success = true;
        grp.ByteIndex = b;
        grp.ByteLength = e - b;
        grp.Value.assign(text.substr(b, e - b));
        // Byte positions serve slicing of the UTF-8 text, while Index and Length count UTF-16
        // units as .NET strings do. In "éa" the 'a' has ByteIndex 2 and Index 1.
        grp.Index = Utf::Utf16IndexOf(text, b);
        grp.Length = Utf::Utf16Length(text.substr(b, e - b));
    }
    out = RegexMatch(std::move(groups), c.names);
    return true;
}

// Byte offset one code point after `pos`.
size_t NextCharacter(std::string_view text, size_t pos) {
    // At the end of the text the result is one past it, which is what ends the loop in
    // ForEachMatch after an empty final match.
    if (pos >= text.size())
        return pos + 1;
    char32_t cp;
    Utf::DecodeNext(text, pos, cp);
    return pos;
}

// Visits the matches from left to right without overlap. After an empty match the search moves on
// by one whole code point; otherwise it would find the same match forever, and a single byte could
// land inside a character. The pattern a* on "baa" gives an empty match at 0, "aa" at 1 and an
// empty match at 3.
template <class F>
void ForEachMatch(const Regex::Code& c, std::string_view text, uint32_t limit, F&& visit) {
    size_t start = 0;
    while (start <= text.size()) {
        RegexMatch m;
        if (!RunMatch(c, text, start, m, limit))
            break;
        visit(m);
        size_t end = m.ByteIndex() + m.ByteLength();
        start = m.ByteLength() == 0 ? NextCharacter(text, end) : end;
    }
}

// Expands $$, $&, $`, $', $_, $n and ${name} for one match; anything unrecognised is copied as it
// stands. With group 1 holding "ab", "$1-$$" becomes "ab-$".
void AppendSubstitution(std::string& out, std::string_view rep, const RegexMatch& m,
                        std::string_view text, const std::vector<std::string>& names) {
    size_t i = 0;
    while (i < rep.size()) {
        char ch = rep[i];
        if (ch != '$' || i + 1 >= rep.size()) {
            out += ch;
            ++i;
            continue;
        }
        char next = rep[i + 1];
        if (next == '$') {
            out += '$';
            i += 2;
        } else if (next == '&') {
            out += m.Value();
            i += 2;
        } else if (next == '`') {
            out.append(text.substr(0, m.ByteIndex()));
            i += 2;
        } else if (next == '\'') {
            out.append(text.substr(m.ByteIndex() + m.ByteLength()));
            i += 2;
        } else if (next == '_') {
            out.append(text);
            i += 2;
        } else if (next >= '0' && next <= '9') {
            size_t j = i + 1;
            size_t number = 0;
            // Takes as many digits as follow, so "$12" means group 12 and never group 1 followed
            // by a 2. If there is no such group the text "$12" is kept. The bound keeps the number
            // from overflowing, and digits left over are copied as plain text.
            while (j < rep.size() && rep[j] >= '0' && rep[j] <= '9' && number < 100000)
                number = number * 10 + (rep[j++] - '0');
            if (number < m.GroupCount()) {
                out += m.Group(number).Value;
            } else {
                out.append(rep.substr(i, j - i));
            }
            i = j;
        } else if (next == '{') {
            size_t close = rep.find('}', i + 2);
            // Without a closing brace the '$' is literal, and scanning resumes at the '{'.
            if (close == std::string_view::npos) {
                out += ch;
                ++i;
                continue;
            }
            std::string name(rep.substr(i + 2, close - i - 2));
            bool known = false;
            for (const std::string& n : names)
                known = known || n == name;
            bool numeric =
                !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
            // The length test keeps std::stoul within range. Braces also separate a group number
            // from a digit after it: "${1}0" is group 1 followed by a zero.
            if (numeric && name.size() < 7 && std::stoul(name) < m.GroupCount()) {
                out += m.Group(std::stoul(name)).Value;
            } else if (known) {
                out += m.Group(name).Value;
            } else {
                out.append(rep.substr(i, close - i + 1));
            }
            i = close + 1;
        } else {
            out += ch;
            ++i;
        }
    }
}

}  // namespace

Regex::Regex(std::string_view pattern, RegexOptions options) : Regex(pattern, options, 0) {}

Regex::Regex(std::string_view pattern, RegexOptions options, uint32_t matchLimit)
    : matchLimit_(matchLimit) {
    uint32_t flags =
        PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_BSUX | PCRE2_DUPNAMES | PCRE2_MATCH_INVALID_UTF;
    // Quantifiers the compiler would make possessive scan without backtracking, which the limit
    // does not see; kept ordinary, every step of a pathological match counts against the limit.
    if (matchLimit > 0)
        flags |= PCRE2_NO_AUTO_POSSESS;
    uint32_t o = static_cast<uint32_t>(options);
    if (o & static_cast<uint32_t>(RegexOptions::IgnoreCase))
        flags |= PCRE2_CASELESS;
    if (o & static_cast<uint32_t>(RegexOptions::Multiline))
        flags |= PCRE2_MULTILINE;
    if (o & static_cast<uint32_t>(RegexOptions::Singleline))
        flags |= PCRE2_DOTALL;
    if (o & static_cast<uint32_t>(RegexOptions::IgnorePatternWhitespace))
        flags |= PCRE2_EXTENDED;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     flags, &error, &offset, nullptr);
    if (!code) {
        throw ArgumentException("Invalid pattern '" + std::string(pattern) + "' at offset " +
                                std::to_string(offset) + ": " + ErrorText(error) + ".");
    }
    auto c = std::make_shared<Code>();
    c->pattern.assign(pattern);
    // From here the Code object is responsible for freeing the compiled pattern.
    c->code = code;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &c->captureCount);
    c->names.resize(c->captureCount + 1);
    uint32_t nameCount = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    // Each table entry holds the group number in two bytes, high byte first, and then the
    // zero-terminated name. The bytes 0, 3, 'i', 'd', 0 set names[3] to "id".
    for (uint32_t k = 0; k < nameCount; ++k) {
        PCRE2_SPTR entry = table + k * entrySize;
        uint32_t number = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
        if (number < c->names.size())
            c->names[number] = reinterpret_cast<const char*>(entry + 2);
    }
    code_ = std::move(c);
}

const std::string& Regex::Pattern() const {
    return code_->pattern;
}

bool Regex::IsMatch(std::string_view text) const {
    RegexMatch m;
    return RunMatch(*code_, text, 0, m, matchLimit_);
}

// `startByte` is a byte offset, not a UTF-16 index. When nothing matches, the result is a
// default-constructed RegexMatch.
RegexMatch Regex::Match(std::string_view text, size_t startByte) const {
    RegexMatch m;
    RunMatch(*code_, text, startByte, m, matchLimit_);
    return m;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> all;
    ForEachMatch(*code_, text, matchLimit_, [&](const RegexMatch& m) { all.push_back(m); });
    return all;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    // The lambda captures by reference, which works because the other overload finishes all its
    // calls before returning.
    return Replace(text, [&](const RegexMatch& m) {
        std::string out;
        AppendSubstitution(out, replacement, m, text, code_->names);
        return out;
    });
}

// `copied` marks the end of the last match, so each step appends the untouched gap and then the
// replacement. With \d and "#", "a1b2" becomes "a#b#"; text without a match comes back unchanged.
std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& evaluator) const {
    std::string out;
    size_t copied = 0;
    ForEachMatch(*code_, text, matchLimit_, [&](const RegexMatch& m) {
        out.append(text.substr(copied, m.ByteIndex() - copied));
        out += evaluator(m);
        copied = m.ByteIndex() + m.ByteLength();
    });
    out.append(text.substr(copied));
    return out;
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> parts;
    size_t copied = 0;
    // A separator at either end yields an empty part: "a,b," split on a comma gives "a", "b" and
    // "". With the pattern (,) the text "a,b" gives "a", "," and "b".
    ForEachMatch(*code_, text, matchLimit_, [&](const RegexMatch& m) {
        parts.emplace_back(text.substr(copied, m.ByteIndex() - copied));
        // Captured groups are part of the result, as in the original API.
        for (size_t g = 1; g < m.GroupCount(); ++g) {
            if (m.Group(g).Success)
                parts.push_back(m.Group(g).Value);
        }
        copied = m.ByteIndex() + m.ByteLength();
    });
    parts.emplace_back(text.substr(copied));
    return parts;
}

// Makes text match itself inside a pattern: "a.b" becomes "a\.b". Space and '#' are included
// because IgnorePatternWhitespace would otherwise skip them or start a comment. Bytes of
// multi-byte characters take the default case, so UTF-8 sequences stay whole.
std::string Regex::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
            case '\\':
            case '*':
            case '+':
            case '?':
            case '|':
            case '{':
            case '}':
            case '[':
            case ']':
            case '(':
            case ')':
            case '^':
            case '$':
            case '.':
            case '#':
            case ' ':
            case '-':
                out += '\\';
                out += c;
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

}  // namespace platform
