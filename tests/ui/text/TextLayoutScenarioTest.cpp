/*
 * Runs labels through whole UI frames and checks what they print: glyph positions, colours, caret
 * places and the contents of the font texture. The fixture builds a UI root with a camera on top
 * of a local server, from which one test downloads the translation sheet its label then shows. A
 * label is laid out when UiDriver::Step runs, so each test sets its labels up first, steps, and
 * only then reads Printed or ProcessedText.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "../../framework/StaticServerFixture.h"
#include "framework/WebDownload.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/io/Png.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"
#include "ui/text/NewUITextLayout.h"
#include "ui/text/TextServices.h"

namespace Orvex::UI::test {
namespace {

using platform::ui::UiLabel;

class TextLayoutScenarioTest : public Flint::test::StaticServerFixture {
protected:
    // The base fixture starts first and is torn down last. Engine settings, translation sources
    // and input state are static and outlive a test, so they are cleared before the scene is
    // built.
    void SetUp() override {
        StaticServerFixture::SetUp();
        NewUIText::ResetSettings();
        platform::Localization::ClearSources();
        // The display has the same 720 by 1280 size as the root's manual size below.
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiCamera::ResetInputState();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        font = platform::ui::DynamicFont::Fixed();
        InstallTextServices();
    }
    void TearDown() override {
        UninstallTextServices();
        platform::Localization::ClearSources();
        platform::Localization::SetCurrentLanguage("");
        StaticServerFixture::TearDown();
    }

    // The position is local to the root. The label gets the shared font at size 16, and the caller
    // adds overflow mode, alignment and text before stepping.
    UiLabel* AddLabel(const std::string& name, int width, int height,
                      platform::Vector3 position = {}) {
        platform::GameObject* o = platform::GameObject::Create(name, root);
        o->GetTransform()->SetLocalPosition(position);
        auto* label = o->AddComponent<UiLabel>();
        label->SetDimensions(width, height);
        label->SetTrueTypeFont(font);
        label->SetFontSize(16);
        return label;
    }

    platform::GameObject* root = nullptr;
    // Shared with the labels, so a test can ask this font which glyphs their layout has drawn.
    std::shared_ptr<platform::ui::DynamicFont> font;
};

// Shrinking to fit tries sizes it does not print: only the printed size reaches the font texture,
// and the baseline's measuring characters never do.
TEST_F(TextLayoutScenarioTest, AShrinkingLabelDrawsOnlyTheSizeItPrintsIntoTheFontTexture) {
    UiLabel* label = AddLabel("Timer", 40, 20);  // 8 characters at 16 need 64 pixels
    label->SetOverflowMethod(UiLabel::Overflow::ShrinkContent);
    label->SetText("29:49:07");
    platform::ui::UiDriver::Step(1);
    const int printed = label->FinalFontSize();
    // Below 16 proves that the label shrank, and above 1 that it found a fitting size instead of
    // running down to the smallest.
    ASSERT_LT(printed, 16);
    ASSERT_GT(printed, 1);
    EXPECT_EQ(label->Printed().Glyphs.size(), 8u);
    // GetCharacterInfo succeeds just for glyphs already drawn into the texture, while
    // GetCharacterMetrics also answers for undrawn ones. The pair tells a size that was merely
    // measured from one that was printed.
    platform::ui::CharacterInfo info;
    for (int size = printed + 1; size <= 16; ++size)
        EXPECT_FALSE(font->GetCharacterInfo(U'9', info, size)) << size;
    EXPECT_TRUE(font->GetCharacterMetrics(U'9', info, 16));
    ASSERT_TRUE(font->GetCharacterInfo(U'9', info, printed));
    EXPECT_GT(info.UvTopRight.x, info.UvTopLeft.x);
    // The bracket is not in the label's text. It can be measured at the printed size but must not
    // have been drawn.
    EXPECT_FALSE(font->GetCharacterInfo(U')', info, printed));
    EXPECT_TRUE(font->GetCharacterMetrics(U')', info, printed));
    // The same layout as a font that had every tried size drawn (the glyph boxes agree).
    const auto first = label->Printed().Glyphs;
    // Now size 16 is really drawn, and the label is laid out a second time. The first glyphs were
    // copied above because the new layout replaces them.
    font->RequestCharactersInTexture(std::string_view("29:)_-"), 16);
    label->MarkAsChanged();
    // Without this the remembered layout could be used again, and the comparison would prove
    // nothing.
    UiLabel::ClearLayoutCache();
    platform::ui::UiDriver::Step(1);
    ASSERT_EQ(label->Printed().Glyphs.size(), first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(label->Printed().Glyphs[k].V0, first[k].V0);
        EXPECT_EQ(label->Printed().Glyphs[k].V1, first[k].V1);
    }
}

TEST_F(TextLayoutScenarioTest,
       AToolkitLabelShowsTheServedEnglishTextWrappedWithAnEllipsisAndATapPlacesTheCaret) {
    auto sheet =
        Flint::WebDownload::GetAsync(BundleUrl() + devserver::StaticContentPart::SheetName);
    // Frames keep running while the download is under way. The asserts end the test before a
    // missing or failed answer is imported.
    ASSERT_TRUE(StepUntil([&] { return sheet.IsCompleted(); }));
    ASSERT_EQ(sheet.Result().StatusCode, 200);
    auto source = std::make_shared<platform::LanguageSourceData>();
    source->ImportBase64Csv(sheet.Result().Body);
    platform::Localization::AddSource(source);
    platform::Localization::SetCurrentLanguage("English(United States)");

    const std::string text = TranslationManager::FormatById(10869, "Gold", 50);
    EXPECT_EQ(text, "Missing Gold\nSpend 50 jewels to buy the rest?");
    // Here the Chinese text itself is the key of the term.
    EXPECT_EQ(TranslationManager::GetTermTranslation("累计充值100元"),
              "Recharge 100 yuan in total");

    UiLabel* label = AddLabel("Offer", 200, 32, {0, 100, 0});  // 25 letters a line, two lines
    label->SetOverflowMethod(UiLabel::Overflow::ClampContent);
    label->SetText("[ffda48]" + text + "[-]");
    platform::ui::UiDriver::Step(1);
    // The 22 characters up to "buy" and three dots fill the line. The colour tag takes no width,
    // and the closing [-] is cut off with the rest of the text.
    EXPECT_EQ(label->ProcessedText(),
              "[ffda48]Missing Gold\nSpend 50 jewels to buy...");  // 25 letters
    const auto& printed = label->Printed();
    EXPECT_EQ(printed.LineCount, 2);
    ASSERT_FALSE(printed.Glyphs.empty());
    EXPECT_EQ(printed.Glyphs[0].CornerColors[0].ToRgba32(),
              platform::ui::Color::FromBytes(0xff, 0xda, 0x48).ToRgba32());

    // A tap between "Spend" and " 50" on the second line puts the caret before the space.
    const platform::Vector3 local{-100.0f + 5 * 8.0f + 1.0f, 100.0f + 16.0f - 16.0f - 8.0f, 0.0f};
    // The label is 200 wide and centred on x = 0, so its left edge is at -100 and the tap at -59,
    // one pixel past the five letters. In height, 100 + 16 is the top edge, and 16 + 8 further
    // down is the middle of the second line. The point is in the parent's space, so the parent
    // transforms it.
    const platform::Vector3 world = label->GetTransform()->Parent()->TransformPoint(local);
    const int caret = label->GetCharacterIndexAtPosition(world, false);
    // The caret counts the processed text, tag included: 8 + 12 + 1 + 5 = 26.
    EXPECT_EQ(caret, static_cast<int>(std::string("[ffda48]Missing Gold\nSpend").size()));
    std::vector<NewUIText::Vector3> quad;
    platform::ui::TextSettings settings;
    settings.Dynamic = font;
    // The static engine has to be given its settings and prepared before it is called directly,
    // and Release takes them away again.
    NewUITextLayout::Apply(settings);
    NewUIText::Prepare(u"Spend");
    // Equal start and end ask for a caret without a selection. Five letters end at 40, and the
    // caret's quad starts one pixel before that.
    NewUIText::PrintCaretAndSelection(u"Spend", 5, 5, &quad, nullptr);
    EXPECT_EQ(quad[0].x, 39.0f);
    NewUITextLayout::Release();

    // Settings do not leak from one label to the next: a centred label leaves the next one left.
    UiLabel* centred = AddLabel("Centred", 200, 20, {0, -100, 0});
    centred->SetAlignment(platform::ui::TextAlignment::Center);
    centred->SetText("ab");
    UiLabel* left = AddLabel("Left", 200, 20, {0, -200, 0});
    left->SetAlignment(platform::ui::TextAlignment::Left);
    left->SetText("ab");
    platform::ui::UiDriver::Step(1);
    // "ab" is 16 wide, which leaves (200 - 16) / 2 = 92 on each side.
    EXPECT_EQ(centred->Printed().Glyphs[0].V0.x, -100.0f + 92.0f);
    EXPECT_EQ(left->Printed().Glyphs[0].V0.x, -100.0f);
    // After the frame no label's font may remain in the static settings.
    EXPECT_EQ(NewUIText::dynamicFont, nullptr);

    // The picture is written for people to look at. The test itself checks just that the file
    // exists.
    const auto image = platform::ui::UiSnapshot::Render();
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/text-engine-label.png";
    platform::ui::UiSnapshot::WritePng(path, image);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace Orvex::UI::test
