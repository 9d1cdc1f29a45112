/*
 * Boils two looks at the screen down to one phrase, and joins phrases into report lines. WhatItDid
 * returns at the first difference it finds, so the order of its checks decides what gets reported
 * when several things changed. DidNothing matches its last return word for word, so the two must
 * change together.
 */
#include "debug/client/CrawlReport.h"

#include <algorithm>
#include <set>

namespace Orvex::App::CrawlReport {

namespace {

bool Shown(const Look& look, int id) {
    return std::any_of(look.Menus.begin(), look.Menus.end(),
                       [id](const auto& menu) { return menu.first == id; });
}

// "<menu>/<path>" of a text key.
std::string WhereOf(const std::string& key) {
    // A key without a tab comes back whole, since substr then gets npos as its length.
    return key.substr(0, key.find('\t'));
}

std::string Escaped(const std::string& field) {
    std::string out;
    for (const char c : field) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

}  // namespace

std::string WhatItDid(const Look& before, const Look& after,
                      const std::vector<std::string>& requests, const std::string& why) {
    // Menus are matched by id, so a second instance under the same name still counts as opened;
    // replacing A with B reads "opened B", not "closed".
    for (const auto& [id, name] : after.Menus) {
        if (!Shown(before, id))
            return "opened " + name;
    }
    if (after.Bars > before.Bars)
        return "message " + after.LastBar;
    for (const auto& [id, name] : before.Menus) {
        if (!Shown(after, id))
            return "closed";
    }
    if (!requests.empty())
        return "request " + requests.front();
    // The first text that shows now and did not before; else the first that went away.
    const std::set<std::string> was(before.Texts.begin(), before.Texts.end());
    // The key holds the text too: "Bag/Count" going from 3 to 4 is a new key, reported as "text
    // Bag/Count".
    for (const std::string& key : after.Texts) {
        if (!was.contains(key))
            return "text " + WhereOf(key);
    }
    const std::set<std::string> is(after.Texts.begin(), after.Texts.end());
    for (const std::string& key : before.Texts) {
        if (!is.contains(key))
            return "text " + WhereOf(key);
    }
    // A toggle's mark, a switch's face, a row's selection: no text of theirs changes.
    const std::set<std::string> drawn(before.Pictures.begin(), before.Pictures.end());
    // Keys include the position, so a mark that only moved counts as changed.
    for (const std::string& key : after.Pictures) {
        if (!drawn.contains(key))
            return "picture " + WhereOf(key);
    }
    const std::set<std::string> draws(after.Pictures.begin(), after.Pictures.end());
    for (const std::string& key : before.Pictures) {
        if (!draws.contains(key))
            return "picture " + WhereOf(key);
    }
    if (!why.empty())
        return "shown why: " + why;
    return "nothing";
}

bool DidNothing(const std::string& what) {
    return what == "nothing";
}

std::string Line(const std::string& screen, const std::string& widget, const std::string& what) {
    // Escaping each field leaves exactly two raw tabs per line.
    return Escaped(screen) + "\t" + Escaped(widget) + "\t" + Escaped(what);
}

}  // namespace Orvex::App::CrawlReport
