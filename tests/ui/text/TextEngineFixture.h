// The fixture of the text engine tests: a fresh engine, the engine's settings at their defaults with
// the fixed-metrics dynamic font at size 16 (8 pixels a Latin letter, 16 a Chinese one), and an emoji
// atlas whose symbols the tests may switch on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/UiAtlas.h"
#include "ui/text/NewUIText.h"

namespace Orvex::UI::test {

class TextEngineFixture : public ::testing::Test {
protected:
    using T = NewUIText;

    void SetUp() override {
        platform::Engine::Instance().Reset();
        T::ResetSettings();
        Font = platform::ui::DynamicFont::Fixed();
        T::dynamicFont = Font.get();
        T::Update();
        Atlas = platform::GameObject::Create("Emoji")->AddComponent<platform::ui::UiAtlas>();
        Atlas->AddSprite({"smile", 0, 0, 40, 40});
        Atlas->AddSprite({"a", 0, 0, 20, 20});
        Atlas->AddSprite({"ab", 0, 0, 30, 20});
        Symbols = {{u":)", "smile"}, {u":a", "a"}, {u":ab", "ab"}, {u":x", "missing"}};
    }
    void TearDown() override {
        T::ResetSettings();
        platform::Engine::Instance().Reset();
    }

    // Markup on and the emoji atlas in use.
    void UseEmoji() {
        T::encoding = true;
        T::symbolStyle = T::SymbolStyle::Normal;
        T::EmotionAtlas = Atlas;
        T::EmotionSymbols = &Symbols;
        T::Update();
    }

    static std::u16string Wrap(std::u16string_view text, bool* fits = nullptr,
                               bool ellipsis = false, bool semantics = true) {
        std::u16string out;
        const bool result = T::WrapText(text, out, false, false, ellipsis, semantics);
        if (fits)
            *fits = result;
        return out;
    }

    std::shared_ptr<platform::ui::DynamicFont> Font;
    platform::ui::UiAtlas* Atlas = nullptr;
    std::vector<platform::ui::FontSymbol> Symbols;
};

}  // namespace Orvex::UI::test
