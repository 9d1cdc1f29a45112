/*
 * Runs one long scenario over a real label and sprite, with a language server fixture behind them.
 * A label with escaped text, an emoji, a link and an outline is laid out and queried first.
 * English is then chosen, which goes through two messages and a download before it can be applied.
 * Last, a sprite takes its picture from the bundle of the new language. The steps depend on each
 * other: the picture can only change once the language is applied and its bundle has loaded.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../localization/LanguageServerFixture.h"
#include "framework/AssetBundleManager.h"
#include "platform/base/Utf.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/UISpriteLocalize.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI::test {
namespace {

class AdvancedLabelScenarioTest : public LanguageServerFixture {
protected:
    void SetUp() override {
        LanguageServerFixture::SetUp();
        // The text settings are static, so values left by an earlier test would otherwise leak
        // into this one.
        NewUIText::ResetSettings();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiCamera::ResetInputState();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        root = platform::GameObject::Create("UI Root");
        // The manual size equals the display set above, so one interface unit is one pixel.
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
    }

    platform::GameObject* root = nullptr;
};

TEST_F(AdvancedLabelScenarioTest,
       AnAdvancedLabelWithEmojiLinkAndOutlineThenEnglishThroughADownloadAndItsSprite) {
    auto* atlas =
        platform::GameObject::Create("Emoji", root)->AddComponent<platform::ui::UiAtlas>();
    atlas->AddSprite({"smile", 0, 0, 24, 24});
    platform::GameObject* object = platform::GameObject::Create("Notice", root);
    object->GetTransform()->SetLocalPosition({0, 200, 0});
    auto* label = object->AddComponent<AdvancedUILabel>();
    label->SetTrueTypeFont(platform::ui::DynamicFont::Fixed());
    label->SetFontSize(24);
    label->SetDimensions(400, 60);
    label->SetEffectStyle(AdvancedUILabel::Effect::Outline);
    label->SetEmotionAtlas(atlas);
    label->AddSymbol(u":)", "smile");
    // The player's name is escaped: its brackets print; the link and the emoji are the label's own.
    const std::string name = NewUIText::EscapeMarkup("[b]Ann[-]");
    label->SetText(name + " :) [url=guild/7][ffda48]Guild[-][/url]");
    platform::ui::UiDriver::Step(1);
    ASSERT_FALSE(label->Geometry().Verts.empty());
    ASSERT_EQ(label->CachedSprites().size(), 1u);
    EXPECT_EQ(label->CachedSprites()[0]->SpriteName(), "smile");
    const std::string units = label->text();
    // Character indices count UTF-16 units of the text with its tags, not bytes, so the part
    // before "Guild" is measured that way. Adding 1 lands on the "u", inside the link.
    const int inLink =
        static_cast<int>(platform::Utf::Utf16Length(units.substr(0, units.find("Guild")))) + 1;
    EXPECT_EQ(label->GetUrlAtCharacterIndex(inLink), "guild/7");
    EXPECT_EQ(label->Geometry().Verts.size() % (4 * 5), 0u);  // four outline copies and the text

    // English needs a download: offered, fetched from the local server, then the restart notice quits.
    const int quits = platform::Application::QuitCount();
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_EQ(messages.size(), 1u);
    // The second member of a message is its confirm action. Confirming the offer starts the
    // download, and the second message appears only after some steps.
    messages.back().second();
    ASSERT_TRUE(StepUntil([&] { return messages.size() == 2; }));
    messages.back().second();
    EXPECT_EQ(platform::Application::QuitCount(), quits + 1);

    // After the restart, choosing English applies it and its sprite bundle serves the localized picture.
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    EXPECT_EQ(manager->CurrentLanguage(), LocalizationManager::English);
    ASSERT_TRUE(StepUntil([&] { return bundles->AssetBundle() != nullptr; }));
    platform::GameObject* start = platform::GameObject::Create("Start", root);
    // Kept inactive until the built-in picture and the localizing component are both in place, so
    // activation finds a picture name to look up.
    start->SetActive(false);
    auto* sprite = start->AddComponent<platform::ui::Ui2DSprite>();
    auto builtIn = std::make_shared<platform::ui::SpriteFrame>();
    builtIn->Name = "btn_start.png";
    sprite->SetSprite2D(builtIn);
    sprite->SetDimensions(120, 60);
    start->AddComponent<UISpriteLocalize>();
    start->SetActive(true);
    platform::ui::UiDriver::Step(1);
    ASSERT_NE(sprite->Sprite2D(), nullptr);
    EXPECT_NE(sprite->Sprite2D(), builtIn);
    // The built-in frame was made without a texture, so a texture here must come from the
    // replacement.
    EXPECT_NE(sprite->Sprite2D()->Texture, nullptr);

    EXPECT_TRUE(WriteSnapshot("advanced-label-english.png"));
}

}  // namespace
}  // namespace Orvex::UI::test
