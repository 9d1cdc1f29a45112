/*
 * Finds the text to show for a numeric id or a source term. An id becomes its term key through the
 * table in All, and GetTermTranslation looks the normalised key up in the language sources. A term
 * without a row goes to GetRegexTranslation, which swaps the captured numbers and names for
 * placeholders, then calls GetTermTranslation again for the names and for the term with
 * placeholders. Tables and patterns are built on first use and kept. Under the source language the
 * term is returned unchanged before any lookup.
 */
#include "ui/localization/TranslationManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <vector>

#include "platform/base/FormatArg.h"
#include "platform/base/Regex.h"
#include "platform/base/Utf.h"
#include "platform/engine/EngineLog.h"
#include "platform/i18n/Localization.h"

namespace Orvex::UI {

namespace {

// Templates in the order they are tried: longer texts before the shorter ones they contain.
constexpr std::string_view RegexSources[] = {
    "使用后英雄概率习得或升级【(\\w+)】天赋",
    "使用后英雄习得或\\w+概率升级【(\\w+)】天赋，失败则获得(\\d+)经验",
    "本日累计充值(\\d+)元",
    "每日累计充值(\\d+)元",
    "累计充值(\\d+)元",
    "累计消费(\\d+)钻石",
    "单笔充值(\\d+)元",
    "前往地下城第\\[[a-zA-Z0-9]{6,8}\\](\\d+)\\[-\\]层",
    "击败地下城第\\[[a-zA-Z0-9]{6,8}\\](\\d+)\\[-\\]层统领",
    "累计上线(\\d+)天",
    "战胜(\\d+)层的楼层主",
    "角色等级达到(\\d+)级",
    "进入决斗排行前(\\d+)名",
    "前(\\d+)名",
    "瑟西最喜爱的营养品，可以提供(\\d+)点经验值",
    "佩戴后\\w+\\+(\\d+)；\\w+\\+(\\d+.?\\d+%)",
    "佩戴后\\w+\\+(\\d+)。?",
    "自由副本(\\d+)",
    "剧情副本(\\d+)",
    "(\\w+)  等级(\\d+)",
};

struct Template {
    platform::Regex regex;
    std::vector<std::string> literals;  // a term without one of them cannot match
};

const std::vector<Template>& Templates() {
    // Built once in the order of RegexSources, so one index fits both lists; GetRegexTranslation
    // relies on that.
    static const std::vector<Template> templates = [] {
        std::vector<Template> list;
        list.reserve(std::size(RegexSources));
        for (std::string_view source : RegexSources) {
            list.push_back({platform::Regex(source, platform::RegexOptions::None,
                                            TranslationManager::RegexMatchLimit),
                            TranslationManager::RequiredLiterals(source)});
        }
        return list;
    }();
    return templates;
}

// The text to remove must not be empty, or the scan would never move on.
void RemoveAll(std::string& text, std::string_view what) {
    if (text.find(what) == std::string::npos)
        return;  // most keys hold none of what is removed
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty search text would be found at the same place again and again, and the loop would
    // not end.
    if (what.empty())
        return;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

// Takes a decoded code point, not a byte, so U+3000, the wide space of Chinese text, counts too.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Steps by whole UTF-8 characters, so neither cut falls inside one. White space within the text
// stays; a text of nothing else moves begin to the end and gives an empty string.
std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    for (size_t pos = 0; pos < text.size();) {
        size_t at = pos;
        char32_t c;
        platform::Utf::DecodeNext(text, pos, c);
        if (!IsWhiteSpace(c)) {
            begin = at;
            break;
        }
        begin = pos;
    }
    // Walk again from the first kept character to find the end of the last one.
    for (size_t pos = begin; pos < text.size();) {
        char32_t c;
        platform::Utf::DecodeNext(text, pos, c);
        if (!IsWhiteSpace(c))
            end = pos;
    }
    if (begin >= text.size())
        return {};
    return std::string(text.substr(begin, end - begin));
}

// Integer arguments of a template keep their digits; names are translated on their own.
bool ParsesAsInt32(std::string_view text) {
    // The whole text must be a number that fits: 12 passes, while 12a stops early and 2147483648
    // overflows, so both are treated as names.
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars accepts a minus sign but no plus.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return false;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

const platform::OrderedMap<std::int32_t, std::string>& TranslationManager::All() {
    static const platform::OrderedMap<std::int32_t, std::string> all = [] {
        struct Row {
            std::int32_t Id;
            const char* Key;
        };
        // Each entry of the included table must initialise a Row: the id, then its key.
        static constexpr Row rows[] = {
#include "ui/localization/TextIdTable.inc"
        };
        platform::OrderedMap<std::int32_t, std::string> map;
        map.reserve(std::size(rows));
        for (const Row& row : rows)
            map.emplace(row.Id, row.Key);
        return map;
    }();
    return all;
}

std::string TranslationManager::GetTransKeyById(std::int32_t id) {
    const auto& all = All();
    if (auto it = all.find(id); it != all.end())
        return it->second;
    platform::EngineLog::Error("GetTransKeyById Err,ID not exist!" + std::to_string(id));
    // GetTransResultById looks these digits up like a term, so an unknown id shows as its number
    // unless a source translates it.
    return std::to_string(id);
}

std::string TranslationManager::GetTransResultById(std::int32_t id) {
    return GetTermTranslation(GetTransKeyById(id));
}

std::string TranslationManager::NormaliseKey(std::string_view term) {
    std::string key(term);
    // Both spellings of a break go, the control character and the backslash followed by a letter.
    // Spaces go everywhere, not just at the ends; other white space, such as a tab, goes only at
    // the ends, through Trim.
    RemoveAll(key, "\\n");
    RemoveAll(key, "\n");
    RemoveAll(key, " ");
    RemoveAll(key, "\\r");
    RemoveAll(key, "\r");
    return Trim(key);
}

std::string TranslationManager::GetTermTranslation(std::string_view term) {
    if (platform::Localization::CurrentLanguage() == SourceLanguage)
        return std::string(term);
    if (auto found = platform::Localization::TryGetTermTranslation(NormaliseKey(term)))
        return *found;
    // The raw term is passed, not the key: one template holds two spaces, which NormaliseKey would
    // have removed.
    std::string result = GetRegexTranslation(term);
    if (!result.empty() && result.front() == '"') {
        // Keeps what lies between the first and the last quote, dropping anything after the last.
        // For a lone leading quote last is 0, and the text stays whole.
        const size_t last = result.rfind('"');
        if (last > 0)
            return result.substr(1, last - 1);
    }
    return result;
}

std::optional<std::string> TranslationManager::GetCaptionTranslation(std::string_view caption) {
    if (platform::Localization::CurrentLanguage() == SourceLanguage)
        return std::nullopt;
    // An empty caption also ends here, since all_of is true when there is nothing to test.
    if (std::all_of(caption.begin(), caption.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    // Only the direct row counts; unlike GetTermTranslation, the templates are not tried.
    std::optional<std::string> found =
        platform::Localization::TryGetTermTranslation(NormaliseKey(caption));
    if (!found || found->empty() || *found == caption)
        return std::nullopt;
    return found;
}

// One pass over the pattern gathers plain text outside groups and classes into a run, and whatever
// is not plain text ends the run. For 累计充值(\d+)元 the result is 累计充值 and 元. Requiring too little
// only costs a wasted match, but requiring text that a match may lack would hide a translation.
std::vector<std::string> TranslationManager::RequiredLiterals(std::string_view pattern) {
    // Alternatives and inline options would need a real parse: nothing is required then.
    if (pattern.find('|') != std::string_view::npos || pattern.find("(?") != std::string_view::npos)
        return {};
    std::vector<std::string> runs;
    std::string run;
    std::size_t last = 0;  // where the run's last character starts
    const auto flush = [&] {
        if (!run.empty())
            runs.push_back(std::move(run));
        run.clear();
    };
    int depth = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            const char escaped = pattern[i + 1];
            // An escaped sign such as \[ stands for itself and joins the run; an escaped letter or
            // digit such as \w does not, and ends it.
            const bool literal = static_cast<unsigned char>(escaped) < 0x80 &&
                                 std::isalnum(static_cast<unsigned char>(escaped)) == 0;
            if (depth == 0 && !inClass && literal) {
                last = run.size();
                run += escaped;
            } else if (depth == 0 && !inClass) {
                flush();  // a class such as \d or an assertion
            }
            // Skipping both characters keeps an escaped bracket from opening or closing a class or
            // group.
            i += 2;
            continue;
        }
        if (inClass) {
            inClass = c != ']';
            ++i;
            continue;
        }
        switch (c) {
            case '[':
                inClass = true;
                [[fallthrough]];
            case '.':
            case '^':
            case '$':
                if (depth == 0)
                    flush();
                ++i;
                continue;
            case '(':
                // Only the outermost bracket ends a run; nested ones just raise the depth, and
                // nothing is gathered until it is back at 0.
                if (depth++ == 0)
                    flush();
                ++i;
                continue;
            case ')':
                depth = std::max(0, depth - 1);
                ++i;
                continue;
            case '?':
            case '*':
            case '+':
            case '{':
                // The quantified character may be absent or repeated: the run ends before it.
                if (depth == 0 && !run.empty()) {
                    // With 。? at the end of a pattern, the run is cut back to last, which drops
                    // all three bytes of the full stop and leaves nothing to require.
                    run.resize(last);
                    flush();
                }
                ++i;
                // Moves just past the closing brace, so the counts in {6,8} are not taken for
                // text.
                if (c == '{')
                    while (i < pattern.size() && pattern[i - 1] != '}')
                        ++i;
                continue;
            default:
                break;
        }
        // One whole character, however many bytes it takes.
        std::size_t end = i + 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character; taking them together lets a
        // quantifier remove it whole.
        while (end < pattern.size() && (static_cast<unsigned char>(pattern[end]) & 0xC0) == 0x80)
            ++end;
        if (depth == 0) {
            last = run.size();
            run.append(pattern.substr(i, end - i));
        }
        i = end;
    }
    flush();
    return runs;
}

std::string TranslationManager::GetRegexTranslation(std::string_view term) {
    if (term.size() > RegexSubjectLimit)
        return std::string(term);
    try {
        const auto& templates = Templates();
        for (size_t p = 0; p < templates.size(); ++p) {
            // Most terms hold none of the templates' fixed text: a search for it is far cheaper
            // than running the pattern.
            const auto& literals = templates[p].literals;
            // all_of is true for an empty list, so a pattern without known literals is still run.
            if (!std::all_of(literals.begin(), literals.end(), [&](const std::string& literal) {
                    return term.find(literal) != std::string_view::npos;
                }))
                continue;
            platform::RegexMatch match = templates[p].regex.Match(term);
            if (!match.Success())
                continue;
            std::string templ(term);
            std::vector<std::string> args;
            // Group 0 is the whole match, so group 1 becomes {0}: 累计充值100元 turns into 累计充值{0}元,
            // and args holds 100.
            for (size_t k = 1; k < match.GroupCount(); ++k) {
                const std::string& value = match.Group(k).Value;
                args.push_back(value);
                ReplaceAll(templ, value, "{" + std::to_string(k - 1) + "}");
            }
            // Only templates that capture a word have names to translate. The brackets are part of
            // the search, so a bare \w+ outside a group does not count.
            if (RegexSources[p].find("(\\w+)") != std::string_view::npos) {
                for (std::string& arg : args) {
                    if (!ParsesAsInt32(arg))
                        arg = GetTermTranslation(arg);
                }
            }
            std::vector<platform::FormatArg> boxed(args.begin(), args.end());
            // The term with placeholders is looked up as a term of its own. If nothing translates
            // it, it comes back as it is and the arguments fill it again, so 累计充值100元 is shown
            // unchanged.
            return platform::StringFormat::SafeFormatList(GetTermTranslation(templ), boxed);
        }
    } catch (const platform::RegexMatchLimitException& e) {
        // Reaching the limit ends the whole search: later templates are not tried, and the term is
        // returned as it came.
        platform::EngineLog::Error(std::string("GetRegexTranslation gave up: ") + e.what());
    }
    return std::string(term);
}

}  // namespace Orvex::UI
