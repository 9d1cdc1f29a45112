/*
 * Checks which names are accepted as a single file name and which as a relative path below a
 * folder. A table drives the two yes/no checks. The later tests cover the throwing forms, which
 * report a refusal as UnsafeNameError with the name and a reason, and the joining of an accepted
 * path to its root.
 */
#include "platform/io/SafeName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/UnsafeNameError.h"

using platform::SafeName;
using platform::UnsafeNameError;

namespace {

// Plain is the expected answer of IsPlainName and Relative that of IsSafeRelativePath. A plain
// name is also a one-segment path, so no row has Plain true and Relative false.
struct NameCase {
    std::string Name;
    bool Plain;
    bool Relative;
};

TEST(SafeNameTest, ChecksAgreeWithTheTable) {
    // Two dots are refused as a whole segment, not inside a name such as a..b.png. Bytes above 127
    // pass, control characters do not. A name may have 255 bytes but not 256.
    const NameCase cases[] = {{"ItemConfig", true, true},
                              {"Hero_01.png", true, true},
                              {"a..b.png", true, true},
                              {".hidden", true, true},
                              {"名字.png", true, true},
                              {"UI/CommonMenu", false, true},
                              {"Music/bgm/main.ogg", false, true},
                              {"", false, false},
                              {".", false, false},
                              {"..", false, false},
                              {"../Settings.ini", false, false},
                              {"a/../../b", false, false},
                              {"a/./b", false, false},
                              {"/etc/passwd", false, false},
                              {"a//b", false, false},
                              {"a/", false, false},
                              {"a\\b", false, false},
                              {"..\\x", false, false},
                              {std::string("a\0b", 3), false, false},
                              {"tab\tname", false, false},
                              {"line\nfeed", false, false},
                              {"del\x7F", false, false},
                              {"http://host/x.png", false, false},
                              {std::string(255, 'n'), true, true},
                              {std::string(256, 'n'), false, false}};
    for (const NameCase& c : cases) {
        EXPECT_EQ(SafeName::IsPlainName(c.Name), c.Plain) << c.Name;
        EXPECT_EQ(SafeName::IsSafeRelativePath(c.Name), c.Relative) << c.Name;
    }
}

TEST(SafeNameTest, ResolveUnderJoinsSafePathsAndRefusesEscapes) {
    EXPECT_EQ(SafeName::ResolveUnder("/data", "img/a.png"),
              std::filesystem::path("/data/img/a.png"));
    for (const char* bad : {"../x", "/abs", "a/../../x", "", "a\\..\\x"}) {
        EXPECT_THROW(SafeName::ResolveUnder("/data", bad), UnsafeNameError) << bad;
    }
}

TEST(SafeNameTest, RefusalMessageShowsReasonAndEscapedName) {
    try {
        // The explicit length 8 covers the whole literal. The name also holds a slash and two
        // dots, but the control character is the reason reported.
        SafeName::CheckPlainName(std::string("ev\x01il/..", 8));
        // Reached when no exception came, which would otherwise let the test pass without checking
        // anything.
        FAIL() << "accepted";
    } catch (const UnsafeNameError& e) {
        EXPECT_EQ(e.Name(), std::string("ev\x01il/..", 8));
        EXPECT_STREQ(e.what(), "unsafe file name refused (control character): \"ev\\x01il/..\"");
    }
    EXPECT_NO_THROW(SafeName::CheckPlainName("GlobalSettings.ini"));
    // The path would resolve to b, still inside the folder, yet it is refused: a dot-dot segment
    // is not normalised away.
    EXPECT_THROW(SafeName::CheckSafeRelativePath("a/../b"), UnsafeNameError);
}

}  // namespace
