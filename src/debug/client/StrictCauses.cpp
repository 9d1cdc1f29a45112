/*
 * Gathers what a strict run objects to in the game's log and on its screens, each objection worded
 * as one line of text. Log and Text judge what they are given with the search helpers, while most
 * other reporting methods only word a finding that the caller has already made. All of them end in
 * Add or AddCounted, which keep one entry per wording together with the number last given to
 * SetLine. Lines then prints these entries, followed by the expected refusals that no logged error
 * has used up. The lock guards this shared state and is released before Add or AddCounted is
 * called, because they take it themselves.
 */
#include "debug/client/StrictCauses.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Orvex::App {

namespace {

// In the C locale the bytes of a Chinese character are not word characters, so Chinese text
// separates words just as blanks do.
bool Word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A term key: letters and digits in parts joined by single underscores, the first a letter.
bool KeyShape(std::string_view word) {
    // The search for an underscore comes first, so front() and back() are not reached for an empty
    // word. "item_name_2" has the shape; "Title", "2_item", "item_" and "item__name" do not.
    if (word.find('_') == std::string_view::npos ||
        std::isalpha(static_cast<unsigned char>(word.front())) == 0 || word.back() == '_')
        return false;
    return word.find("__") == std::string_view::npos;
}

// ASCII only and independent of the locale, so it stays false for each byte of a multi-byte
// character.
bool Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The Latin words the game itself shows among its Chinese texts: abbreviations, units, grades,
// the discount mark, the log switch's note ("log enable：True"), the store names in the Japanese
// edition's purchase terms, the networks its share buttons name and the game's own name in its
// share text's hashtag. Case counts.
constexpr std::string_view LatinShown[] = {
    "Apple",   "AppleID", "BOSS", "Boss",   "CD",  "EXP",    "English", "False", "Google",
    "HP",      "ID",      "KB",   "LINE",   "Lv",  "MAX",    "Max",     "OFF",   "Play",
    "Rank",    "SR",      "SSR",  "SS",     "SSS", "Store",  "Tips",    "True",  "Twitter",
    "Ulmarch", "VIP",     "boss", "enable", "exp", "iTunes", "log",     "play",
};

// Looks only at the length and the letters, not at their order: "VIII" and "IIX" pass, "XVIII" is
// too long.
bool Roman(std::string_view word) {
    return word.size() <= 4 && word.find_first_not_of("IVX") == std::string_view::npos;
}

// Calls `each(at, end)` for each word (letters, digits, underscores) of `text` that stands on its
// own: not inside a web address, a path or a file name ("a/b_c", "b_c.png", "https://a/b?c_d=1").
template <typename Each>
void LooseWords(std::string_view text, Each&& each) {
    // `at` and `end` are byte offsets into `text`, and `each` returns true to end the walk early.
    for (std::size_t at = 0; at < text.size();) {
        if (!Word(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && Word(text[end]))
            ++end;
        // A scheme such as "https" drops everything up to the next space, the query part included;
        // min turns a missing space into the end of the text.
        if (text.substr(end, 3) == "://") {
            at = std::min(text.find(' ', end), text.size());
            continue;
        }
        // In "ui/main_bg.png" each of the three words touches a slash or a dot and is left out. A
        // full stop before a blank does not count, so "Done" in "Done. Next" is still a loose
        // word.
        const bool inPath = (at > 0 && (text[at - 1] == '/' || text[at - 1] == '.')) ||
                            (end < text.size() && text[end] == '/') ||
                            (end + 1 < text.size() && text[end] == '.' && Word(text[end + 1]));
        if (!inPath && each(at, end))
            return;
        at = end;
    }
}

// Strips spaces only; a tab or a line break at either end stays and keeps the text from counting
// as a bare number or a picture's name.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Returns the first sign of a missing translation, or an empty string: first an id after "#", then
// a text that is nothing but an id, then a term key among other words. An empty `isTextId`
// switches off only the second test.
std::string StrictCauses::Untranslated(std::string_view text, const IsTextId& isTextId) {
    // "#" and an id: what a text id shows when the table has no text for it. Ranks and counts
    // ("#1", "#25") are shorter than any id.
    for (std::size_t at = text.find('#'); at != std::string_view::npos;
         at = text.find('#', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && Digit(text[end]))
            ++end;
        // end - at - 1 is the number of digits after the "#", so "#1234" is the shortest match. A
        // letter or underscore right after the digits, as in "#1234a", means it is not an id.
        if (end - at - 1 >= 4 && (end == text.size() || !Word(text[end])))
            return std::string(text.substr(at, end - at));
    }
    const std::string_view bare = Trim(text);
    // Nine digits at most and nothing but digits: with that checked first, stoll can neither
    // overflow nor throw.
    if (!bare.empty() && bare.size() <= 9 && std::all_of(bare.begin(), bare.end(), Digit) &&
        isTextId && isTextId(std::stoll(std::string(bare))))
        return std::string(bare);
    // A term key among the words.
    std::string key;
    LooseWords(text, [&](std::size_t at, std::size_t end) {
        if (KeyShape(text.substr(at, end - at)))
            key = text.substr(at, end - at);
        return !key.empty();
    });
    return key;
}

// Returns the first run of Latin letters that has no place in a text of another script, or an
// empty string. Known names are masked first; single letters, short Roman numerals and the words
// in LatinShown are let through.
std::string StrictCauses::ForeignWord(std::string_view text,
                                      const std::vector<std::string>& names) {
    std::string line(text);
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        // A name inside a longer word ("Testers" of "Tester") is not the name. A name taken out
        // reads as digits, so a web address holding it stays one word.
        for (std::size_t at = line.find(name); at != std::string::npos;
             at = line.find(name, at + 1)) {
            // Only ASCII letters on either side protect a longer word; a digit or a Chinese
            // character may touch the name. The mask has the name's own length, so the offsets in
            // `line` stay valid.
            const std::size_t end = at + name.size();
            if ((at == 0 || !Letter(line[at - 1])) && (end == line.size() || !Letter(line[end])))
                line.replace(at, name.size(), name.size(), '0');
        }
    }
    const std::string_view rest = line;
    std::string foreign;
    LooseWords(rest, [&](std::size_t at, std::size_t end) {
        // The one-line form's "\n" and "\t" are a line feed and a tab, not a letter.
        if (at > 0 && rest[at - 1] == '\\' && (rest[at] == 'n' || rest[at] == 't'))
            ++at;
        // A loose word is split further at digits and underscores, and each run of letters is
        // judged by itself: "Lv12abc" gives "Lv", which is listed, and then "abc", which is
        // reported.
        for (std::size_t from = at; from < end;) {
            if (!Letter(rest[from])) {
                ++from;
                continue;
            }
            std::size_t to = from;
            while (to < end && Letter(rest[to]))
                ++to;
            const std::string_view word = rest.substr(from, to - from);
            if (word.size() > 1 && !Roman(word) &&
                std::find(std::begin(LatinShown), std::end(LatinShown), word) ==
                    std::end(LatinShown)) {
                foreign = word;
                return true;
            }
            from = to;
        }
        return false;
    });
    return foreign;
}

namespace {

// The code point starting at `at` and its length in bytes; a broken sequence reads as one byte.
std::pair<char32_t, std::size_t> CodePoint(std::string_view s, std::size_t at) {
    // The top bits of the first byte give the length. For the bytes E4 B8 AD it is 3: the mask
    // 0x3F >> 2 keeps 4 from the first byte, and adding six bits from each of the other two gives
    // 0x138 and then 0x4E2D.
    const auto c = static_cast<unsigned char>(s[at]);
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    // A sequence cut off by the end of the text is read as a single byte, so the loop below never
    // reads past the end.
    if (length == 1 || at + length > s.size())
        return {c, 1};
    char32_t point = c & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return {point, length};
}

// Kana and the full stop U+3002 lie below the first range and Hangul syllables between the second
// and third, so none of them count and they end a run of Han characters.
bool Han(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Shown in their own script in every language: the settings' choice of language.
constexpr std::string_view HanShown[] = {"简体中文", "繁體中文"};

}  // namespace

// The counterpart of ForeignWord for Latin-letter languages: returns the first run of Han
// characters left once the names and the language choices are blanked out, or an empty string.
std::string StrictCauses::HanWord(std::string_view text, const std::vector<std::string>& names) {
    std::string line(text);
    auto takeOut = [&line](std::string_view name) {
        if (name.empty())
            return;
        // No check of the neighbours here, since Chinese writes words without blanks between them.
        // Spaces of the same byte length take the name's place, so the characters before and after
        // it do not join into one run.
        for (std::size_t at = line.find(name); at != std::string::npos;
             at = line.find(name, at + 1))
            line.replace(at, name.size(), name.size(), ' ');
    };
    for (const std::string& name : names)
        takeOut(name);
    for (const std::string_view shown : HanShown)
        takeOut(shown);
    const std::string_view rest = line;
    for (std::size_t at = 0; at < rest.size();) {
        auto [point, length] = CodePoint(rest, at);
        if (!Han(point)) {
            at += length;
            continue;
        }
        // Starts at the character already known to be Han, so the run returned is never empty.
        std::size_t end = at;
        while (end < rest.size()) {
            const auto next = CodePoint(rest, end);
            if (!Han(next.first))
                break;
            end += next.second;
        }
        return std::string(rest.substr(at, end - at));
    }
    return {};
}

// The number is stamped on causes and expected refusals added from now on; entries already stored
// keep theirs.
void StrictCauses::SetLine(int line) {
    std::lock_guard guard(_lock);
    _line = line;
}

// Chooses which script Text treats as foreign: Han characters when true, Latin words when false.
void StrictCauses::SetLatinLanguage(bool latin) {
    std::lock_guard guard(_lock);
    _latinLanguage = latin;
}

// Adds to the names already known, leaving out empty ones and duplicates. Texts judged earlier are
// not looked at again, so names have to be added before the texts that show them.
void StrictCauses::AddNames(const std::vector<std::string>& names) {
    std::lock_guard guard(_lock);
    for (const std::string& name : names) {
        if (!name.empty() && std::find(_names.begin(), _names.end(), name) == _names.end())
            _names.push_back(name);
    }
}

// From here on Log ignores what it is given, while findings reported through the other methods are
// still stored.
void StrictCauses::Close() {
    std::lock_guard guard(_lock);
    _closed = true;
}

void StrictCauses::Log(std::string_view line, bool error) {
    {
        std::lock_guard guard(_lock);
        if (_closed)
            return;
    }
    // The lowered copy serves only the two searches; the cause and the comparison with refusals
    // use the line in its own case.
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool standIn = lower.find("stand-in") != std::string::npos ||
                         lower.find("not installed") != std::string::npos;
    if (!standIn && !error)
        return;
    // Without the log's clock ("[08:00:00]:"), so a line logged twice is one cause.
    if (line.starts_with('[')) {
        if (const auto close = line.find("]:"); close != std::string_view::npos)
            line.remove_prefix(close + 2);
    }
    if (error && !standIn) {
        std::lock_guard guard(_lock);
        const auto asked = std::find_if(_refusals.begin(), _refusals.end(),
                                        [line](const Refusal& r) { return r.Text == line; });
        if (asked != _refusals.end()) {
            _refusals.erase(asked);
            return;
        }
    }
    AddCounted((standIn ? "stand-in logged: " : "error logged: ") + std::string(line));
}

// Finds a format placeholder that was never replaced, such as "{0}" or "{0:N2}", and returns it
// with its braces. "{}" and "{name}" are passed over because no digit follows the brace.
std::string StrictCauses::Unfilled(std::string_view text) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        std::size_t at = open + 1;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == open + 1 || at >= text.size())
            continue;
        // After the digits either the brace closes at once or a colon starts a format that runs to
        // the next "}". In "Level {0:N2}!" `open` is 6 and `close` is 11, which returns six
        // characters.
        const std::size_t close = text[at] == ':' ? text.find('}', at) : at;
        if (close != std::string_view::npos && text[close] == '}')
            return std::string(text.substr(open, close - open + 1));
    }
    return {};
}

// Adds at most one cause for a text: the tests run from a picture's name through untranslated
// parts and unfilled placeholders to words in a foreign script, and the first hit returns.
void StrictCauses::Text(std::string_view where, std::string_view text,
                        const std::vector<std::string>& pictures, bool captioned) {
    // In a Latin-letter language a capitalised word is the language's own even where a picture
    // bears that name: an element's word beside the element's mark ("Fire").
    const auto languageWord = [](std::string_view s) {
        // One capital followed by at least two small letters, and nothing else: "Fire" qualifies,
        // while "icon_fire", "HP" and "Fire2" do not and are still reported when a picture bears
        // that name.
        return s.size() >= 3 && s[0] >= 'A' && s[0] <= 'Z' &&
               std::all_of(s.begin() + 1, s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    };
    bool latinWords = false;
    {
        std::lock_guard guard(_lock);
        latinWords = _latinLanguage;
    }
    if (const std::string_view bare = Trim(text);
        !bare.empty() && std::find(pictures.begin(), pictures.end(), bare) != pictures.end() &&
        !(latinWords && languageWord(bare))) {
        Add("picture name as text " + std::string(where) + " \"" + std::string(bare) + "\"");
        return;
    }
    // A captioned text gets an empty function, so a bare number in it is not taken for a text id.
    // The tests for "#" ids and term keys still run.
    const std::string part = Untranslated(text, captioned ? IsTextId() : _isTextId);
    if (!part.empty()) {
        Add("untranslated " + std::string(where) + " \"" + part + "\"");
        return;
    }
    if (const std::string placeholder = Unfilled(text); !placeholder.empty()) {
        Add("unfilled " + std::string(where) + " \"" + placeholder + "\" in \"" +
            std::string(text) + "\"");
        return;
    }
    // A word in another script than the language's, with its text, so its source can be found.
    std::vector<std::string> names;
    bool latin = false;
    {
        std::lock_guard guard(_lock);
        latin = _latinLanguage;
        // Copied, so that the search over the text runs without holding the lock.
        names = _names;
    }
    const std::string word = latin ? HanWord(text, names) : ForeignWord(text, names);
    if (!word.empty())
        Add("untranslated " + std::string(where) + " \"" + word + "\" in \"" + std::string(text) +
            "\"");
}

// Returns pairs of indexes into `texts`, the smaller one first, so a pair appears once. Texts
// without glyphs never take part.
std::vector<std::pair<std::size_t, std::size_t>> StrictCauses::Overlapping(
    const std::vector<Placed>& texts) {
    // Boxes must share more than this on both axes. Two boxes 10 wide at X 0 and X 9 share exactly
    // 1 and do not meet; at X 0 and X 8.5 they share 1.5 and may.
    constexpr float sliver = 1.0f;
    const auto meet = [](const Box& a, const Box& b) {
        return std::min(a.X + a.W, b.X + b.W) - std::max(a.X, b.X) > sliver &&
               std::min(a.Y + a.H, b.Y + b.H) - std::max(a.Y, b.Y) > sliver;
    };
    const auto bounds = [](const Placed& p) {
        // Without glyphs these start values remain and give a box of negative size; the loop below
        // tests for empty glyph lists before it uses the box.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const Box& g : p.Glyphs) {
            minX = std::min(minX, g.X);
            minY = std::min(minY, g.Y);
            maxX = std::max(maxX, g.X + g.W);
            maxY = std::max(maxY, g.Y + g.H);
        }
        return Box{minX, minY, maxX - minX, maxY - minY};
    };
    std::vector<Box> all;
    for (const Placed& p : texts)
        all.push_back(bounds(p));
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            if (texts[a].Glyphs.empty() || texts[b].Glyphs.empty() || !meet(all[a], all[b]))
                continue;
            // The same text drawn almost on top of itself, up to 3 units apart on each axis,
            // counts as one text and not as an overlap.
            if (texts[a].Text == texts[b].Text && std::abs(all[a].X - all[b].X) <= 3 &&
                std::abs(all[a].Y - all[b].Y) <= 3)
                continue;
            // The outer boxes can meet where no glyphs do, for example when a short text lies in
            // the gap beside another's last line. Comparing glyph by glyph is costly, so it runs
            // only after the outer boxes have met.
            const bool glyphsMeet =
                std::any_of(texts[a].Glyphs.begin(), texts[a].Glyphs.end(), [&](const Box& ga) {
                    return std::any_of(texts[b].Glyphs.begin(), texts[b].Glyphs.end(),
                                       [&](const Box& gb) { return meet(ga, gb); });
                });
            if (glyphsMeet)
                pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

void StrictCauses::Overlaps(const std::vector<Placed>& texts) {
    for (const auto& [a, b] : Overlapping(texts))
        Add("texts overlap: " + texts[a].Where + " \"" + texts[a].Text + "\" and " +
            texts[b].Where + " \"" + texts[b].Text + "\"");
}

// The wording is what identifies a cause, so reporting the same cut again adds nothing, while
// another place, text or cutter makes a new entry.
void StrictCauses::Cut(std::string_view where, std::string_view text, std::string_view by) {
    Add("text cut by " + std::string(by) + ": " + std::string(where) + " \"" + std::string(text) +
        "\"");
}

void StrictCauses::LoneMark(std::string_view where, std::string_view text) {
    Add("closing mark alone on its line: " + std::string(where) + " \"" + std::string(text) + "\"");
}

// True when the text ends in a closing mark whose glyph stands by itself on the last line.
// `glyphs` must be in drawing order, so that the last box belongs to the mark.
bool StrictCauses::LoneClosingMark(std::string_view text, const std::vector<Box>& glyphs) {
    static constexpr std::string_view kMarks[] = {"。", "，", "、", "！", "？", "；", "：",
                                                  "）", "」", "』", "】", "》", "”",  "’",
                                                  "…",  ".",  ",",  "!",  "?",  ")"};
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    const bool closing = std::any_of(std::begin(kMarks), std::end(kMarks), [&](std::string_view m) {
        // The comparison is by bytes, as many marks take three in UTF-8. The text must be longer
        // than the mark, so a text that is only a mark does not count.
        return text.size() > m.size() && text.substr(text.size() - m.size()) == m;
    });
    if (!closing || glyphs.size() < 2)
        return false;
    // The glyphs in drawing order: the last one alone on a lower line than all the others (a mark
    // sits low on its own line, by less than the tallest glyph's height).
    const Box& last = glyphs.back();
    const auto middle = [](const Box& b) { return b.Y + b.H / 2; };
    // Starting at 1 keeps the margin below above zero even if all the boxes have no height.
    float tallest = 1.0f;
    for (const Box& g : glyphs)
        tallest = std::max(tallest, g.H);
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
        // Y grows downwards here. With a tallest glyph of 20 and the last middle at 50, each other
        // middle must be at 35 or less; one at 40 is taken to share the mark's line.
        if (middle(glyphs[i]) > middle(last) - tallest * 0.75f)
            return false;
    }
    return true;
}

void StrictCauses::MissingGlyphs(std::string_view where, std::string_view text,
                                 std::string_view characters) {
    Add("no glyph for \"" + std::string(characters) + "\": " + std::string(where) + " \"" +
        std::string(text) + "\"");
}

void StrictCauses::ShowsThrough(std::string_view where, std::string_view text,
                                std::string_view why) {
    Add("shows through: " + std::string(where) + " \"" + std::string(text) + "\", " +
        std::string(why));
}

void StrictCauses::Covered(std::string_view where, std::string_view text,
                           std::string_view picture) {
    Add("text covered: " + std::string(where) + " \"" + std::string(text) + "\" under " +
        std::string(picture));
}

void StrictCauses::EmptyLabel(std::string_view where) {
    Add("empty label: " + std::string(where));
}

void StrictCauses::CoveredTap(std::string_view where, std::string_view over) {
    Add("tap covered: " + std::string(where) + " lies under " + std::string(over));
}

void StrictCauses::TapThrough(std::string_view where, std::string_view picture) {
    Add("tap through: " + std::string(where) + " takes the taps on " + std::string(picture));
}

// The order is part of the wording: the same two taps reported the other way round become a second
// cause.
void StrictCauses::OverlappingTaps(std::string_view first, std::string_view later) {
    Add("taps overlap: " + std::string(first) + " and " + std::string(later));
}

// The height is rounded down, so 7.2 and 7.9 both read as 7 and give one cause for the same text
// in the same place.
void StrictCauses::SmallText(std::string_view where, std::string_view text, float height) {
    Add("text too small to read: " + std::string(where) + " \"" + std::string(text) + "\" (" +
        std::to_string(static_cast<int>(std::floor(height))) + " pt high)");
}

void StrictCauses::BarOverTap(std::string_view bar, std::string_view where) {
    Add("floating bar over a tap: " + std::string(bar) + " lies over " + std::string(where));
}

void StrictCauses::BareNumber(std::string_view where, std::string_view text) {
    Add("number without caption: " + std::string(where) + " \"" + std::string(text) +
        "\" has no caption, icon or unit beside it");
}

void StrictCauses::BlankBackButton(std::string_view where) {
    Add("back button without caption or icon: " + std::string(where));
}

void StrictCauses::UncaptionedInput(std::string_view where) {
    Add("input without placeholder or caption: " + std::string(where));
}

void StrictCauses::PrintsNothing(std::string_view where, std::string_view text) {
    Add("text prints nothing: " + std::string(where) + " \"" + std::string(text) + "\"");
}

void StrictCauses::LoadingLeftOver(std::string_view screen) {
    Add("loading screen left over the game: " + std::string(screen) +
        " still shows after its loading ended");
}

// `why` is part of the wording, so one menu can appear once for each different reason.
void StrictCauses::MenuNotShown(std::string_view menu, std::string_view why) {
    Add("menu not visible: " + std::string(menu) + " (" + std::string(why) + ")");
}

void StrictCauses::TabChangedNothing(std::string_view path) {
    Add("tab press changed nothing: " + std::string(path));
}

// Keeps the first report of a wording and its line number. The line is not compared, so the same
// finding on a later line is dropped.
void StrictCauses::Add(std::string cause) {
    std::lock_guard guard(_lock);
    const bool known = std::any_of(_causes.begin(), _causes.end(),
                                   [&cause](const Cause& c) { return c.Text == cause; });
    if (!known)
        _causes.push_back({std::move(cause), _line});
}

// Like Add, but a repeat raises the entry's Count, which Lines prints when it is above 1. The
// entry keeps the line of its first report.
void StrictCauses::AddCounted(std::string cause) {
    std::lock_guard guard(_lock);
    const auto known = std::find_if(_causes.begin(), _causes.end(),
                                    [&cause](const Cause& c) { return c.Text == cause; });
    if (known != _causes.end())
        ++known->Count;
    else
        _causes.push_back({std::move(cause), _line});
}

// Has to be called before the error is logged, since Log only compares with refusals already
// stored. Duplicates are kept on purpose: two equal entries take two errors to clear.
void StrictCauses::ExpectRefusal(std::string text) {
    std::lock_guard guard(_lock);
    _refusals.push_back({std::move(text), _line});
}

std::vector<std::string> StrictCauses::Lines(bool withLines) const {
    std::lock_guard guard(_lock);
    std::vector<std::string> lines;
    for (const Cause& c : _causes) {
        lines.push_back(
            "strict: " + c.Text +
            (c.Count > 1 ? " (logged " + std::to_string(c.Count) + " times)" : std::string()) +
            (withLines ? " (line " + std::to_string(c.Line) + ")" : std::string()));
    }
    for (const Refusal& r : _refusals)
        lines.push_back("strict: refusal not logged: " + r.Text +
                        (withLines ? " (line " + std::to_string(r.Line) + ")" : std::string()));
    return lines;
}

// A refusal still waiting for its error counts as a finding, so the answer can be false before
// that error is logged and true afterwards.
bool StrictCauses::Empty() const {
    std::lock_guard guard(_lock);
    return _causes.empty() && _refusals.empty();
}

}  // namespace Orvex::App
