/*
 * Checks how large numbers are shortened for display and how named text styles reach labels. The
 * number test needs no set-up. The style tests run on a fixture that resets the engine and the
 * shared style table, then let the table load from the checkout's assets folder. Styles are
 * applied either directly with ApplyTo or through a helper component that remembers a style, and
 * the tests read the result back from the labels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/InvalidCastException.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/io/Paths.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiLabel.h"
#include "support/CheckoutPaths.h"
#include "ui/localization/BigNumberFormatter.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI {
namespace {

TEST(BigNumberFormatterTest, LargeNumbersTakeShortSuffixes) {
    const BigNumberFormatter f;
    struct Case {
        double x;
        const char* text;
    };
    // Below 1000 the number is rounded to a whole one, so 999.6 gives 1000 with no suffix. Above
    // that three digits are kept: 12345 / 1000 = 12.345 gives 12.3K. Rounding does not move a
    // value to the next suffix: 999999.6 stays in K as 1000.00K. Past the last suffix the number
    // itself grows: 5e170 / 1e165 = 500000.
    for (const Case c : {Case{999, "999"},
                         {999.6, "1000"},
                         {1500, "1.50K"},
                         {12345, "12.3K"},
                         {123456, "123K"},
                         {1000000, "1.00M"},
                         {1.2e78, "1.20vv"},
                         {1.2e81, "1.20xx"},
                         {999999.6, "1000.00K"},
                         {3.4e90, "3.40aaa"},
                         {2e165, "2.00zzz"},
                         {5e170, "500000.00zzz"}}) {
        EXPECT_EQ(f.Format(c.x), c.text) << c.x;
    }
    // One suffix for each factor of 1000, from K at 1e3 to zzz at 1e165: 165 / 3 = 55.
    EXPECT_EQ(BigNumberFormatter::POSTFIXES().size(), 55u);
    // The format string does not change the result, but the argument's type matters: a double is
    // accepted, while an int or a float throws.
    EXPECT_EQ(f.Format("N0", platform::FormatArg(1500.0)), "1.50K");
    EXPECT_THROW(f.Format("", platform::FormatArg(1500)), platform::InvalidCastException);
    EXPECT_THROW(f.Format("", platform::FormatArg(1500.0f)), platform::InvalidCastException);
    EXPECT_EQ(f.GetFormat(typeid(BigNumberFormatter)), &f);
    EXPECT_EQ(f.GetFormat(typeid(int)), nullptr);
}

class StyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // Set for each test, because a test may leave the path elsewhere, as the first one below
        // does.
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        UIStyleForOX::Reset();
    }
    void TearDown() override {
        UIStyleForOX::Reset();
        platform::Engine::Instance().Reset();
    }
};

TEST_F(StyleTest, TheShippedAssetStylesLabelsAndTheHelperGraysAndRevertsToItsFirstLook) {
    const UIStyleForOX& styles = UIStyleForOX::Instance();
    for (int type = 1; type <= 14; ++type)
        EXPECT_NE(styles.Style(static_cast<UIStyleType>(type)), nullptr) << type;
    EXPECT_EQ(styles.Style(static_cast<UIStyleType>(0)), nullptr);

    auto* label = platform::GameObject::Create("Label")->AddComponent<platform::ui::UiLabel>();
    label->SetTrueTypeFont(platform::ui::DynamicFont::Fixed());
    // Red and 11 are marks: they show that applying a type without a style writes nothing.
    label->SetColor(platform::ui::Color::Red());
    label->SetFontSize(11);
    styles.ApplyTo(*label, static_cast<UIStyleType>(0));  // names no style: nothing changes
    EXPECT_EQ(label->GetColor(), platform::ui::Color::Red());
    EXPECT_EQ(label->FontSize(), 11);

    auto* advanced = label->GetGameObject()->AddComponent<AdvancedUILabel>();
    auto* helper = label->GetGameObject()->AddComponent<UIStyleHelper>();
    // Setup styles both labels at once, with no engine step, and fixes the look that Revert
    // returns to.
    helper->Setup(UIStyleType::BigButton, label, advanced);
    const UIStyleForOX::TextStyle& big = *styles.Style(UIStyleType::BigButton);
    EXPECT_EQ(label->GetColor(), big._textColor);
    EXPECT_EQ(label->EffectStyle(), platform::ui::UiLabel::Effect::Shadow);
    EXPECT_EQ(label->GradientTop(), big._gradientTop);
    EXPECT_EQ(advanced->fontSize(), big._textSize);
    EXPECT_EQ(advanced->effectStyle(), AdvancedUILabel::Effect::Shadow);

    // This change makes the first look differ from the one before graying, so Revert cannot pass
    // by restoring the wrong one.
    helper->SetStyle(UIStyleType::TabSelected);
    helper->BeGray();
    EXPECT_EQ(helper->Style(), UIStyleType::GrayButtonLabel);
    EXPECT_EQ(label->FontSize(), styles.Style(UIStyleType::GrayButtonLabel)->_textSize);
    helper->Revert();
    EXPECT_EQ(helper->Style(),
              UIStyleType::BigButton);  // the first look, not the one before graying
    EXPECT_EQ(label->FontSize(), big._textSize);

    // The empty fallback asset leaves labels as they are.
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "tests");
    platform::Resources::UnloadUnusedAssets();
    // The next Instance() call must load from the new path. The references styles and big predate
    // this reset and are not read after it.
    UIStyleForOX::Reset();
    label->SetFontSize(12);
    UIStyleForOX::Instance().ApplyTo(*label, UIStyleType::BigButton);
    EXPECT_EQ(label->FontSize(), 12);
}

// A copied caption (a menu made from its template) keeps its helper, which restyles the copy's own
// label and leaves the template's; a helper given no label styles the one on its object.
TEST_F(StyleTest, ACopiedCaptionRestylesItsOwnLabel) {
    const UIStyleForOX& styles = UIStyleForOX::Instance();
    const auto colour = [&](UIStyleType type) { return styles.Style(type)->_textColor; };
    for (const bool given : {true, false}) {
        auto* label = platform::GameObject::Create("Label")->AddComponent<platform::ui::UiLabel>();
        label->SetTrueTypeFont(platform::ui::DynamicFont::Fixed());
        auto* helper = label->GetGameObject()->AddComponent<UIStyleHelper>();
        // In the second round the helper is never told of a label, so the starting look is applied
        // directly.
        if (given)
            helper->Setup(UIStyleType::TabUnselected, label, nullptr);
        else
            styles.ApplyTo(*label, UIStyleType::TabUnselected);
        platform::GameObject* copy = platform::GameObject::Instantiate(label->GetGameObject());
        auto* copied = copy->GetComponent<UIStyleHelper>();
        ASSERT_NE(copied, nullptr) << given;
        auto* copiedLabel = copy->GetComponent<platform::ui::UiLabel>();
        EXPECT_EQ(copiedLabel->GetColor(), colour(UIStyleType::TabUnselected)) << given;
        copied->SetStyle(UIStyleType::TabSelected);
        EXPECT_EQ(copiedLabel->GetColor(), colour(UIStyleType::TabSelected)) << given;
        // Fails if the copied helper still points at the template's label.
        EXPECT_EQ(label->GetColor(), colour(UIStyleType::TabUnselected)) << given;
    }
}

}  // namespace
}  // namespace Orvex::UI
