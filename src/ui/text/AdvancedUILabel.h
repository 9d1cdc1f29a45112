// The game's own text widget: a toolkit widget laid out by NewUIText. Every text it is given goes
// through the term lookup; it shrinks, clamps, resizes or scrolls (marquee) its text, draws synthetic
// bold, gradients, shadow and outline copies, ends clamped text with an ellipsis, shows emoji of an
// atlas as child sprites (owners may supply their own objects through PrintSymbolEvent and get them
// back through ReuseSymbolEvent), and answers hit tests, links, words, caret moves and overlays.
// Text from players or servers is set through NewUIText::EscapeMarkup; a link's target is handed to
// the caller as data. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HandlerList.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/KeyCode.h"
#include "platform/ui/FontStyle.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/UiWidget.h"
#include "ui/text/NewUIText.h"

namespace platform {
// Forward declarations are enough because this header names these types only behind pointers,
// references and shared_ptr. Code that calls their members needs the full headers.
class GameObject;
}
namespace platform::ui {
class BitmapFont;
class DynamicFont;
class UiAtlas;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI {

// A handler list whose handlers the label calls in order.
template <class Signature>
class SymbolEventList : public platform::HandlerList<Signature> {
public:
    // The callback receives the handler itself, so the caller chooses the arguments and what
    // happens to a result: PrintSymbol keeps a returned object, ClearSymbol passes a vector. call
    // is used as an lvalue and not forwarded, since it may run several times.
    template <class F>
    void ForEach(F&& call) const {
        this->VisitLive([&](const auto& entry) { call(entry.handler); });
    }
};

// Hit tests, caret moves and overlays share one sequence: fetch processedText(), write the
// settings with UpdateNewUIText(), let NewUIText print positions, place them with ApplyOffset(),
// then call ClearFonts(). An exit added after UpdateNewUIText() has to clear the fonts as well.
// Emoji take another path: mSymbolsToPaint is matched by index with mCachedSprites, while objects
// supplied by owners wait in mPrintedSymbols and mSymbolsToReuse until ClearSymbol() hands them
// back.
class AdvancedUILabel : public platform::ui::UiWidget {
public:
    enum class Effect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
    enum class Overflow {
        ShrinkContent = 0,
        ClampContent = 1,
        ResizeFreely = 2,
        ResizeHeight = 3,
        Marquee = 4
    };
    enum class Crispness { Never = 0, OnDesktop = 1, Always = 2 };
    using Symbol = platform::ui::FontSymbol;
    using OnPrintSymbol = std::function<platform::GameObject*(const Symbol& symbol)>;
    using OnReuseSymbol = std::function<void(std::vector<platform::GameObject*>& objects)>;

    AdvancedUILabel();
    AdvancedUILabel(const AdvancedUILabel& other);
    ~AdvancedUILabel() override;
    PLATFORM_CLONABLE(AdvancedUILabel)

    bool UseSemantics = true;
    Crispness keepCrispWhenShrunk = Crispness::OnDesktop;

    // --- text and fonts -------------------------------------------------------------------------
    const std::string& text() const { return mText; }
    void SetText(const std::string& value);
    const std::shared_ptr<platform::ui::BitmapFont>& bitmapFont() const { return mFont; }
    void SetBitmapFont(std::shared_ptr<platform::ui::BitmapFont> font);
    std::shared_ptr<platform::ui::DynamicFont> trueTypeFont() const;
    void SetTrueTypeFont(std::shared_ptr<platform::ui::DynamicFont> font);
    // One font of either kind is enough. Without one, position lookups return 0, caret moves
    // return the index they were given, and PrintOverlay leaves both geometries empty.
    bool isValid() const { return mFont != nullptr || mTrueTypeFont != nullptr; }
    int defaultFontSize() const;
    int fontSize() const { return mFontSize; }
    void SetFontSize(int size);
    int finalFontSize() const;
    platform::ui::FontStyle fontStyle() const { return mFontStyle; }
    void SetFontStyle(platform::ui::FontStyle style);
    NewUIText::Alignment alignment() const { return mAlignment; }
    void SetAlignment(NewUIText::Alignment alignment);
    bool supportEncoding() const { return mEncoding; }
    void SetSupportEncoding(bool on);
    NewUIText::SymbolStyle symbolStyle() const { return mSymbols; }
    void SetSymbolStyle(NewUIText::SymbolStyle style);
    std::string MaterialName() const override;
    std::shared_ptr<platform::ui::UiImage> MainTexture() const override;

    // --- look -----------------------------------------------------------------------------------
    Effect effectStyle() const { return mEffectStyle; }
    void SetEffectStyle(Effect effect);
    const platform::ui::Color& effectColor() const { return mEffectColor; }
    void SetEffectColor(const platform::ui::Color& color);
    platform::Vector2 effectDistance() const { return mEffectDistance; }
    void SetEffectDistance(platform::Vector2 distance);
    bool applyGradient() const { return mApplyGradient; }
    void SetApplyGradient(bool on);
    const platform::ui::Color& gradientTop() const { return mGradientTop; }
    const platform::ui::Color& gradientBottom() const { return mGradientBottom; }
    void SetGradientTop(const platform::ui::Color& color);
    void SetGradientBottom(const platform::ui::Color& color);

    // --- layout ---------------------------------------------------------------------------------
    Overflow overflowMethod() const { return mOverflow; }
    void SetOverflowMethod(Overflow overflow);
    bool overflowEllipsis() const { return mOverflowEllipsis; }
    void SetOverflowEllipsis(bool on);
    int spacingX() const { return mSpacingX; }
    int spacingY() const { return mSpacingY; }
    void SetSpacingX(int x);
    void SetSpacingY(int y);
    bool useFloatSpacing() const { return mUseFloatSpacing; }
    void SetUseFloatSpacing(bool on);
    void SetFloatSpacingX(float x);
    void SetFloatSpacingY(float y);
    // The flag picks one of two independently stored values: with mSpacingX 2 and mFloatSpacingX
    // 1.5 the result is 1.5 while the flag is on and 2.0 while it is off.
    float effectiveSpacingX() const {
        return mUseFloatSpacing ? mFloatSpacingX : static_cast<float>(mSpacingX);
    }
    // GetCharacterIndex adds this to the default font size to get the height of one line step, so
    // it affects caret moves as well as layout.
    float effectiveSpacingY() const {
        return mUseFloatSpacing ? mFloatSpacingY : static_cast<float>(mSpacingY);
    }
    bool keepCrisp() const;
    // Derived from the line limit: 0, the default, and 2 both count as multi-line, and only 1 does
    // not.
    bool multiLine() const { return mMaxLineCount != 1; }
    void SetMultiLine(bool on);
    int maxLineCount() const { return mMaxLineCount; }
    void SetMaxLineCount(int lines);
    float horseRaceSpeed() const { return mHorseRaceSpeed; }
    // ProcessMarquee multiplies the speed by all frames since the start, so a change in mid-run
    // makes the text jump: after 100 frames, going from 1 to 2 moves the shift from 100 to 200.
    void SetHorseRaceSpeed(float pixelsPerFrame) { mHorseRaceSpeed = pixelsPerFrame; }
    // The gap between the end of the text and its next pass. It has an effect only when text plus
    // gap is longer than the label is wide, because the loop is never shorter than the width.
    void SetMarqueeSpace(float pixels) { mMarqueeSpace = pixels; }
    int startTime();

    bool shouldBeProcessed() const { return mShouldBeProcessed; }
    void SetShouldBeProcessed(bool on);
    const std::string& processedText();
    platform::Vector2 printedSize();
    platform::Vector2 LocalSize() const override;
    Corners LocalCorners() const override;
    Corners WorldCorners() const override;
    platform::ui::Vector4 DrawingDimensions() const override;
    bool IsAnchoredHorizontally() const override;
    bool IsAnchoredVertically() const override;

    void ProcessText() { ProcessText(false, true); }
    void ProcessText(bool legacyMode, bool full);
    void ProcessAndRequest();
    void MarkAsChanged() override;
    void MakePixelPerfect() override;
    void AssumeNaturalSize();
    // Writes the label's settings into the engine (callers clear its fonts afterwards).
    void UpdateNewUIText();
    bool Wrap(const std::string& text, std::string& final, int height = 1000000);
    int CalculateOffsetToFit(const std::string& text);
    // start is the index of the first vertex the caller has just added: 0 for a fresh list, or the
    // count taken before printing, as in PrintOverlay.
    platform::Vector2 ApplyOffset(std::vector<platform::Vector3>& verts, int start);
    void ApplyShadow(platform::ui::UiGeometry& g, int start, int end, float x, float y);
    void UpgradeFrom265();

    // --- symbols --------------------------------------------------------------------------------
    platform::ui::UiAtlas* EmotionAtlas() const { return mEmotionAtlas; }
    void SetEmotionAtlas(platform::ui::UiAtlas* atlas);
    // Edits through this reference do not mark the label as changed, whereas AddSymbol does.
    // Adding or removing entries can invalidate pointers obtained from GetSymbol.
    std::vector<Symbol>& Symbols() { return mEmotionSymbols; }
    // The result points into mEmotionSymbols, so use it before the list grows or is cleared. It is
    // null when the sequence is unknown and createIfMissing is false.
    Symbol* GetSymbol(const std::u16string& sequence, bool createIfMissing);
    // A sequence that is already registered has its entry replaced, so the list gains no duplicate
    // through this method.
    void AddSymbol(const std::u16string& sequence, std::string spriteName);
    // The vector is measured from the label's top left corner to the centre of the sprite. The
    // symbol pointer is dereferenced without a check and must not be null.
    const std::vector<std::pair<const Symbol*, platform::Vector3>>& SymbolsToPaint() const {
        return mSymbolsToPaint;
    }
    const std::vector<platform::GameObject*>& PrintedSymbols() const { return mPrintedSymbols; }
    // A handler returns its own object for the symbol, or null for none. A returned object that
    // carries a widget is moved under the label, then sized and placed like the label's own
    // sprite, which is set up too.
    SymbolEventList<platform::GameObject*(const Symbol&)> PrintSymbolEvent;
    // The handlers receive the same vector in turn, so one that takes entries out hides them from
    // the next. The label clears the vector afterwards; a handler must copy the pointers it wants
    // and not keep the reference.
    SymbolEventList<void(std::vector<platform::GameObject*>&)> ReuseSymbolEvent;
    void ClearSymbol();
    // After PrintSymbols, entry i shows symbol i of SymbolsToPaint(). The list can be longer than
    // that one, since sprites are kept for later texts.
    const std::vector<platform::ui::UiSprite*>& CachedSprites() const { return mCachedSprites; }

    // --- hit tests, caret and overlays ------------------------------------------------------------
    int GetCharacterIndexAtPosition(const platform::Vector3& worldPos, bool precise);
    int GetCharacterIndexAtPosition(platform::Vector2 localPos, bool precise);
    std::string GetWordAtPosition(const platform::Vector3& worldPos);
    // Returns an empty string for -1, for an index at or past the end, and for an index on a space
    // or newline.
    std::string GetWordAtCharacterIndex(int characterIndex) const;
    std::string GetUrlAtPosition(const platform::Vector3& worldPos);
    std::string GetUrlAtCharacterIndex(int characterIndex) const;
    // Returns the index the key leads to; when the lookup yields no new index, Up and Home give 0,
    // Down and End give the text length.
    int GetCharacterIndex(int currentIndex, platform::KeyCode key);
    // Either geometry may be null. Those given are cleared first, so their earlier contents are
    // lost.
    void PrintOverlay(int start, int end, platform::ui::UiGeometry* caret,
                      platform::ui::UiGeometry* highlight, const platform::ui::Color& caretColor,
                      const platform::ui::Color& highlightColor);

    // --- value texts (bound to a reporting progress bar or drop-down list) ------------------------
    void SetCurrentProgress();
    void SetCurrentPercent();
    void SetCurrentSelection();

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnFill(platform::ui::UiGeometry& geometry) override;
    void OnInit() override;
    void OnStart() override;
    void OnUninit() override;
    void OnAnchor() override;

private:
    friend class AdvancedUILabelMarquee;
    void Reprocess();
    void ReprocessNow();
    void ClearFonts() const;
    void LeavePanel();
    float RegionX() const;
    float RegionY() const;
    // Expects four vertices per quad in the order bottom left, top left, top right, bottom right,
    // with Verts, Uvs and Cols of equal length. It wraps, clips, adds and removes quads in place.
    void ProcessMarquee(platform::ui::UiGeometry& g);
    void PrintSymbols();
    void PrintSymbol(platform::ui::UiSprite* sprite,
                     const std::pair<const Symbol*, platform::Vector3>& pair);
    void SetSymbolSize(platform::ui::UiWidget* widget,
                       const std::pair<const Symbol*, platform::Vector3>& pair);
    void HandBack();
    static void OnFontChanged(platform::ui::DynamicFont& font);

    std::shared_ptr<platform::ui::DynamicFont> mTrueTypeFont;
    std::shared_ptr<platform::ui::BitmapFont> mFont;
    platform::ui::UiAtlas* mEmotionAtlas = nullptr;
    std::string mText;
    int mFontSize = 16;
    platform::ui::FontStyle mFontStyle = platform::ui::FontStyle::Normal;
    NewUIText::Alignment mAlignment = NewUIText::Alignment::Automatic;
    bool mEncoding = true;
    int mMaxLineCount = 0;
    Effect mEffectStyle = Effect::None;
    platform::ui::Color mEffectColor = platform::ui::Color::Black();
    NewUIText::SymbolStyle mSymbols = NewUIText::SymbolStyle::Normal;
    platform::Vector2 mEffectDistance{1.0f, 1.0f};
    Overflow mOverflow = Overflow::ShrinkContent;
    bool mApplyGradient = false;
    platform::ui::Color mGradientTop = platform::ui::Color::White();
    platform::ui::Color mGradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    int mSpacingX = 0;
    int mSpacingY = 0;
    bool mUseFloatSpacing = false;
    float mFloatSpacingX = 0.0f;
    float mFloatSpacingY = 0.0f;
    bool mOverflowEllipsis = false;
    std::vector<Symbol> mEmotionSymbols;
    bool mShrinkToFit = false;
    int mMaxLineWidth = 0;
    int mMaxLineHeight = 0;
    float mLineWidth = 0.0f;
    bool mMultiline = true;
    float mHorseRaceSpeed = 1.0f;
    float mMarqueeSpace = 1.0f;
    // Plain pointers to components on child objects, which can be destroyed independently of this
    // list. PrintSymbols drops dead entries and SetEmotionAtlas skips them.
    std::vector<platform::ui::UiSprite*> mCachedSprites;
    std::shared_ptr<platform::ui::DynamicFont> mActiveTTF;
    float mDensity = 1.0f;
    bool mShouldBeProcessed = true;
    std::string mProcessedText;
    bool mPremultiply = false;
    platform::Vector2 mCalculatedSize;
    float mScale = 1.0f;
    int mFinalFontSize = 0;
    int mLastWidth = 0;
    int mLastHeight = 0;
    // The frame on which the marquee began; 0 means not started, and ProcessMarquee then stores
    // the current frame.
    int mStartTime = 0;
    std::string _orginalText;
    std::vector<std::pair<const Symbol*, platform::Vector3>> mSymbolsToPaint;
    // Objects that owners supplied during the latest PrintSymbols run.
    std::vector<platform::GameObject*> mPrintedSymbols;
    // Objects from earlier runs, collected here until ClearSymbol offers them back to their
    // owners.
    std::vector<platform::GameObject*> mSymbolsToReuse;
    // Set when PrintSymbols queues objects and reset once they have been handed out, so
    // ClearSymbol does not offer the queue without need.
    bool mReuseSymbolEvent = false;
};

}  // namespace Orvex::UI
