// A widget that prints text with a bitmap or dynamic font: size, style, colour, shadow or outline
// effects, a vertical gradient, character and line spacing, a line limit and what happens when the
// text does not fit (shrink it, cut it, or resize the widget freely or in height). Measuring, line
// breaking and character positions come from the installed TextLayout, so a richer layout can take
// the toolkit's own place for every label. Text is laid out lazily, when it is drawn or measured,
// and only as far as a change needs: a change that moves no glyph (a colour, the alpha, a pivot
// that keeps the alignment) keeps the laid-out lines, and short texts laid out before with the same
// settings (numbers that tick) are taken from a shared cache of layouts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/HandlerList.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/PrintedText.h"
#include "platform/ui/TextSettings.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

class BitmapFont;
class DynamicFont;
class TextLayout;

class UiLabel : public UiWidget {
public:
    enum class Effect { None, Shadow, Outline, Outline8 };
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

    UiLabel();
    UiLabel(const UiLabel& other);
    ~UiLabel() override;
    PLATFORM_CLONABLE(UiLabel)

    // The layout every label uses; null puts the toolkit's own back.
    static void SetTextLayout(std::shared_ptr<TextLayout> layout);
    static TextLayout& GetTextLayout();
    // Forgets the shared layouts of short texts (a font's glyphs were changed in place).
    static void ClearLayoutCache();

    // --- text and font -----------------------------------------------------------------------------

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Whether a text that says something was ever set on the label (or on the one it was cloned
    // from): its screen fills it.
    bool TextGiven() const { return given_; }
    // Marks the text as the fixed caption of a template: it passes the caption lookup when the
    // label starts, and again on every ShowCaptionsAgain. Setting another text makes it the
    // screen's own.
    void MarkCaption() {
        caption_ = !text_.empty();
        captionSource_.clear();
    }
    bool IsCaption() const { return caption_; }
    // Sets a fixed caption as a template has it (the source language's text): shown in the current
    // language now, and anew after every language change until another text is set.
    void SetCaption(std::string source);
    // A fixed caption in the current language, or nothing to show it as the template has it.
    using CaptionLookup = std::optional<std::string> (*)(std::string_view caption);
    static void SetCaptionLookup(CaptionLookup lookup);
    // Every started label still showing its caption asks the lookup anew (the language changed).
    static void ShowCaptionsAgain();

    const std::shared_ptr<BitmapFont>& GetBitmapFont() const { return bitmapFont_; }
    // Setting one font clears the other.
    void SetBitmapFont(std::shared_ptr<BitmapFont> font);
    // The dynamic font set, else the one the bitmap font stands for.
    std::shared_ptr<DynamicFont> TrueTypeFont() const;
    void SetTrueTypeFont(std::shared_ptr<DynamicFont> font);
    // A font is set.
    bool IsValid() const;

    int FontSize() const { return fontSize_; }
    // Clamped to 0..256.
    void SetFontSize(int size);
    // The dynamic font size, else the bitmap font's own size, else 16.
    int DefaultFontSize() const;
    // The size printed at after shrinking.
    int FinalFontSize();
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool SupportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool on);

    // --- look ----------------------------------------------------------------------------------------

    Effect EffectStyle() const { return effect_; }
    void SetEffectStyle(Effect effect);
    const Color& EffectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color);
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance);
    bool ApplyGradient() const { return gradient_; }
    void SetApplyGradient(bool on);
    const Color& GradientTop() const { return gradientTop_; }
    const Color& GradientBottom() const { return gradientBottom_; }
    void SetGradient(const Color& top, const Color& bottom);

    // --- layout --------------------------------------------------------------------------------------

    Overflow OverflowMethod() const { return overflow_; }
    void SetOverflowMethod(Overflow overflow);
    int SpacingX() const { return spacingX_; }
    int SpacingY() const { return spacingY_; }
    void SetSpacing(int x, int y);
    int MaxLineCount() const { return maxLines_; }
    // At least 0 (no limit).
    void SetMaxLineCount(int lines);
    bool MultiLine() const { return maxLines_ != 1; }
    void SetMultiLine(bool multiLine);

    // --- results -------------------------------------------------------------------------------------

    // The text as printed: wrapped, with markup.
    const std::string& ProcessedText();
    Vector2 PrintedSize();
    Vector2 LocalSize() const override;
    // Glyph quads and caret stops in the label's local space.
    const PrintedText& Printed();
    // Lays the text out now.
    void ProcessText();
    // Whether the laid-out text holds the whole text: false when it was cut to the label's
    // rectangle (clamped, or shrunk to the smallest size and still too long).
    bool Fits();

    // The index (code points of the processed text) of the character under or nearest to a world
    // point; with `precise`, -1 unless the point lies on a glyph.
    int GetCharacterIndexAtPosition(const Vector3& worldPoint, bool precise);
    // The link target of the link text under a world point, "" when none.
    std::string GetUrlAtPosition(const Vector3& worldPoint);

    std::string MaterialName() const override;
    bool UsesMaterial(std::string_view name) const override;
    std::shared_ptr<UiImage> MainTexture() const override;
    void MarkAsChanged() override;
    // Resizes a freely resizing label to its text, then rounds its position.
    void MakePixelPerfect() override;
    // The size of the whole text printed without limits.
    void AssumeNaturalSize();

protected:
    void OnFill(UiGeometry& geometry) override;
    void OnInit() override;
    void OnUninit() override;
    void OnStart() override;

private:
    TextSettings Settings(int fontSize) const;
    // Writes into `key` what places the glyphs, then what colours them; returns where the colours
    // start (the two parts are compared apart between layouts, and whole in the shared cache).
    std::size_t LayoutKey(const TextSettings& s, std::string& key) const;
    // Wraps, measures and prints the text from scratch.
    void LayOut(TextSettings s);
    // A resizing overflow takes the printed size (kept or fresh) as the widget's size.
    void FitToPrintedSize();
    // The block-space print moved into the label's local space.
    void PlaceInLocalSpace();
    TextAlignment EffectiveAlignment() const;
    // Offset from the text block's top-left to the label's local space.
    Vector2 TextOffset() const;
    void Watch(const std::shared_ptr<DynamicFont>& font);
    void Unwatch();
    // The caption in the current language (as the template has it when nothing translates it).
    void ShowCaption();
    void ListCaption();
    void UnlistCaption();

    std::string text_;
    std::shared_ptr<BitmapFont> bitmapFont_;
    std::shared_ptr<DynamicFont> dynamicFont_;
    int fontSize_ = 16;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAlignment alignment_ = TextAlignment::Automatic;
    bool encoding_ = true;
    Effect effect_ = Effect::None;
    Color effectColor_ = Color::Black();
    Vector2 effectDistance_{1.0f, 1.0f};
    bool gradient_ = false;
    Color gradientTop_ = Color::White();
    Color gradientBottom_{0.7f, 0.7f, 0.7f, 1.0f};
    Overflow overflow_ = Overflow::ShrinkContent;
    int spacingX_ = 0;
    int spacingY_ = 0;
    int maxLines_ = 0;

    bool given_ = false;
    bool caption_ = false;
    std::string captionSource_;  // the caption as the template has it, once started
    std::size_t captionSlot_ = static_cast<std::size_t>(-1);  // in the started captions' list
    bool shouldBeProcessed_ = true;
    bool laidOut_ = false;  // processed_ and printed_ hold the layout of layoutKey_
    std::string layoutKey_;
    std::string lookKey_;
    Vector2 placedOffset_;  // the offset printedLocal_ was moved by
    bool fits_ = true;
    std::string processed_;
    Vector2 printedSize_;
    int finalFontSize_ = 0;
    PrintedText printed_;       // in text-block space
    PrintedText printedLocal_;  // in the label's local space
    std::shared_ptr<DynamicFont> watched_;
    SubscriptionToken watchToken_ = 0;
};

}  // namespace platform::ui
