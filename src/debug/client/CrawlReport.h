// CrawlReport: what the crawler makes of one tap, without the engine: the screen before and after
// it (the menus shown, the visible texts, the floating bars, the requests sent) becomes one line
// of its report, "<screen>" TAB "<widget path>" TAB "<what it did>".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::App::CrawlReport {

// The screen at one moment.
struct Look {
    // The menus shown, by instance id and name, the one on top first.
    std::vector<std::pair<int, std::string>> Menus;
    // The visible texts, "<menu>/<path>" TAB "<text>" each (VisibleText::Key).
    std::vector<std::string> Texts;
    // The pictures drawn, "<menu>/<path>" TAB "<picture>" TAB "x y" each: a mark or a switch's
    // face, by where it draws (the rows of a list share their paths).
    std::vector<std::string> Pictures;
    std::uint64_t Bars = 0;  // floating bars shown so far
    std::string LastBar;     // the last one's text
};

// What a tap did, read off the screen before and after it and the requests sent meanwhile (their
// paths, in order): "opened <menu>", "message <text>", "closed", "request <path>", "text <path>",
// "picture <path>" (a mark shown or gone, a face changed); else, when the widget shows why it took no tap (`why`: its lock or condition text), "shown why:
// <why>"; else "nothing". A menu that opened and a bar shown say more than a text that changed.
std::string WhatItDid(const Look& before, const Look& after,
                      const std::vector<std::string>& requests, const std::string& why);

// Whether a line of the report is a tap that did nothing and showed no why.
bool DidNothing(const std::string& what);

// The report's line: the fields with tabs and line feeds written as "\t" and "\n".
std::string Line(const std::string& screen, const std::string& widget, const std::string& what);

}  // namespace Orvex::App::CrawlReport
