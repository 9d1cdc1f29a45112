/*
 * Turns the text of a step script into a checked list of steps, one per script line. Load reads a
 * file whole and hands it to Parse, which cuts each line into a keyword and the rest, looks the
 * keyword up in a table and lets ParseArguments fill in the fields that kind of step uses. The
 * helpers report a malformed argument by throwing Bad; Parse catches it, drops the steps read so
 * far and returns the reason with the line number, so a caller gets the whole script or none of
 * it. Paths are only checked here: SplitPath runs on them, its parts are thrown away and the step
 * keeps the path as text.
 */
#include "debug/client/StepScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Orvex::App {

namespace {

// Read in both directions: Parse goes from the word to the kind, Keyword from the kind to the
// word. A kind without a row here cannot be written in a script, and the "unknown step" message
// lists the words in this order.
constexpr struct {
    Step::Kind Kind;
    const char* Word;
} kKeywords[] = {
    {Step::Kind::Open, "open"},
    {Step::Kind::Press, "press"},
    {Step::Kind::Route, "route"},
    {Step::Kind::Play, "play"},
    {Step::Kind::Wait, "wait"},
    {Step::Kind::Expect, "expect"},
    {Step::Kind::Absent, "absent"},
    {Step::Kind::Snapshot, "snapshot"},
    {Step::Kind::UiText, "ui-text"},
    {Step::Kind::Back, "back"},
    {Step::Kind::WaitFor, "wait-for"},
    {Step::Kind::Type, "type"},
    {Step::Kind::Guide, "guide"},
    {Step::Kind::Drag, "drag"},
    {Step::Kind::WaitGuide, "wait-guide"},
    {Step::Kind::TapGuide, "tap-guide"},
    {Step::Kind::WaitFinger, "wait-finger"},
    {Step::Kind::ExpectRefusal, "expect-refusal"},
    {Step::Kind::Clear, "clear"},
    {Step::Kind::Hold, "hold"},
    {Step::Kind::Release, "release"},
    {Step::Kind::Tap, "tap"},
    {Step::Kind::ExpectAt, "expect-at"},
};

// The carriage return counts as blank because Load reads in binary mode: a line ending in "\r\n"
// still carries its "\r" after Parse has cut at the "\n".
bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Returns a view into the caller's characters, so it lives no longer than they do. A string of
// blanks only comes back empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line without its comment: from a `#` at the start or after a blank, outside quotes.
std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The character after a backslash is skipped, so an escaped quote does not end the quoted
        // part. In `expect "a \" # b" # note` the first # is still inside the quotes and the cut
        // falls at the second one.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#' && (i == 0 || Blank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// A step's failure to parse, with why.
struct Bad {
    std::string Why;
};

// A TEXT: a quoted string (nothing may follow it) or the rest as written.
std::string Text(std::string_view rest, const char* what) {
    // `what` names the missing argument in the message. Callers pass `rest` already trimmed, so a
    // leading quote is its first character.
    if (rest.empty())
        throw Bad{std::string("needs ") + what};
    // Unquoted text is taken literally: its backslashes stay and a quote further in has no special
    // meaning.
    if (rest.front() != '"')
        return std::string(rest);
    std::string text;
    std::size_t i = 1;
    for (; i < rest.size() && rest[i] != '"'; ++i) {
        // A backslash is dropped only before a quote or another backslash. Any other pair keeps
        // both characters, so a quoted \n stays the two characters that stand for a line break in
        // the one-line form.
        if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\'))
            ++i;
        text += rest[i];
    }
    // The loop ran off the end instead of stopping at a closing quote.
    if (i >= rest.size())
        throw Bad{"the quoted text has no closing \""};
    if (!Trim(rest.substr(i + 1)).empty())
        throw Bad{"nothing may follow the quoted text"};
    // `""` gets this far. It is refused like a missing argument, so a step that needs a text never
    // holds an empty one.
    if (text.empty())
        throw Bad{std::string("needs ") + what};
    return text;
}

double Seconds(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed: "1.5s" stops at the s and is refused, and an empty word
    // fails with an error from from_chars. from_chars also accepts "inf" and "nan", which is why
    // the value must be finite as well.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value) ||
        value <= 0)
        throw Bad{"SECONDS must be a number of seconds above 0, not \"" + std::string(word) + "\""};
    return value;
}

// A drag's distance along one axis, in screen points: a finger stays within reach of the screen
// (and a float holds the value).
constexpr double kMostPoints = 10000;
float Points(std::string_view word, const char* axis) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The comparison is negated so that "nan" fails too, as each comparison with NaN is false.
    // Zero passes, since a drag may run along one axis alone.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !(std::abs(value) <= kMostPoints))
        throw Bad{std::string(axis) + " must be a number of screen points from -10000 to 10000, " +
                  "not \"" + std::string(word) + "\""};
    return static_cast<float>(value);
}

// The lambda takes an unsigned char because isalnum is undefined for negative values, which bytes
// above 127 would give where char is signed.
bool IsMenuName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_';
    });
}

// Fills in the fields that belong to step.Type, which Parse has set, and leaves the others at
// their defaults. `rest` must be trimmed: several cases take a blank found in it as proof that a
// further word follows. Throws Bad on anything malformed.
void ParseArguments(Step& step, std::string_view rest, const StepScript::Names& names) {
    switch (step.Type) {
        case Step::Kind::Open: {
            const auto colon = rest.find(':');
            step.Text = std::string(rest.substr(0, colon));
            // "Shop:12" gives Text "Shop" and Id 12. Without a colon, substr takes all of `rest`
            // and Id stays unset, which keeps "no argument" apart from an argument of 0.
            bool good = IsMenuName(step.Text);
            if (good && colon != std::string_view::npos) {
                const std::string_view id = rest.substr(colon + 1);
                std::uint32_t value = 0;
                const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
                // "Shop:", "Shop:12a", "Shop:-1" and a number too large for 32 bits are all
                // refused by these three tests.
                good = !id.empty() && error == std::errc() && end == id.data() + id.size();
                step.Id = value;
            }
            if (!good)
                throw Bad{"\"" + std::string(rest) + "\" is no MENU or MENU:ID"};
            return;
        }
        case Step::Kind::Press:
        case Step::Kind::Hold:
        case Step::Kind::Tap: {
            if (rest.empty())
                throw Bad{"needs a PATH"};
            std::string why;
            // An empty result means the path was refused and `why` says so; a good path has at
            // least one part.
            if (StepScript::SplitPath(rest, &why).empty())
                throw Bad{why};
            step.Text = std::string(rest);
            return;
        }
        case Step::Kind::Route: {
            std::int32_t id = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
            if (rest.empty() || error != std::errc() || end != rest.data() + rest.size())
                throw Bad{"\"" + std::string(rest) + "\" is no route ID"};
            // The check is optional: without a RouteExists function, any number that fits in 32
            // signed bits is accepted, negative ones included.
            if (names.RouteExists && !names.RouteExists(id))
                throw Bad{"no menu route " + std::string(rest)};
            step.Route = id;
            return;
        }
        case Step::Kind::Play:
            if (rest.empty())
                throw Bad{"needs a MODE"};
            // ModeProblem's answer becomes the error message as it is; an empty answer accepts the
            // mode. Without the function any non-empty name passes.
            if (names.ModeProblem) {
                if (std::string problem = names.ModeProblem(rest); !problem.empty())
                    throw Bad{problem};
            }
            step.Text = std::string(rest);
            return;
        case Step::Kind::Wait:
        case Step::Kind::WaitFinger:
            step.Seconds = Seconds(rest);
            return;
        case Step::Kind::Expect:
        case Step::Kind::Absent:
        case Step::Kind::ExpectRefusal:
            step.Text = Text(rest, "a TEXT");
            return;
        case Step::Kind::ExpectAt: {
            // The path is the first word, so the text may hold blanks.
            const auto blank = rest.find_first_of(" \t");
            if (blank == std::string_view::npos)
                throw Bad{"needs a PATH and a TEXT"};
            step.Path = std::string(rest.substr(0, blank));
            std::string why;
            if (StepScript::SplitPath(step.Path, &why).empty())
                throw Bad{why};
            step.Text = Text(Trim(rest.substr(blank)), "a TEXT");
            return;
        }
        case Step::Kind::Snapshot: {
            constexpr std::string_view png = ".png";
            // Lowered only to test the ending, so "Shot.PNG" is accepted and the step keeps the
            // name's own case.
            std::string lower(rest);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The size test refuses a bare ".png", which has the ending but no name before it.
            if (lower.size() <= png.size() || !lower.ends_with(png))
                throw Bad{"needs a FILE.png"};
            step.Text = std::string(rest);
            return;
        }
        case Step::Kind::UiText:
            if (rest.empty())
                throw Bad{"needs a FILE"};
            step.Text = std::string(rest);
            return;
        case Step::Kind::Back:
        case Step::Kind::TapGuide:
        case Step::Kind::Release:
            if (!rest.empty())
                throw Bad{"takes no argument"};
            return;
        case Step::Kind::WaitFor: {
            // Split at the last blank, because the text may hold blanks itself: `wait-for Loading
            // done 5` gives the text "Loading done" and 5 seconds.
            const auto blank = rest.find_last_of(" \t");
            if (blank == std::string_view::npos)
                throw Bad{"needs a TEXT and SECONDS"};
            step.Seconds = Seconds(rest.substr(blank + 1));
            step.Text = Text(Trim(rest.substr(0, blank)), "a TEXT");
            return;
        }
        case Step::Kind::Guide:
        case Step::Kind::WaitGuide: {
            const auto blank = rest.find_first_of(" \t");
            const std::string_view id = rest.substr(0, blank);
            std::uint32_t value = 0;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
            // The missing blank must be caught before the seconds are read, since substr(npos)
            // throws std::out_of_range, which Parse does not catch.
            if (blank == std::string_view::npos || id.empty() || error != std::errc() ||
                end != id.data() + id.size())
                throw Bad{"needs a guide ID and SECONDS"};
            step.Id = value;
            step.Seconds = Seconds(Trim(rest.substr(blank)));
            return;
        }
        case Step::Kind::Drag: {
            // "PATH to PATH": a finger carried from one widget onto another.
            if (const auto to = rest.find(" to "); to != std::string_view::npos) {
                // Split at the first " to ", four characters long, hence to + 4. `drag Bag/Item to
                // Slot[2]` gives Text "Bag/Item" and Path "Slot[2]". This form is tried before the
                // distances, and a filled Path is what tells the two apart later.
                step.Text = std::string(Trim(rest.substr(0, to)));
                step.Path = std::string(Trim(rest.substr(to + 4)));
                if (step.Text.empty() || step.Path.empty())
                    throw Bad{"needs a PATH to drag from and a PATH to drop onto"};
                for (const std::string* path : {&step.Text, &step.Path}) {
                    std::string why;
                    if (StepScript::SplitPath(*path, &why).empty())
                        throw Bad{why};
                }
                return;
            }
            // The path may hold blanks (as a press's does): the distances are the last two words.
            const auto lastBlank = rest.find_last_of(" \t");
            // In `Map/Pin 40 -25` the last blank is at 10 and this one at 7, which gives the path
            // "Map/Pin", DX 40 and DY -25. Trimming before the search lets several blanks stand
            // between DX and DY.
            const auto pathEnd = lastBlank == std::string_view::npos
                                     ? std::string_view::npos
                                     : Trim(rest.substr(0, lastBlank)).find_last_of(" \t");
            if (pathEnd == std::string_view::npos)
                throw Bad{"needs a PATH, DX and DY"};
            step.Dx = Points(Trim(rest.substr(pathEnd, lastBlank - pathEnd)), "DX");
            step.Dy = Points(rest.substr(lastBlank + 1), "DY");
            // Tested after the conversion to float, so distances too small for a float count as 0
            // here too.
            if (step.Dx == 0 && step.Dy == 0)
                throw Bad{"DX and DY are both 0: a finger that does not move presses"};
            step.Text = std::string(Trim(rest.substr(0, pathEnd)));
            std::string why;
            if (StepScript::SplitPath(step.Text, &why).empty())
                throw Bad{why};
            return;
        }
        case Step::Kind::Clear: {
            if (rest.empty())
                throw Bad{"needs the input field's PATH"};
            // Kept in Path, as a type step's field is. Here the path is required, while a type
            // step may leave it out.
            step.Path = std::string(rest);
            std::string why;
            if (StepScript::SplitPath(step.Path, &why).empty())
                throw Bad{why};
            return;
        }
        case Step::Kind::Type: {
            // A quoted text or a single word goes to the selected field; else PATH, then TEXT.
            const auto blank = rest.find_first_of(" \t");
            // `type Form/Name Ann Lee` sends "Ann Lee" to Form/Name, and `type hello` goes to the
            // selected field. `type hello world` takes hello as the path, so a text with blanks
            // for the selected field needs quotes.
            if (!rest.empty() && rest.front() != '"' && blank != std::string_view::npos) {
                step.Path = std::string(rest.substr(0, blank));
                std::string why;
                if (StepScript::SplitPath(step.Path, &why).empty())
                    throw Bad{why};
                rest = Trim(rest.substr(blank));
            }
            step.Text = Text(rest, "a TEXT");
            return;
        }
    }
}

}  // namespace

// Parses "List/Row[2]/[3]" into List with index 0, Row with index 2 and an empty name with index
// 3. An accepted path yields at least one part, so callers can take an empty result as refusal.
std::vector<PathPart> StepScript::SplitPath(std::string_view path, std::string* why) {
    std::vector<PathPart> parts;
    // Every refusal goes through here: it quotes the whole path in the reason, copes with a null
    // `why` and returns the empty result, whatever parts were already collected.
    const auto refuse = [&](std::string reason) {
        if (why != nullptr)
            *why = "PATH \"" + std::string(path) + "\": " + std::move(reason);
        return std::vector<PathPart>();
    };
    std::string_view rest = path;
    while (true) {
        const auto slash = rest.find('/');
        std::string_view word = rest.substr(0, slash);
        PathPart part;
        if (word.ends_with(']')) {
            const auto open = word.rfind('[');
            if (open == std::string_view::npos)
                return refuse("\"" + std::string(word) + "\" has a ] without its [");
            // The characters between the brackets: for "Row[2]" the size is 6 and `open` is 3, so
            // one character is taken from position 4.
            const std::string_view count = word.substr(open + 1, word.size() - open - 2);
            const auto [end, error] =
                std::from_chars(count.data(), count.data() + count.size(), part.Index);
            // Refusing [0] keeps Index 0 free to mean that no index was written.
            if (count.empty() || error != std::errc() || end != count.data() + count.size() ||
                part.Index < 1)
                return refuse("\"" + std::string(word) + "\": N in [N] counts from 1");
            // For "[3]" this leaves an empty name, which means any name. It is not refused,
            // because the empty-name test applies only to words without brackets.
            word = word.substr(0, open);
        } else if (word.empty()) {
            return refuse("an empty name");
        }
        part.Name = std::string(word);
        parts.push_back(std::move(part));
        if (slash == std::string_view::npos)
            return parts;
        // After a trailing slash `rest` becomes empty, and the next round refuses it as an empty
        // name. "A/" and "A//B" fail alike.
        rest = rest.substr(slash + 1);
    }
}

// Returns a pointer to a string literal, so the caller need not copy or free it. A kind missing
// from the table gives "?".
const char* StepScript::Keyword(Step::Kind kind) {
    for (const auto& k : kKeywords) {
        if (k.Kind == kind)
            return k.Word;
    }
    return "?";
}

StepScript::Result StepScript::Parse(std::string_view text, const Names& names) {
    Result result;
    // Skipped lines are counted too, so the number matches the line in the file. A last line
    // without a newline is read like the others.
    for (int number = 1; !text.empty(); ++number) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(WithoutComment(text.substr(0, end)));
        // npos has to be handled apart: npos + 1 wraps to 0, and the last line would be read again
        // without end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
            continue;
        // Finds the first space or tab. npos is the largest value, so min picks the one that
        // exists, and gives npos only when the keyword stands alone.
        const auto blank = std::min(line.find(' '), line.find('\t'));
        const std::string_view word = line.substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank));
        Step step;
        step.Line = number;
        step.Source = std::string(line);
        const auto known = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                        [word](const auto& k) { return word == k.Word; });
        try {
            if (known == std::end(kKeywords)) {
                std::string all;
                for (const auto& k : kKeywords)
                    all += (all.empty() ? "" : ", ") + std::string(k.Word);
                throw Bad{"unknown step \"" + std::string(word) + "\" (steps: " + all + ")"};
            }
            step.Type = known->Kind;
            ParseArguments(step, rest, names);
        } catch (const Bad& bad) {
            // Parsing stops at the first bad line, and the good steps before it are dropped so
            // that no caller runs half a script.
            result.Steps.clear();
            result.ErrorLine = number;
            result.Error = bad.Why;
            return result;
        }
        result.Steps.push_back(std::move(step));
    }
    return result;
}

// Returns Parse's result for the file's contents. A file that cannot be read leaves ErrorLine at
// 0, which sets it apart from a mistake in the script, whose line is at least 1.
StepScript::Result StepScript::Load(const std::string& path, const Names& names) {
    std::error_code error;
    std::ifstream in;
    // Anything but a regular file stays unopened, since some platforms let a stream open a
    // directory. The overload with an error code reports a failed lookup as false instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        Result result;
        result.Error = "cannot read " + path;
        return result;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, names);
}

}  // namespace Orvex::App
