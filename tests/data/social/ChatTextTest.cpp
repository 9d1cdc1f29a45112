// Chat units: narrow halves, wide ones, codes two as a whole, line breaks nothing; the cut never
// splits a code; installed codes are matched as literal text.
#include <gtest/gtest.h>

#include <string>

#include "data/social/ChatText.h"

using Orvex::Chat::ChatText;

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class ChatTextMeasureTest : public ::testing::Test {
protected:
    void TearDown() override {
        ChatText::InitEmojFormat(
            {"/生气", "/震惊", "/接吻", "/微笑", "/皱眉", "/冷汗", "/害羞", "/大哭"});
    }
};

TEST_F(ChatTextMeasureTest, LengthsInChatUnits) {
    const struct {
        std::string text;
        int units;
    } cases[] = {
        {"abc", 2},
        {Repeat("字", 25), 25},
        {Repeat("字", 24) + "a", 25},
        {Repeat("字", 25) + "a", 26},
        {"/微笑", 2},
        {"/微笑/微笑", 4},
        {"/微", 2},
        {"\n\r\n", 0},
        {"", 0},
        {"\xF0\x9F\x98\x80", 2},  // outside the BMP: two UTF-16 units
        {"a\xFF", 2},             // a stray byte counts as one wide unit, never overruns
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatText::GetTextLength(c.text), c.units) << c.text;
}

TEST_F(ChatTextMeasureTest, TheLongestBeginningNeverSplitsACode) {
    EXPECT_EQ(ChatText::GetLongest(Repeat("字", 30), 25), Repeat("字", 25));
    EXPECT_EQ(ChatText::GetLongest(Repeat("字", 24) + "/微笑", 25), Repeat("字", 24));
    EXPECT_EQ(ChatText::GetLongest("ab", 25), "ab");
}

TEST_F(ChatTextMeasureTest, InstalledCodesReplaceTheDefaultsAndAreTakenLiterally) {
    ChatText::InitEmojFormat({"/a", "/b"});
    EXPECT_EQ(ChatText::GetTextLength("/a/b"), 4);
    EXPECT_EQ(ChatText::GetTextLength("/c"), 1);
    EXPECT_EQ(ChatText::GetTextLength("/微笑"), 3);  // no longer a code

    // Pattern characters are plain text: "/(.*" is a code only where those four bytes stand.
    ChatText::InitEmojFormat({"/(.*"});
    EXPECT_EQ(ChatText::GetTextLength("/(.*"), 2);
    EXPECT_EQ(ChatText::GetTextLength("/xyz"), 2);  // four narrow characters
    EXPECT_EQ(ChatText::GetTextLength("/(.*/(.*"), 4);
}

}  // namespace
