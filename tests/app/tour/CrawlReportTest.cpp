// What the crawler writes for a tap, from the screen before and after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/client/CrawlReport.h"

namespace Orvex::App {
namespace {

using CrawlReport::Look;

const Look kTown{{{1, "MainMenu"}, {2, "BottomBar"}},
                 {"MainMenu/Gold\t100", "BottomBar/BtnBag/Caption\t背包"},
                 {"MainMenu/Sound/Face\tsound_on", "MainMenu/Filter/0/mark\tcheck_mark"},
                 3,
                 "last"};

Look With(Look look, auto&& change) {
    change(look);
    return look;
}

// One tap's outcome, the strongest sign first: a screen that opens says more than the texts it
// brings, a bar more than a request, a request more than a text, a text more than a picture
// (a mark, a switch's face); a greyed widget's why counts only
// when nothing else happened.
TEST(CrawlReportTest, WhatATapDidIsItsStrongestSign) {
    struct Case {
        const char* what;
        Look after;
        std::vector<std::string> requests;
        std::string why;
        std::string expected;
    };
    const Case cases[] = {
        {"a menu opened, with texts and a request",
         With(kTown,
              [](Look& l) {
                  l.Menus.insert(l.Menus.begin(), {7, "EquipMenu"});
                  l.Texts.push_back("EquipMenu/Title\t装备");
              }),
         {"/Equip/List"},
         "",
         "opened EquipMenu"},
        {"a floating bar, with a request",
         With(kTown,
              [](Look& l) {
                  l.Bars = 4;
                  l.LastBar = "需要通关第30层";
              }),
         {"/Shop/Buy"},
         "",
         "message 需要通关第30层"},
        {"a menu went away", With(kTown, [](Look& l) { l.Menus.pop_back(); }), {}, "", "closed"},
        {"a request and a text",
         With(kTown, [](Look& l) { l.Texts[0] = "MainMenu/Gold\t90"; }),
         {"/Shop/Buy", "/Bag/List"},
         "",
         "request /Shop/Buy"},
        {"a text changed",
         With(kTown, [](Look& l) { l.Texts[0] = "MainMenu/Gold\t90"; }),
         {},
         "",
         "text MainMenu/Gold"},
        {"a text went away",
         With(kTown, [](Look& l) { l.Texts.pop_back(); }),
         {},
         "",
         "text BottomBar/BtnBag/Caption"},
        {"a menu of the same name opened anew",
         With(kTown, [](Look& l) { l.Menus[1].first = 9; }),
         {},
         "",
         "opened BottomBar"},
        {"the texts only moved in order",
         With(kTown, [](Look& l) { std::swap(l.Texts[0], l.Texts[1]); }),
         {},
         "",
         "nothing"},
        {"a text and a picture changed",
         With(kTown,
              [](Look& l) {
                  l.Texts[0] = "MainMenu/Gold\t90";
                  l.Pictures[0] = "MainMenu/Sound/Face\tsound_off";
              }),
         {},
         "",
         "text MainMenu/Gold"},
        {"a switch's face changed",
         With(kTown, [](Look& l) { l.Pictures[0] = "MainMenu/Sound/Face\tsound_off"; }),
         {},
         "",
         "picture MainMenu/Sound/Face"},
        {"a toggle's mark went away",
         With(kTown, [](Look& l) { l.Pictures.pop_back(); }),
         {},
         "通关第5层开启",
         "picture MainMenu/Filter/0/mark"},
        {"greyed, its lock shown", kTown, {}, "通关第5层开启", "shown why: 通关第5层开启"},
        {"nothing at all", kTown, {}, "", "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrawlReport::WhatItDid(kTown, c.after, c.requests, c.why), c.expected) << c.what;
}

// A tap that did nothing is one the checked-in list must name; one that showed why is not.
TEST(CrawlReportTest, OnlyATapWithoutEffectOrWhyDidNothing) {
    EXPECT_TRUE(CrawlReport::DidNothing("nothing"));
    EXPECT_FALSE(CrawlReport::DidNothing("shown why: 通关第5层开启"));
    EXPECT_FALSE(CrawlReport::DidNothing("text MainMenu/nothing"));
}

// A report line is three tab-separated fields on one line, whatever the texts hold.
TEST(CrawlReportTest, ALineKeepsItsThreeFieldsOnOneLine) {
    EXPECT_EQ(
        CrawlReport::Line("MailMenu", "MailMenu/Grid/Mail[2]/BtnGet", "message 领取\t成功\r\n！"),
        "MailMenu\tMailMenu/Grid/Mail[2]/BtnGet\tmessage 领取\\t成功\\n！");
}

}  // namespace
}  // namespace Orvex::App
