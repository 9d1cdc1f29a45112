#include "platform/io/SafeName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io/UnsafeNameError.h"

using platform::SafeName;
using platform::UnsafeNameError;

namespace {

struct NameCase {
  std::string Name;
  bool Plain;
  bool Relative;
};

class SafeNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeNameCases, ChecksAgreeWithTheTable) {
  const NameCase& c = GetParam();
  EXPECT_EQ(SafeName::IsPlainName(c.Name), c.Plain) << c.Name;
  EXPECT_EQ(SafeName::IsSafeRelativePath(c.Name), c.Relative) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SafeNameCases,
    ::testing::Values(NameCase{"ItemConfig", true, true}, NameCase{"Hero_01.png", true, true},
                      NameCase{"a..b.png", true, true}, NameCase{".hidden", true, true},
                      NameCase{"名字.png", true, true}, NameCase{"UI/CommonMenu", false, true},
                      NameCase{"Music/bgm/main.ogg", false, true}, NameCase{"", false, false},
                      NameCase{".", false, false}, NameCase{"..", false, false},
                      NameCase{"../Settings.ini", false, false}, NameCase{"a/../../b", false, false},
                      NameCase{"a/./b", false, false}, NameCase{"/etc/passwd", false, false},
                      NameCase{"a//b", false, false}, NameCase{"a/", false, false},
                      NameCase{"a\\b", false, false}, NameCase{"..\\x", false, false},
                      NameCase{std::string("a\0b", 3), false, false}, NameCase{"tab\tname", false, false},
                      NameCase{"line\nfeed", false, false}, NameCase{"del\x7F", false, false},
                      NameCase{"http://host/x.png", false, false}, NameCase{std::string(255, 'n'), true, true},
                      NameCase{std::string(256, 'n'), false, false}));

TEST(SafeNameTest, ResolveUnderJoinsSafePathsAndRefusesEscapes) {
  EXPECT_EQ(SafeName::ResolveUnder("/data", "img/a.png"), std::filesystem::path("/data/img/a.png"));
  for (const char* bad : {"../x", "/abs", "a/../../x", "", "a\\..\\x"}) {
    EXPECT_THROW(SafeName::ResolveUnder("/data", bad), UnsafeNameError) << bad;
  }
}

TEST(SafeNameTest, RefusalMessageShowsReasonAndEscapedName) {
  try {
    SafeName::CheckPlainName(std::string("ev\x01il/..", 8));
    FAIL() << "accepted";
  } catch (const UnsafeNameError& e) {
    EXPECT_EQ(e.Name(), std::string("ev\x01il/..", 8));
    EXPECT_STREQ(e.what(), "unsafe file name refused (control character): \"ev\\x01il/..\"");
  }
  EXPECT_NO_THROW(SafeName::CheckPlainName("GlobalSettings.ini"));
  EXPECT_THROW(SafeName::CheckSafeRelativePath("a/../b"), UnsafeNameError);
}

}  // namespace
