// The caption looks every screen's buttons share: a "txt" label with or without its style helper
// takes the look, the button greys or colours with it, and other labels are left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "platform/ui/Color.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "support/CheckoutPaths.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::UI::test {
namespace {

using platform::GameObject;
using platform::ui::Color;
using platform::ui::UiLabel;

// Builds small button trees, applies the caption looks to them and compares the labels with the
// shared style table. Caption starts each label in red at size 11, so a look that did nothing
// would stand out, and ExpectLook reads the wanted size and colour from UIStyleForOX instead of
// repeating them here. The table and the engine are shared by all tests, so both are reset before
// and after each one.
class CaptionLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        // The path is in place before the style table is reset and before a test first asks for a
        // style.
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        UIStyleForOX::Reset();
    }
    void TearDown() override {
        UIStyleForOX::Reset();
        platform::Engine::Instance().Reset();
    }

    // A label named `name` under `parent`, in a look no style has.
    static UiLabel* Caption(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* label = go->AddComponent<UiLabel>();
        label->SetTrueTypeFont(platform::ui::DynamicFont::Fixed());
        label->SetColor(Color::Red());
        // Red and 11 are also the values the last test checks for on labels that must stay
        // untouched, so a change here has to be made there too.
        label->SetFontSize(11);
        return label;
    }
    // Comes without a caption; tests add one with Caption, and the bare form serves as the case of
    // a button that has none.
    static GameObject* Button() {
        GameObject* btn = GameObject::Create("btn");
        btn->AddComponent<platform::ui::UiCollider>();
        btn->AddComponent<platform::ui::UiButton>();
        return btn;
    }
    static void ExpectLook(const UiLabel& label, UIStyleType style) {
        // The result is dereferenced at once, so a caller may only pass a style the table holds.
        const UIStyleForOX::TextStyle& s = *UIStyleForOX::Instance().Style(style);
        // The style's number in the message tells which round of a loop failed.
        EXPECT_EQ(label.FontSize(), s._textSize) << static_cast<int>(style);
        EXPECT_EQ(label.GetColor(), s._textColor) << static_cast<int>(style);
    }
};

TEST_F(CaptionLooksTest, EachLookReachesABareCaptionAndOneWithItsHelper) {
    // Pairs each look with the style it should apply; a new look of the same signature needs just
    // one more row.
    const std::vector<std::pair<void (*)(GameObject*), UIStyleType>> looks{
        {&Becolor, UIStyleType::NormalButtonText},
        {&BeBigBtn, UIStyleType::BigButton},
        {&Begray, UIStyleType::GrayButtonLabel}};
    for (const auto& [look, style] : looks) {
        GameObject* bare = Button();
        UiLabel* bareTxt = Caption(bare, "txt");
        look(bare);
        ExpectLook(*bareTxt, style);

        GameObject* helped = Button();
        UiLabel* helpedTxt = Caption(helped, "txt");
        auto* helper = helpedTxt->GetGameObject()->AddComponent<UIStyleHelper>();
        // Starts in a style none of the looks uses, so finding the look's style afterwards proves
        // that the helper itself was updated.
        helper->Setup(UIStyleType::TabUnselected, helpedTxt, nullptr);
        look(helped);
        EXPECT_EQ(helper->Style(), style);  // the helper keeps it, so a revert is from there
        ExpectLook(*helpedTxt, style);
    }
}

TEST_F(CaptionLooksTest, TheButtonGreysAndColoursWithItsCaptionAndLeavesOtherLabels) {
    GameObject* btn = Button();
    UiLabel* txt = Caption(btn, "txt");
    UiLabel* other = Caption(btn, "count");
    // Also named "txt", but a child of "count" and not of the button. It tells a lookup among
    // direct children from a search through the whole tree.
    UiLabel* nested = Caption(other->GetGameObject(), "txt");
    auto* button = btn->GetComponent<platform::ui::UiButton>();

    // Greying comes first, so that the enabled state checked after ColourBigButton is a real
    // change and not the button's starting state.
    GreyButton(btn);
    EXPECT_FALSE(button->IsEnabled());
    ExpectLook(*txt, UIStyleType::GrayButtonLabel);
    ColourBigButton(btn);
    EXPECT_TRUE(button->IsEnabled());
    ExpectLook(*txt, UIStyleType::BigButton);
    // Greyed once more for the same reason: the button is enabled at this point, and ColourButton
    // would have nothing to switch back.
    GreyButton(btn);
    ColourButton(btn);
    EXPECT_TRUE(button->IsEnabled());
    ExpectLook(*txt, UIStyleType::NormalButtonText);
    // Checked after all four calls, so a change made by any of them and not undone would show.
    for (const UiLabel* untouched : {other, nested}) {
        EXPECT_EQ(untouched->FontSize(), 11);
        EXPECT_EQ(untouched->GetColor(), Color::Red());
    }

    // Null, or a button without a caption, is left alone.
    GreyButton(nullptr);
    ColourBigButton(nullptr);
    Begray(nullptr);
    GameObject* plain = Button();
    // With no "txt" to colour, the call must simply return and leave the button enabled.
    ColourButton(plain);
    EXPECT_TRUE(plain->GetComponent<platform::ui::UiButton>()->IsEnabled());
}

}  // namespace
}  // namespace Orvex::UI::test
