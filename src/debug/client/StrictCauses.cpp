#include "debug/client/StrictCauses.h"

#include <algorithm>
#include <cctype>

namespace Orvex::App {

namespace {

bool Word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A term key: letters and digits in parts joined by single underscores, the first a letter.
bool KeyShape(std::string_view word) {
    if (word.find('_') == std::string_view::npos ||
        std::isalpha(static_cast<unsigned char>(word.front())) == 0 || word.back() == '_')
        return false;
    return word.find("__") == std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string StrictCauses::Untranslated(std::string_view text, const IsTextId& isTextId) {
    // "#" and an id: what a text id shows when the table has no text for it. Ranks and counts
    // ("#1", "#25") are shorter than any id.
    for (std::size_t at = text.find('#'); at != std::string_view::npos;
         at = text.find('#', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && Digit(text[end]))
            ++end;
        if (end - at - 1 >= 4 && (end == text.size() || !Word(text[end])))
            return std::string(text.substr(at, end - at));
    }
    const std::string_view bare = Trim(text);
    if (!bare.empty() && bare.size() <= 9 && std::all_of(bare.begin(), bare.end(), Digit) &&
        isTextId && isTextId(std::stoll(std::string(bare))))
        return std::string(bare);
    // A term key among the words; one inside a path, a file name or a web address ("a/b_c",
    // "b_c.png", "https://a/b?user_id=1") is none.
    for (std::size_t at = 0; at < text.size();) {
        if (!Word(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && Word(text[end]))
            ++end;
        if (text.substr(end, 3) == "://") {
            at = std::min(text.find(' ', end), text.size());
            continue;
        }
        const std::string_view word = text.substr(at, end - at);
        const bool inPath = (at > 0 && (text[at - 1] == '/' || text[at - 1] == '.')) ||
                            (end < text.size() && text[end] == '/') ||
                            (end + 1 < text.size() && text[end] == '.' && Word(text[end + 1]));
        if (!inPath && KeyShape(word))
            return std::string(word);
        at = end;
    }
    return {};
}

void StrictCauses::SetLine(int line) {
    std::lock_guard guard(_lock);
    _line = line;
}

void StrictCauses::Log(std::string_view line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("stand-in") == std::string::npos &&
        lower.find("not installed") == std::string::npos)
        return;
    // Without the log's clock ("[08:00:00]:"), so a line logged twice is one cause.
    if (line.starts_with('[')) {
        if (const auto close = line.find("]:"); close != std::string_view::npos)
            line.remove_prefix(close + 2);
    }
    Add("stand-in logged: " + std::string(line));
}

void StrictCauses::Text(std::string_view where, std::string_view text) {
    const std::string part = Untranslated(text, _isTextId);
    if (!part.empty())
        Add("untranslated " + std::string(where) + " \"" + part + "\"");
}

void StrictCauses::MenuNotShown(std::string_view menu, std::string_view why) {
    Add("menu not visible: " + std::string(menu) + " (" + std::string(why) + ")");
}

void StrictCauses::TabChangedNothing(std::string_view path) {
    Add("tab press changed nothing: " + std::string(path));
}

void StrictCauses::Add(std::string cause) {
    std::lock_guard guard(_lock);
    const bool known = std::any_of(_causes.begin(), _causes.end(),
                                   [&cause](const Cause& c) { return c.Text == cause; });
    if (!known)
        _causes.push_back({std::move(cause), _line});
}

std::vector<std::string> StrictCauses::Lines(bool withLines) const {
    std::lock_guard guard(_lock);
    std::vector<std::string> lines;
    for (const Cause& c : _causes) {
        lines.push_back("strict: " + c.Text +
                        (withLines ? " (line " + std::to_string(c.Line) + ")" : std::string()));
    }
    return lines;
}

bool StrictCauses::Empty() const {
    std::lock_guard guard(_lock);
    return _causes.empty();
}

}  // namespace Orvex::App
