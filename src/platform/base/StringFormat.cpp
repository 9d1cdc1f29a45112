/*
 * Expands placeholders in one left-to-right pass that copies literal text, folds doubled braces
 * and hands each single '{' to a shared parser. The parser only reports success or a reason; the
 * two public methods decide what that means. The strict one throws at the first problem, while the
 * lenient one records it, copies the source text and carries on. Both then render the argument
 * with the parsed format and pad it to the parsed width.
 */
#include "platform/base/StringFormat.h"

#include "platform/base/FormatException.h"
#include "platform/base/Utf.h"

namespace platform {

namespace {

constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 1'000'000;

// Must be freshly constructed for each parse: the reader resets only the index, while width digits
// and format characters are added to what is already there.
struct Placeholder {
    int index = 0;
    int width = 0;
    bool leftAlign = false;
    std::string format;
    size_t end = 0;  // one past the closing brace
};

// Reads the placeholder whose '{' is at `open`. On failure returns false with a reason.
bool ReadPlaceholder(std::string_view f, size_t open, Placeholder& p, std::string& reason) {
    size_t pos = open + 1;
    const size_t len = f.size();
    auto fail = [&](const char* why) {
        reason = why;
        return false;
    };
    // No space is accepted between '{' and the index, though spaces may follow the index, the
    // comma and the width.
    if (pos >= len || f[pos] < '0' || f[pos] > '9')
        return fail("expected an argument index after '{'");
    p.index = 0;
    while (pos < len && f[pos] >= '0' && f[pos] <= '9') {
        p.index = p.index * 10 + (f[pos] - '0');
        ++pos;
        // Checked after each digit, so the int cannot overflow: the value is at most 999,999
        // before the next multiplication. "1000000" is refused at its seventh digit.
        if (p.index >= kMaxIndex)
            return fail("argument index too large");
    }
    while (pos < len && f[pos] == ' ')
        ++pos;
    if (pos < len && f[pos] == ',') {
        ++pos;
        while (pos < len && f[pos] == ' ')
            ++pos;
        if (pos < len && f[pos] == '-') {
            p.leftAlign = true;
            ++pos;
        }
        // The digit must follow the minus sign directly: "{0,-5}" is accepted, "{0,- 5}" is not.
        if (pos >= len || f[pos] < '0' || f[pos] > '9')
            return fail("expected an alignment after ','");
        while (pos < len && f[pos] >= '0' && f[pos] <= '9') {
            p.width = p.width * 10 + (f[pos] - '0');
            ++pos;
            if (p.width >= kMaxWidth)
                return fail("alignment too large");
        }
        while (pos < len && f[pos] == ' ')
            ++pos;
    }
    if (pos < len && f[pos] == ':') {
        ++pos;
        // Inside the format a doubled brace stands for one literal brace and a single '}' ends the
        // placeholder, so "{0:a}}b}" yields the format "a}b".
        while (true) {
            if (pos >= len)
                return fail("unterminated placeholder");
            char ch = f[pos++];
            if (ch == '{') {
                if (pos < len && f[pos] == '{') {
                    ++pos;
                } else {
                    return fail("'{' inside a format must be doubled");
                }
            } else if (ch == '}') {
                if (pos < len && f[pos] == '}') {
                    ++pos;
                } else {
                    // Step back onto the closing brace so that the common check below sees it,
                    // just as it does for a placeholder without a format.
                    --pos;
                    break;
                }
            }
            p.format += ch;
        }
    }
    if (pos >= len)
        return fail("unterminated placeholder");
    if (f[pos] != '}')
        return fail("unexpected character in placeholder");
    p.end = pos + 1;
    return true;
}

// The width is a minimum: longer text is never cut. "abc" in width 5 gets two spaces, in front by
// default or behind with a negative alignment. Without a width the text is not measured at all.
void AppendAligned(std::string& out, const std::string& text, const Placeholder& p) {
    size_t units = p.width > 0 ? Utf::Utf16Length(text) : 0;
    size_t pad = static_cast<size_t>(p.width) > units ? p.width - units : 0;
    if (!p.leftAlign)
        out.append(pad, ' ');
    out += text;
    if (p.leftAlign)
        out.append(pad, ' ');
}

std::string Describe(std::string_view f, size_t pos, const std::string& why) {
    return "Input string was not in a correct format: " + why + " at position " +
           std::to_string(pos) + " in \"" + std::string(f) + "\".";
}

}  // namespace

std::string StringFormat::FormatList(std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(f.size() + 16);
    size_t pos = 0;
    while (pos < f.size()) {
        char ch = f[pos];
        if (ch == '}') {
            if (pos + 1 < f.size() && f[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            throw FormatException(Describe(f, pos, "unmatched '}'"));
        }
        if (ch != '{') {
            out += ch;
            ++pos;
            continue;
        }
        // Tested before any placeholder is read, so "{{0}}" comes out as "{0}" without using an
        // argument.
        if (pos + 1 < f.size() && f[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        Placeholder p;
        std::string why;
        if (!ReadPlaceholder(f, pos, p, why))
            throw FormatException(Describe(f, pos, why));
        // The index cannot be negative here, since the parser accepts digits only, so the cast
        // keeps its value.
        if (static_cast<size_t>(p.index) >= args.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list: {" +
                std::to_string(p.index) + "} with " + std::to_string(args.size()) +
                " argument(s) in \"" + std::string(f) + "\".");
        }
        AppendAligned(out, args[p.index].ToString(p.format), p);
        pos = p.end;
    }
    return out;
}

std::string StringFormat::SafeFormatList(std::string_view f, std::span<const FormatArg> args,
                                         std::string* problem) {
    std::string out;
    out.reserve(f.size() + 16);
    if (problem)
        problem->clear();
    // Keeps the first problem only; once the text is filled, later ones are dropped.
    auto note = [&](std::string text) {
        if (problem && problem->empty())
            *problem = std::move(text);
    };
    size_t pos = 0;
    while (pos < f.size()) {
        char ch = f[pos];
        if ((ch == '{' || ch == '}') && pos + 1 < f.size() && f[pos + 1] == ch) {
            out += ch;
            pos += 2;
            continue;
        }
        if (ch == '}') {
            note(Describe(f, pos, "unmatched '}'"));
            out += ch;
            ++pos;
            continue;
        }
        if (ch != '{') {
            out += ch;
            ++pos;
            continue;
        }
        Placeholder p;
        std::string why;
        // Only the brace is copied and scanning resumes right behind it, so a valid placeholder
        // further on is still filled: "{x {0}" with the argument 7 gives "{x 7".
        if (!ReadPlaceholder(f, pos, p, why)) {
            note(Describe(f, pos, why));
            out += ch;
            ++pos;
            continue;
        }
        // The exact source slice, spaces and doubled braces included, put back when the
        // placeholder cannot be filled.
        std::string_view written = f.substr(pos, p.end - pos);
        if (static_cast<size_t>(p.index) >= args.size()) {
            note("Placeholder " + std::string(written) + " has no argument (" +
                 std::to_string(args.size()) + " given) in \"" + std::string(f) + "\".");
            out += written;
        } else {
            try {
                // ToString runs before AppendAligned touches the output, so a format the argument
                // rejects leaves no padding or partial text ahead of the restored placeholder.
                AppendAligned(out, args[p.index].ToString(p.format), p);
            } catch (const FormatException& e) {
                note("Placeholder " + std::string(written) + ": " + e.what());
                out += written;
            }
        }
        pos = p.end;
    }
    return out;
}

}  // namespace platform
