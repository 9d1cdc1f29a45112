// g++ 12 destroys a lambda that is a temporary of a co_await expression twice: each capture held
// by value is released twice (a shared pointer's count drops once too often and frees its object
// under a remaining owner). The tree therefore names such lambdas before the co_await; this test
// keeps it that way, since the fault shows only under the sanitizers and only on some paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CheckoutPaths.h"

namespace {

// The text with comments, string and character literals blanked (newlines kept for line numbers).
std::string Code(const std::string& text) {
    // Blanking in place keeps the length, so an offset in the result is the same offset in the
    // source.
    std::string out = text;
    std::size_t i = 0;
    // Each pass consumes a whole comment or literal, or one plain character. That way a quote
    // inside a comment opens no literal, and slashes inside a string open no comment.
    while (i < out.size()) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n')
                out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            // The search starts after the opening pair, so its star can't also serve as the
            // closing one. A comment that never closes blanks the rest of the text.
            const auto end = out.find("*/", i + 2);
            const auto stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n')
                    out[i] = ' ';
        } else if (out[i] == '"' || out[i] == '\'') {
            if (out[i] == '"' && i > 0 && out[i - 1] == 'R') {  // raw string R"x(...)x"
                const auto open = out.find('(', i);
                // The closing mark is built from the delimiter between the quote and the
                // parenthesis: for x it is a parenthesis, x and a quote. Plain quotes and
                // backslashes inside the raw string therefore don't end it.
                const std::string close = ")" + out.substr(i + 1, open - i - 1) + "\"";
                const auto end = out.find(close, open);
                const auto stop = end == std::string::npos ? out.size() : end + close.size();
                for (; i < stop; ++i)
                    if (out[i] != '\n')
                        out[i] = ' ';
                continue;
            }
            const char quote = out[i];
            out[i++] = ' ';
            // An ordinary literal can't span lines, so an unmatched quote blanks at most the rest
            // of its line.
            while (i < out.size() && out[i] != quote && out[i] != '\n') {
                // A backslash is blanked along with the character after it, so an escaped quote
                // doesn't end the literal.
                if (out[i] == '\\' && i + 1 < out.size())
                    out[i++] = ' ';
                out[i++] = ' ';
            }
            if (i < out.size() && out[i] == quote)
                out[i++] = ' ';
        } else {
            ++i;
        }
    }
    return out;
}

bool IsWordChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold for bytes outside ASCII.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A capture list that copies something: anything but `this`, `*this` is a copy too (of the
// object), and references (`&`, `&x`) are not.
bool CopiesSomething(const std::string& captures) {
    std::stringstream list(captures);
    std::string item;
    bool copies = false;
    while (std::getline(list, item, ',')) {
        // Blank pieces are skipped, so an empty capture list copies nothing.
        const auto first = item.find_first_not_of(" \t\n");
        if (first == std::string::npos)
            continue;
        item = item.substr(first, item.find_last_not_of(" \t\n") - first + 1);
        // The list "&, id" counts as copying: the first item passes here, the second does not. A
        // lone "=" counts too.
        if (item == "this" || item[0] == '&')
            continue;
        copies = true;
    }
    return copies;
}

// Lambdas with copying captures inside the co_await expressions of `code`, as "line: [captures]".
std::vector<std::string> CopyingLambdasInCoAwaits(const std::string& code) {
    std::vector<std::string> found;
    const std::string keyword = "co_await";
    for (auto at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + 1)) {
        // Only the whole word matters; a longer identifier that contains it is passed over.
        if ((at > 0 && IsWordChar(code[at - 1])) ||
            (at + keyword.size() < code.size() && IsWordChar(code[at + keyword.size()])))
            continue;
        // The nearest "operator" before the keyword, 8 characters long, with only blanks between
        // them, means an operator is being declared here and nothing is awaited.
        if (code.rfind("operator", at) != std::string::npos &&
            code.find_first_not_of(" \t", code.rfind("operator", at) + 8) == at)
            continue;
        // Finds where the awaited expression ends: at a semicolon outside all brackets, or at a
        // closing bracket opened before the keyword. In "use(co_await Wait{x});" depth goes 1, 0,
        // then -1 at the last parenthesis. Semicolons inside a lambda's body sit at depth 1 or
        // more and don't end it.
        int depth = 0;
        std::size_t end = at + keyword.size();
        for (; end < code.size(); ++end) {
            const char c = code[end];
            if (c == '(' || c == '{' || c == '[')
                ++depth;
            else if (c == ')' || c == '}' || c == ']') {
                if (--depth < 0)
                    break;
            } else if (c == ';' && depth == 0)
                break;
        }
        for (auto open = code.find('[', at); open != std::string::npos && open < end;
             open = code.find('[', open + 1)) {
            // A lambda follows an opening bracket, a comma or an equals sign, while a subscript
            // follows a name, as in "items[index]".
            auto before = code.find_last_not_of(" \t\n", open - 1);
            if (before == std::string::npos ||
                std::string("(,={").find(code[before]) == std::string::npos)
                continue;  // a subscript, not a lambda
            const auto close = code.find(']', open);
            if (close == std::string::npos || close > end)
                break;
            const auto after = code.find_first_not_of(" \t\n", close + 1);
            // A parameter list, a body or "mutable" must follow the captures for the brackets to
            // count as a lambda.
            if (after == std::string::npos || (code[after] != '(' && code[after] != '{' &&
                                               code.compare(after, 7, "mutable") != 0))
                continue;
            const std::string captures = code.substr(open + 1, close - open - 1);
            if (CopiesSomething(captures)) {
                // The line is that of the co_await, not of the lambda, which may stand further
                // down.
                const auto line = 1 + std::count(code.begin(), code.begin() + at, '\n');
                found.push_back(std::to_string(line) + ": [" + captures + "]");
                // One hit is enough for each co_await, so later lambdas in the same expression are
                // not listed.
                break;
            }
        }
    }
    return found;
}

TEST(CoAwaitTemporariesTest, TheScanFindsCopyingLambdasOnlyInsideCoAwaitExpressions) {
    // Each snippet goes through Code first, as real sources do, so the commented and quoted cases
    // test the blanking and the scan together. The last case has a copying lambda that is ignored
    // because the operator is only being declared.
    const struct {
        const char* code;
        bool found;
    } cases[] = {
        {"co_await Wait{[flag] { return *flag; }};", true},
        {"co_await Open(name, [self, id](Menu* m) { use(m); }, false);", true},
        {"co_await Wait{[this] { return ready; }};", false},
        {"co_await Wait{[&] { return ready; }};", false},
        {"co_await Wait{[&flag] { return *flag; }};", false},
        {"co_await Load(items[index]);", false},
        {"auto keep = [flag] { return *flag; };\nco_await Wait{keep};", false},
        {"// co_await Wait{[flag] { return *flag; }};", false},
        {"co_await Show(\"[flag] { }\");", false},
        {"auto operator co_await(const Source& s) { return Awaiter([copy] {}); }", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!CopyingLambdasInCoAwaits(Code(c.code)).empty(), c.found) << c.code;
}

TEST(CoAwaitTemporariesTest, NoSourceBuildsACopyingLambdaInsideACoAwait) {
    const std::filesystem::path root = ::TestSupport::SourceDir();
    std::vector<std::string> found;
    for (const char* folder : {"src", "tools", "tests", "bench"}) {
        // The directory iterator throws on a folder that doesn't exist, so a missing one is
        // skipped.
        if (!std::filesystem::exists(root / folder))
            continue;
        // The tests folder includes this very source. Its own sample snippets are string literals,
        // which Code blanks, so they aren't reported.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (const auto& hit : CopyingLambdasInCoAwaits(Code(text.str())))
                found.push_back(std::filesystem::relative(entry.path(), root).string() + ":" + hit);
        }
    }
    std::string list;
    // All hits are gathered into one message, so a single run names every place to change.
    for (const auto& hit : found)
        list += "\n  " + hit;
    EXPECT_TRUE(found.empty()) << "name these lambdas before their co_await:" << list;
}

}  // namespace
