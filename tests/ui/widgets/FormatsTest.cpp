// The shared display formats: short numbers, times, attribute splits, colour tags, fixed lengths.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/TimeSpan.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI::test {
namespace {

using namespace MenuBaseExtensions;

// Feeds fixed inputs to the shared formatters and compares the exact text, mostly through tables
// whose rows mark the borders of a rule. For short numbers a unit starts only above its own size:
// 1000 stays "1000" and 1001 becomes "1K", just as 1e6 is still "1000K". With a unit, decimals are
// cut and a zero is dropped, so 1299999 gives "1.2M" and 1050 gives "1K"; without one the value is
// rounded, so 999.6 gives "1000". Tests that write to labels reset the engine around themselves.
TEST(DisplayFormats, ShortNumbersAreCutToOneDecimalOfTheirUnit) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1000, "1000"},
        {1001, "1K"},
        {1050, "1K"},
        {1234, "1.2K"},
        {1e6, "1000K"},
        {1299999, "1.2M"},
        {-1234567, "-1.2M"},
        {1e9, "1000M"},
        {2.5e9, "2.5B"},
        {1e12, "1T"},
        {1.26e12, "1.2T"},
        {0.4, "0"},
        {-999, "-999"},
        {999.6, "1000"},
        // 3.3e27 is stored just below itself: its remainder is almost a whole step, so it is cut.
        {3.3e27, "3.2G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToFormattedString(c.value), c.text) << c.value;
    // The integer form must follow the same rule as the one for doubles.
    EXPECT_EQ(ToFormattedString(std::int64_t{1500}), "1.5K");
    EXPECT_EQ(ToFormattedFigure(-2000), "-2K");
}

TEST(DisplayFormats, TimesWriteWholeHours) {
    platform::Engine::Instance().Reset();
    auto* label = platform::GameObject::Create("Time")->AddComponent<platform::ui::UiLabel>();
    // Hours do not roll over into days: 100 hours stay 100 and do not become four days and four
    // hours.
    ShowCountDown(platform::TimeSpan(100, 1, 2), label);
    EXPECT_EQ(label->Text(), "100:01:02");
    // Minutes and seconds are padded to two digits, but the hour is not.
    EXPECT_EQ(ToShortTimeString(platform::TimeSpan(3, 5, 9)), "3:05:09");
    EXPECT_EQ(ToShortTimeString(platform::TimeSpan(0, 25, 0)), "0:25:00");
    platform::Engine::Instance().Reset();
}

TEST(DisplayFormats, AttributeDescriptionsSplitIntoNameAndValue) {
    // The name ends where the value begins, at a sign or digit, and spaces inside the value are
    // dropped, so "5 %" becomes "5%". A text that opens with its number has no name, and both
    // results are then empty.
    const struct {
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {
        {"暴击率 5 %", "暴击率", "5%"},
        {"生命值 1200", "生命值", "1200"},
        {"物攻+120", "物攻", "+120"},
        {"Attack 120", "Attack", "120"},
        {"Physical attack 120", "Physical attack", "120"},  // a Latin name keeps its words
        {"Physical attack+50", "Physical attack", "+50"},
        {"物攻加成最大值提升20%", "物攻加成最大", "值提升20%"},  // a Chinese one is at most six
        {"5 Attack", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so the rows expecting empty strings pass only if the function really
        // clears both.
        std::string name = "x", value = "x";
        ParseAttributeDescription(c.text, name, value);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(DisplayFormats, EquipmentAttributesHaveNamesOrHideTheirLabels) {
    platform::Engine::Instance().Reset();
    auto* des = platform::GameObject::Create("Des")->AddComponent<platform::ui::UiLabel>();
    auto* num = platform::GameObject::Create("Num")->AddComponent<platform::ui::UiLabel>();
    SetEquipAttributeLabel(des, num, 100, -5);
    EXPECT_EQ(des->Text(), "物攻");
    EXPECT_EQ(num->Text(), "+-5");
    // No name belongs to 999, so both labels are hidden, the number as well as the description.
    SetEquipAttributeLabel(des, num, 999, 5);
    EXPECT_FALSE(des->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(num->GetGameObject()->ActiveSelf());
    SetEquipAttributeLabel(nullptr, nullptr, 999, 5);  // absent labels are skipped
    platform::Engine::Instance().Reset();
}

TEST(DisplayFormats, ColourTagsAndFixedLengths) {
    EXPECT_EQ(KZExtensions::Color2String({1, 1, 1, 1}), "[ffffff]");
    EXPECT_EQ(KZExtensions::Color2String({0, 0, 0, 1}), "[000000]");
    // Half of 255 is 127.5, cut to 127, which is 7f. The alpha of 0 does not appear in the tag.
    EXPECT_EQ(KZExtensions::Color2String({1, 0.5f, 0, 0}), "[ff7f00]");
    // The length comes first and the number second: 7 is padded to "07".
    EXPECT_EQ(KZExtensions::ChangeStringLength(2, 7), "07");
    EXPECT_EQ(KZExtensions::ChangeStringLength(3, 5), "005");
    // A number that is too long loses its leading digits, so 12345 at length 3 keeps "345"; length
    // 0 keeps nothing.
    EXPECT_EQ(KZExtensions::ChangeStringLength(3, 12345), "345");
    EXPECT_EQ(KZExtensions::ChangeStringLength(0, 7), "");
}

}  // namespace
}  // namespace Orvex::UI::test
