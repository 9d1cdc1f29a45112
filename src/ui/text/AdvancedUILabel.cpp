/*
 * Wraps, measures and draws a text label that can shrink its text, resize itself, scroll or add
 * shadow and outline passes. Setters store a value and raise flags; ProcessText later wraps the
 * text, picks the font size and, in the resizing modes, sets the widget size, and OnFill turns the
 * result into vertices. Measuring and printing go through NewUIText, static state shared with
 * other labels, so UpdateNewUIText must load this label's settings before use and ClearFonts drops
 * the font pointers afterwards. Initialised labels are also kept in one list, through which a
 * rebuilt font texture reaches the labels that use it.
 */
#include "ui/text/AdvancedUILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Utf.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;
using platform::ui::Color;
using platform::ui::UiGeometry;

namespace {

constexpr int Unlimited = 1000000;

int Round(float f) {
    return Mathf::RoundToInt(f);
}
// Odd sizes go up by one (37 becomes 38, 38 stays), so half of a size is still a whole number.
int Even(int v) {
    return (v & 1) == 1 ? v + 1 : v;
}

// Holds plain pointers without ownership, so a label must take itself out before it dies. The
// function-local static is built on first use, whatever the order of static initialisation.
std::vector<AdvancedUILabel*>& mList() {
    static std::vector<AdvancedUILabel*> list;
    return list;
}

// Turns the two characters backslash and n into one line break. A backslash at the very end is
// kept, since the i + 1 check stops the look-ahead there. Two backslashes followed by n give one
// backslash and a line break, because only the second one stands directly before the n.
void ReplaceBackslashN(std::string& t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(t[i]);
        }
    }
    t = std::move(out);
}

// Rounds alpha to the nearest of 256 steps: 0.5 becomes 128 / 255, about 0.502. Values outside 0
// to 1 are clamped first.
Color With8BitAlpha(Color c) {
    c.a = static_cast<float>(Round(Mathf::Clamp01(c.a) * 255.0f)) / 255.0f;
    return c;
}

}  // namespace

AdvancedUILabel::AdvancedUILabel() {
    SetAnchorsWithoutTargets(true);  // a label that resizes itself anchors without targets
}

// Only settings are copied. Processed text, measured size, symbol queues and the active font are
// worked out again by the copy, which also enters mList only through its own OnInit.
AdvancedUILabel::AdvancedUILabel(const AdvancedUILabel& other)
    : platform::ui::UiWidget(other),
      UseSemantics(other.UseSemantics),
      keepCrispWhenShrunk(other.keepCrispWhenShrunk),
      mTrueTypeFont(other.mTrueTypeFont),
      mFont(other.mFont),
      mEmotionAtlas(other.mEmotionAtlas),
      mText(other.mText),
      mFontSize(other.mFontSize),
      mFontStyle(other.mFontStyle),
      mAlignment(other.mAlignment),
      mEncoding(other.mEncoding),
      mMaxLineCount(other.mMaxLineCount),
      mEffectStyle(other.mEffectStyle),
      mEffectColor(other.mEffectColor),
      mSymbols(other.mSymbols),
      mEffectDistance(other.mEffectDistance),
      mOverflow(other.mOverflow),
      mApplyGradient(other.mApplyGradient),
      mGradientTop(other.mGradientTop),
      mGradientBottom(other.mGradientBottom),
      mSpacingX(other.mSpacingX),
      mSpacingY(other.mSpacingY),
      mUseFloatSpacing(other.mUseFloatSpacing),
      mFloatSpacingX(other.mFloatSpacingX),
      mFloatSpacingY(other.mFloatSpacingY),
      mOverflowEllipsis(other.mOverflowEllipsis),
      mEmotionSymbols(other.mEmotionSymbols),
      mHorseRaceSpeed(other.mHorseRaceSpeed),
      mMarqueeSpace(other.mMarqueeSpace) {}

AdvancedUILabel::~AdvancedUILabel() {
    // OnUninit normally removed the pointer already; erasing an absent entry does nothing, so both
    // places can do it and a label destroyed without OnUninit leaves no dangling pointer.
    std::erase(mList(), this);
}

// --- properties ------------------------------------------------------------------------------------

void AdvancedUILabel::Reprocess() {
    // Nothing is computed here. The wrap waits until a getter such as processedText or LocalSize
    // finds mShouldBeProcessed set, so several setters in a row cost one pass.
    changed_ = true;
    mShouldBeProcessed = true;
}

// For changes whose new size should be ready when the setter returns, instead of at the next read.
void AdvancedUILabel::ReprocessNow() {
    Reprocess();
    ProcessAndRequest();
}

// A font or material change moves the label to another draw call: it leaves its panel and, when it
// is drawn, joins again.
void AdvancedUILabel::LeavePanel() {
    RemoveFromPanel();
    if (IsActiveAndEnabled())
        CreatePanel();
}

// NewUIText holds raw pointers while the label holds shared ones. Clearing them after each use
// keeps the static state from pointing at a font that has since been freed.
void AdvancedUILabel::ClearFonts() const {
    NewUIText::bitmapFont = nullptr;
    NewUIText::dynamicFont = nullptr;
}

void AdvancedUILabel::SetText(const std::string& value) {
    // The untranslated value is stored before the early return below, so it is updated even when
    // the visible text stays the same.
    _orginalText = value;
    std::string t = TranslationManager::GetTermTranslation(value);
    if (t.empty())
        t = value;
    ReplaceBackslashN(t);
    // The comparison uses the translated text with its line breaks replaced: two terms with the
    // same translation cause no new layout and no collider update.
    if (t == mText)
        return;
    if (t.empty()) {
        if (!mText.empty()) {
            mText.clear();
            MarkAsChanged();
            ProcessAndRequest();
        }
    } else {
        mText = std::move(t);
        MarkAsChanged();
        // Wrapping at once, not lazily, gives the resizing modes their new size before
        // ResizeCollider runs below.
        ProcessAndRequest();
    }
    if (AutoResizeBoxCollider())
        ResizeCollider();
}

void AdvancedUILabel::SetBitmapFont(std::shared_ptr<platform::ui::BitmapFont> font) {
    if (font == mFont)
        return;
    LeavePanel();
    // Each font setter clears the other font, so the two are not set together; MaterialName,
    // MainTexture and UpdateNewUIText look at mFont first and would otherwise ignore the dynamic
    // font.
    mTrueTypeFont.reset();
    mFont = std::move(font);
    MarkAsChanged();
}

// The label's own dynamic font wins, then the one behind the bitmap font. Null means the glyphs
// come from a pure bitmap font, or that there is no font; sizing and density code branches on
// this.
std::shared_ptr<platform::ui::DynamicFont> AdvancedUILabel::trueTypeFont() const {
    if (mTrueTypeFont)
        return mTrueTypeFont;
    return mFont ? mFont->DynamicFontRef() : nullptr;
}

void AdvancedUILabel::SetTrueTypeFont(std::shared_ptr<platform::ui::DynamicFont> font) {
    if (font == mTrueTypeFont)
        return;
    mActiveTTF.reset();
    LeavePanel();
    mTrueTypeFont = std::move(font);
    Reprocess();
    // Must come before ProcessAndRequest: UpdateNewUIText takes mFont when it is set, so the text
    // would still be measured with the old font.
    mFont.reset();
    mActiveTTF = mTrueTypeFont;
    ProcessAndRequest();
    if (mActiveTTF)
        UiWidget::MarkAsChanged();
}

// A dynamic font is rendered at the requested size. A pure bitmap font starts from its built-in
// size, and mFontSize then acts through fontScale: built at 20 with 30 requested gives a scale of
// 1.5.
int AdvancedUILabel::defaultFontSize() const {
    if (trueTypeFont())
        return mFontSize;
    return mFont ? mFont->DefaultSize() : 16;
}

void AdvancedUILabel::SetFontSize(int size) {
    // Clamping before the comparison means that asking for 300 twice stores 256 once and does no
    // work the second time.
    size = std::clamp(size, 0, 256);
    if (size == mFontSize)
        return;
    mFontSize = size;
    ReprocessNow();
}

// The size after shrinking. Without crisp rendering mFinalFontSize stays at the start size and
// mScale carries the reduction, so 30 at 0.8 gives 24; with it, mFinalFontSize itself was lowered
// and mScale is 1.
int AdvancedUILabel::finalFontSize() const {
    return Round(static_cast<float>(mFinalFontSize) * mScale);
}

void AdvancedUILabel::SetFontStyle(platform::ui::FontStyle style) {
    if (style == mFontStyle)
        return;
    mFontStyle = style;
    ReprocessNow();
}

void AdvancedUILabel::SetAlignment(NewUIText::Alignment alignment) {
    if (alignment == mAlignment)
        return;
    mAlignment = alignment;
    ReprocessNow();
}

void AdvancedUILabel::SetSupportEncoding(bool on) {
    if (on == mEncoding)
        return;
    mEncoding = on;
    Reprocess();
}

void AdvancedUILabel::SetSymbolStyle(NewUIText::SymbolStyle style) {
    if (style == mSymbols)
        return;
    mSymbols = style;
    Reprocess();
}

std::string AdvancedUILabel::MaterialName() const {
    if (!material_.empty())
        return material_;
    if (mFont)
        return mFont->MaterialName();
    return mTrueTypeFont ? mTrueTypeFont->MaterialName() : std::string();
}

std::shared_ptr<platform::ui::UiImage> AdvancedUILabel::MainTexture() const {
    if (mFont) {
        // The font may refer to another one; the texture has to come from the resolved font, and
        // its atlas goes before a texture of its own.
        const platform::ui::BitmapFont* font = mFont->Resolved();
        if (const platform::ui::UiAtlas* atlas = font->Atlas())
            return atlas->Texture();
        return font->Texture();
    }
    return mTrueTypeFont ? mTrueTypeFont->Texture() : nullptr;
}

void AdvancedUILabel::SetEffectStyle(Effect effect) {
    if (effect == mEffectStyle)
        return;
    mEffectStyle = effect;
    Reprocess();
}

void AdvancedUILabel::SetEffectColor(const Color& color) {
    if (color == mEffectColor)
        return;
    mEffectColor = color;
    // Without an effect the colour is not drawn, so it is only stored; turning the effect on later
    // marks the label anyway. The gradient colours follow the same rule.
    if (mEffectStyle != Effect::None)
        Reprocess();
}

void AdvancedUILabel::SetEffectDistance(Vector2 distance) {
    if (distance == mEffectDistance)
        return;
    mEffectDistance = distance;
    Reprocess();
}

void AdvancedUILabel::SetApplyGradient(bool on) {
    if (on == mApplyGradient)
        return;
    mApplyGradient = on;
    MarkAsChanged();
}

void AdvancedUILabel::SetGradientTop(const Color& color) {
    if (color == mGradientTop)
        return;
    mGradientTop = color;
    if (mApplyGradient)
        MarkAsChanged();
}

void AdvancedUILabel::SetGradientBottom(const Color& color) {
    if (color == mGradientBottom)
        return;
    mGradientBottom = color;
    if (mApplyGradient)
        MarkAsChanged();
}

void AdvancedUILabel::SetOverflowMethod(Overflow overflow) {
    if (overflow == mOverflow)
        return;
    mOverflow = overflow;
    Reprocess();
}

void AdvancedUILabel::SetOverflowEllipsis(bool on) {
    if (on == mOverflowEllipsis)
        return;
    mOverflowEllipsis = on;
    MarkAsChanged();
}

void AdvancedUILabel::SetSpacingX(int x) {
    if (x == mSpacingX)
        return;
    mSpacingX = x;
    MarkAsChanged();
}

void AdvancedUILabel::SetSpacingY(int y) {
    if (y == mSpacingY)
        return;
    mSpacingY = y;
    MarkAsChanged();
}

void AdvancedUILabel::SetUseFloatSpacing(bool on) {
    if (on == mUseFloatSpacing)
        return;
    mUseFloatSpacing = on;
    Reprocess();
}

void AdvancedUILabel::SetFloatSpacingX(float x) {
    if (Mathf::Approximately(x, mFloatSpacingX))
        return;
    mFloatSpacingX = x;
    MarkAsChanged();
}

void AdvancedUILabel::SetFloatSpacingY(float y) {
    if (Mathf::Approximately(y, mFloatSpacingY))
        return;
    mFloatSpacingY = y;
    MarkAsChanged();
}

// Crisp shrinking renders the glyphs anew at each smaller size, which only a dynamic font can do;
// bitmap glyphs can only be scaled.
bool AdvancedUILabel::keepCrisp() const {
    return trueTypeFont() != nullptr && keepCrispWhenShrunk == Crispness::Always;
}

void AdvancedUILabel::SetMultiLine(bool on) {
    if (on == multiLine())
        return;
    // 0 stands for no limit on lines, so turning multi-line off replaces any earlier limit by 1.
    mMaxLineCount = on ? 0 : 1;
    Reprocess();
}

void AdvancedUILabel::SetMaxLineCount(int lines) {
    lines = std::max(0, lines);
    if (lines == mMaxLineCount)
        return;
    mMaxLineCount = lines;
    Reprocess();
    if (mOverflow == Overflow::ShrinkContent)
        MakePixelPerfect();
}

// Records the frame of the first call. Because 0 means not yet set, a first call in frame 0
// records nothing lasting and the next call tries again.
int AdvancedUILabel::startTime() {
    if (mStartTime == 0)
        mStartTime = platform::Time::frameCount();
    return mStartTime;
}

void AdvancedUILabel::SetShouldBeProcessed(bool on) {
    if (on) {
        mShouldBeProcessed = true;
        changed_ = true;
    } else {
        // Drops only the pending wrap; changed_ stays as it was, so a redraw that was already
        // asked for still happens.
        mShouldBeProcessed = false;
    }
}

const std::string& AdvancedUILabel::processedText() {
    // Catches size changes that did not go through this class, such as anchoring. When ProcessText
    // itself resizes the label, the next call sees the new size and wraps once more.
    if (mLastWidth != width_ || mLastHeight != height_) {
        mLastWidth = width_;
        mLastHeight = height_;
        mShouldBeProcessed = true;
    }
    if (mShouldBeProcessed)
        ProcessText(false, true);
    return mProcessedText;
}

Vector2 AdvancedUILabel::printedSize() {
    if (mShouldBeProcessed)
        ProcessText(false, true);
    return mCalculatedSize;
}

// In the resizing modes the size depends on the wrapped text, so a pending wrap must run first.
// The const_cast allows that lazy work in a const getter; the corner and dimension getters below
// do the same.
Vector2 AdvancedUILabel::LocalSize() const {
    if (mShouldBeProcessed)
        const_cast<AdvancedUILabel*>(this)->ProcessText(false, true);
    return UiWidget::LocalSize();
}

AdvancedUILabel::Corners AdvancedUILabel::LocalCorners() const {
    if (mShouldBeProcessed)
        const_cast<AdvancedUILabel*>(this)->ProcessText(false, true);
    return UiWidget::LocalCorners();
}

AdvancedUILabel::Corners AdvancedUILabel::WorldCorners() const {
    if (mShouldBeProcessed)
        const_cast<AdvancedUILabel*>(this)->ProcessText(false, true);
    return UiWidget::WorldCorners();
}

platform::ui::Vector4 AdvancedUILabel::DrawingDimensions() const {
    if (mShouldBeProcessed)
        const_cast<AdvancedUILabel*>(this)->ProcessText(false, true);
    return UiWidget::DrawingDimensions();
}

bool AdvancedUILabel::IsAnchoredHorizontally() const {
    // A freely resizing label sets its own width, so it reports the axis as taken even without
    // anchors. ResizeHeight does this for the vertical axis alone.
    return UiWidget::IsAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

bool AdvancedUILabel::IsAnchoredVertically() const {
    return UiWidget::IsAnchoredVertically() || mOverflow == Overflow::ResizeFreely ||
           mOverflow == Overflow::ResizeHeight;
}

// --- processing ------------------------------------------------------------------------------------

float AdvancedUILabel::RegionX() const {
    // The region is held as fractions with the minimum in x, y and the maximum in z, w: 0.25 to
    // 0.75 gives 0.5, half of the width.
    return drawRegion_.z - drawRegion_.x;
}
float AdvancedUILabel::RegionY() const {
    return drawRegion_.w - drawRegion_.y;
}

void AdvancedUILabel::ProcessAndRequest() {
    if (isValid())
        ProcessText(false, true);
}

void AdvancedUILabel::MarkAsChanged() {
    Reprocess();
    UiWidget::MarkAsChanged();
}

// With legacyMode the limits come from the old line fields, where 0 means unlimited, and the font
// size from the transform's scale. With full the method loads the shared settings itself and
// clears the fonts at the end; UpdateNewUIText passes false when it calls back, which prevents
// endless recursion.
void AdvancedUILabel::ProcessText(bool legacyMode, bool full) {
    if (!isValid())
        return;
    changed_ = true;
    // Cleared before the work, so a getter reached during this pass does not start another one.
    mShouldBeProcessed = false;
    const float regionX = RegionX(), regionY = RegionY();
    NewUIText::rectWidth = legacyMode ? (mMaxLineWidth != 0 ? mMaxLineWidth : Unlimited) : width_;
    NewUIText::rectHeight =
        legacyMode ? (mMaxLineHeight != 0 ? mMaxLineHeight : Unlimited) : height_;
    NewUIText::regionWidth = regionX != 1.0f
                                 ? Round(regionX * static_cast<float>(NewUIText::rectWidth))
                                 : NewUIText::rectWidth;
    NewUIText::regionHeight = regionY != 1.0f
                                  ? Round(regionY * static_cast<float>(NewUIText::rectHeight))
                                  : NewUIText::rectHeight;
    // The absolute value lets a mirrored transform with a negative scale still give a usable font
    // size.
    mFinalFontSize =
        std::abs(legacyMode ? Round(GetTransform()->LocalScale().x) : defaultFontSize());
    mScale = 1.0f;
    // No text fits in less than one unit of width, while a height of 0 is let through. Nothing has
    // been loaded into the shared state's fonts at this point, so there is nothing to clear on
    // return.
    if (NewUIText::regionWidth < 1 || NewUIText::regionHeight < 0) {
        mProcessedText.clear();
        return;
    }
    // Must be settled before UpdateNewUIText, which compares it with the shared density and wraps
    // again when they differ.
    mDensity = 1.0f;
    if (keepCrisp()) {
        if (platform::ui::UiRoot* root = Root())
            mDensity = root->PixelSizeAdjustment();
    }
    if (full)
        UpdateNewUIText();
    // Has to follow UpdateNewUIText, which writes the label's real width and height into the same
    // fields. Lifting the limits lets the text take the size it needs.
    if (mOverflow == Overflow::Marquee || mOverflow == Overflow::ResizeFreely) {
        NewUIText::rectWidth = NewUIText::regionWidth = Unlimited;
    }
    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight) {
        NewUIText::rectHeight = NewUIText::regionHeight = Unlimited;
    }
    if (mFinalFontSize < 1) {
        GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        mProcessedText.clear();
        mScale = 1.0f;
    } else {
        const int start = mFinalFontSize;
        const std::u16string units = platform::Utf::ToUtf16(platform::Utf::Sanitize(mText));
        // Runs once unless the text is too large in ShrinkContent mode; then it retries two sizes
        // smaller. From 20 it tries 20, 18 and so on down to 2, where ps - 1 is below 2 and the
        // loop ends with the last wrap.
        for (int ps = start;;) {
            if (keepCrisp()) {
                mFinalFontSize = ps;
                NewUIText::fontSize = ps;
            } else {
                mScale = static_cast<float>(ps) / static_cast<float>(start);
                // For a bitmap font built at 20 with mFontSize 30, a shrink step from 20 to 16
                // gives mScale 0.8 and a glyph scale of 0.8 * 30 / 20 = 1.2.
                NewUIText::fontScale =
                    mTrueTypeFont
                        ? mScale
                        : mScale * static_cast<float>(mFontSize) /
                              static_cast<float>(std::max(1, mFont ? mFont->DefaultSize() : 16));
            }
            NewUIText::Update(false);
            std::u16string wrapped;
            const bool fits = NewUIText::WrapText(
                units, wrapped, true, false,
                mOverflowEllipsis && mOverflow == Overflow::ClampContent, UseSemantics);
            mProcessedText = platform::Utf::FromUtf16(wrapped);
            if (!fits && mOverflow == Overflow::ShrinkContent) {
                if (ps - 1 < 2)
                    break;
                ps -= 2;
                continue;
            }
            mCalculatedSize = NewUIText::CalculatePrintedSize(wrapped, -1);
            // The measured size covers only the drawing region, so it is divided by the region's
            // share: 51 units of text in a region of 0.5 need a width of 102. Without a region, 51
            // is evened up to 52. The minimum size is applied before the division.
            if (mOverflow == Overflow::ResizeFreely) {
                int w = std::max(MinWidth(), Round(mCalculatedSize.x));
                if (regionX != 1.0f)
                    w = Round(static_cast<float>(w) / regionX);
                int h = std::max(MinHeight(), Round(mCalculatedSize.y));
                if (regionY != 1.0f)
                    h = Round(static_cast<float>(h) / regionY);
                width_ = Even(w);
                height_ = Even(h);
            } else if (mOverflow == Overflow::ResizeHeight) {
                int h = std::max(MinHeight(), Round(mCalculatedSize.y));
                if (regionY != 1.0f)
                    h = Round(static_cast<float>(h) / regionY);
                height_ = Even(h);
            }
            // The old scale held the font size; once the measured size is stored in the widget,
            // the scale returns to 1 so the text is not enlarged twice.
            if (legacyMode) {
                SetDimensions(Round(mCalculatedSize.x), Round(mCalculatedSize.y));
                GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            }
            break;
        }
    }
    // An inner call with full false leaves the fonts in place, because the UpdateNewUIText that
    // made it is still using them.
    if (full)
        ClearFonts();
}

// Call it right before each use of NewUIText, since another label may have overwritten the values
// in between, and follow it with ClearFonts.
void AdvancedUILabel::UpdateNewUIText() {
    const float regionX = RegionX(), regionY = RegionY();
    NewUIText::fontSize = mFinalFontSize;
    // Plain bold travels as a separate flag with the style set to Normal; other styles are handed
    // on unchanged with the flag off.
    const bool boldStyle = mFontStyle == platform::ui::FontStyle::Bold;
    NewUIText::fontStyle = boldStyle ? platform::ui::FontStyle::Normal : mFontStyle;
    NewUIText::bold = boldStyle;
    NewUIText::rectWidth = width_;
    NewUIText::rectHeight = height_;
    NewUIText::regionWidth =
        mOverflow == Overflow::Marquee ? Unlimited : Round(static_cast<float>(width_) * regionX);
    NewUIText::regionHeight = Round(static_cast<float>(height_) * regionY);
    NewUIText::gradient = mApplyGradient && (!mFont || !mFont->PackedFontShader());
    NewUIText::gradientTop = mGradientTop;
    NewUIText::gradientBottom = mGradientBottom;
    NewUIText::encoding = mEncoding;
    NewUIText::premultiply = mPremultiply;
    NewUIText::symbolStyle = mSymbols;
    NewUIText::maxLines = mMaxLineCount;
    NewUIText::spacingX = effectiveSpacingX();
    NewUIText::spacingY = effectiveSpacingY();
    NewUIText::fontScale =
        trueTypeFont() ? mScale
                       : mScale * static_cast<float>(mFontSize) /
                             static_cast<float>(std::max(1, mFont ? mFont->DefaultSize() : 16));
    // One font pointer is set and the other nulled in each branch, so a pointer left by another
    // label cannot decide how this text is printed.
    if (mFont) {
        const platform::ui::BitmapFont* last = mFont->Resolved();
        if (last->DynamicFontRef()) {
            NewUIText::dynamicFont = last->DynamicFontRef().get();
            NewUIText::bitmapFont = nullptr;
        } else {
            NewUIText::bitmapFont = const_cast<platform::ui::BitmapFont*>(last);
            NewUIText::dynamicFont = nullptr;
        }
    } else {
        NewUIText::dynamicFont = trueTypeFont().get();
        NewUIText::bitmapFont = nullptr;
    }
    if (trueTypeFont()) {
        if (mEmotionAtlas != nullptr && !mEmotionSymbols.empty()) {
            NewUIText::EmotionAtlas = mEmotionAtlas;
            NewUIText::EmotionSymbols = &mEmotionSymbols;
        }
        platform::ui::UiRoot* root = Root();
        NewUIText::pixelDensity =
            keepCrisp() && root != nullptr ? root->PixelSizeAdjustment() : 1.0f;
    } else {
        NewUIText::pixelDensity = 1.0f;
    }
    // The stored wrap was made for another pixel density, so it is redone. That pass may change
    // the widget size and leave unlimited values in the shared fields, which is why the rectangle
    // and region are written again. When ProcessText is the caller the densities normally agree
    // already.
    if (mDensity != NewUIText::pixelDensity) {
        ProcessText(false, false);
        NewUIText::rectWidth = width_;
        NewUIText::rectHeight = height_;
        NewUIText::regionWidth = Round(static_cast<float>(width_) * regionX);
        NewUIText::regionHeight = Round(static_cast<float>(height_) * regionY);
    }
    // Automatic alignment follows the pivot's horizontal side: a TopLeft pivot aligns left, a
    // Bottom one centres.
    if (mAlignment == NewUIText::Alignment::Automatic) {
        switch (pivot_) {
            case platform::ui::Pivot::TopLeft:
            case platform::ui::Pivot::Left:
            case platform::ui::Pivot::BottomLeft:
                NewUIText::alignment = NewUIText::Alignment::Left;
                break;
            case platform::ui::Pivot::TopRight:
            case platform::ui::Pivot::Right:
            case platform::ui::Pivot::BottomRight:
                NewUIText::alignment = NewUIText::Alignment::Right;
                break;
            default:
                NewUIText::alignment = NewUIText::Alignment::Center;
                break;
        }
    } else {
        NewUIText::alignment = mAlignment;
    }
    NewUIText::Update();
}

// Wraps any text with this label's settings but its own height limit, and hands the result back
// without storing it as the label's text. The return value tells whether everything fitted.
bool AdvancedUILabel::Wrap(const std::string& text, std::string& final, int height) {
    UpdateNewUIText();
    NewUIText::rectHeight = height;
    NewUIText::regionHeight = height;
    std::u16string wrapped;
    const bool fits =
        NewUIText::WrapText(platform::Utf::ToUtf16(platform::Utf::Sanitize(text)), wrapped, false);
    final = platform::Utf::FromUtf16(wrapped);
    ClearFonts();
    return fits;
}

int AdvancedUILabel::CalculateOffsetToFit(const std::string& text) {
    UpdateNewUIText();
    // Codes and symbols are switched off so that the offset counts plain characters. The overrides
    // must follow UpdateNewUIText, which sets both fields, and need another Update to take effect.
    NewUIText::encoding = false;
    NewUIText::symbolStyle = NewUIText::SymbolStyle::None;
    NewUIText::Update();
    const int offset =
        NewUIText::CalculateOffsetToFit(platform::Utf::ToUtf16(platform::Utf::Sanitize(text)));
    ClearFonts();
    return offset;
}

// --- geometry --------------------------------------------------------------------------------------

void AdvancedUILabel::OnFill(UiGeometry& g) {
    if (!isValid())
        return;
    const int offset = static_cast<int>(g.Verts.size());
    Color col = color_;
    col.a = FinalAlpha();
    // A premultiplied shader expects colour already scaled by alpha: red 1 at alpha 0.5 is passed
    // as red 0.5.
    if (mFont && mFont->PremultipliedAlphaShader())
        col = {col.r * col.a, col.g * col.a, col.b * col.a, col.a};
    // Must be read before UpdateNewUIText: a pending wrap runs inside this call and ends with
    // ClearFonts, which would remove fonts loaded earlier.
    const std::u16string text = platform::Utf::ToUtf16(processedText());
    const int start = static_cast<int>(g.Verts.size());
    UpdateNewUIText();
    NewUIText::tint = col;
    mSymbolsToPaint.clear();
    std::vector<NewUIText::PrintedSymbol> printed;
    NewUIText::Print(text, g.Verts, &g.Uvs, &g.Cols, &printed);
    for (const auto& p : printed)
        mSymbolsToPaint.emplace_back(p.symbol, p.position);
    if (mOverflow == Overflow::Marquee)
        ProcessMarquee(g);
    PrintSymbols();
    ClearFonts();
    // The effects come after this, so their copies start from the final positions.
    ApplyOffset(g.Verts, start);
    if (mFont && mFont->PackedFontShader())
        return;

    int pass = offset;
    if (mEffectStyle != Effect::None) {
        const float dx = mEffectDistance.x, dy = mEffectDistance.y;
        // Shadow: the first pass; outlines three more; the eight-way outline four more.
        const Vector2 passes[] = {{dx, -dy},   {-dx, dy},  {dx, dy},   {-dx, -dy},
                                  {-dx, 0.0f}, {dx, 0.0f}, {0.0f, dy}, {0.0f, -dy}};
        const int count = mEffectStyle == Effect::Shadow    ? 1
                          : mEffectStyle == Effect::Outline ? 4
                                                            : 8;
        int end = static_cast<int>(g.Verts.size());
        for (int k = 0; k < count; ++k) {
            const Vector2& d = passes[k];
            ApplyShadow(g, pass, end, d.x, d.y);
            // ApplyShadow leaves a clean copy of the text at the end of the buffer, and the next
            // pass works on that copy. Four text vertices become 8 with a shadow, 20 with an
            // outline and 36 with the eight-way outline; the last four are the text, drawn over
            // the rest.
            pass = end;
            end = static_cast<int>(g.Verts.size());
        }
    }
    (void)pass;  // the toolkit runs the post-fill hook once the fill is done
}

// Printed vertices start at the top left, so they are moved to suit the pivot. With width 100, box
// height 100 and text height 40, a centred pivot gives x -50 and y 50 - 30 = 20, half of the text
// height. Rounding keeps the shift in whole units, and vertices before start stay untouched.
Vector2 AdvancedUILabel::ApplyOffset(std::vector<Vector3>& verts, int start) {
    const Vector2 po = PivotOffset();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float fx = static_cast<float>(Round(Mathf::Lerp(0.0f, -w, po.x)));
    const float fy = static_cast<float>(
        Round(Mathf::Lerp(h, 0.0f, po.y) + Mathf::Lerp(mCalculatedSize.y - h, 0.0f, po.y)));
    for (size_t i = static_cast<size_t>(start); i < verts.size(); ++i) {
        verts[i].x += fx;
        verts[i].y += fy;
    }
    return {fx, fy};
}

void AdvancedUILabel::ApplyShadow(UiGeometry& g, int start, int end, float x, float y) {
    const bool premultiplied = mFont && mFont->PremultipliedAlphaShader();
    const float finalAlpha = FinalAlpha();
    auto effect = [&](float alpha) {
        Color c = mEffectColor;
        c.a = alpha;
        if (premultiplied)
            c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        return With8BitAlpha(c);
    };
    // Worked out once because opaque vertices are the usual case; the others need their own alpha
    // below.
    const Color c8 = effect(mEffectColor.a * finalAlpha);
    const size_t grown = g.Verts.size() + static_cast<size_t>(std::max(0, end - start));
    g.Verts.reserve(grown);
    g.Uvs.reserve(grown);
    g.Cols.reserve(grown);
    for (int i = start; i < end; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The unchanged vertex is appended first, then the original is moved and recoloured in
        // place. That order puts the effect earlier in the buffer, beneath the text.
        g.Verts.push_back(g.Verts[k]);
        g.Uvs.push_back(g.Uvs[k]);
        g.Cols.push_back(g.Cols[k]);
        g.Verts[k].x += x;
        g.Verts[k].y += y;
        // Partly transparent text gets an equally weaker effect: vertex alpha 0.4 with effect
        // alpha 0.5 and final alpha 1 gives 0.2.
        const float alpha = g.Cols[k].a;
        // An opaque vertex (alpha 255 in 8 bits, halves to even) takes the effect colour as it is.
        g.Cols[k] = alpha * 255.0f > 254.5f ? c8 : effect(mEffectColor.a * finalAlpha * alpha);
    }
}

void AdvancedUILabel::MakePixelPerfect() {
    if (!isValid()) {
        UiWidget::MakePixelPerfect();
        return;
    }
    platform::Transform* t = GetTransform();
    const Vector3 p = t->LocalPosition();
    t->SetLocalPosition({Mathf::Round(p.x), Mathf::Round(p.y), Mathf::Round(p.z)});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (mOverflow == Overflow::Marquee || mOverflow == Overflow::ResizeFreely) {
        AssumeNaturalSize();
        return;
    }
    const int w = width_, h = height_;
    const Overflow kept = mOverflow;
    // The box is made huge for a moment so the text is measured at full size, and ShrinkContent is
    // set because that mode does not write the size back. ResizeHeight keeps its width, which
    // decides where the lines break.
    if (mOverflow != Overflow::ResizeHeight)
        width_ = 100000;
    height_ = 100000;
    mOverflow = Overflow::ShrinkContent;
    ProcessText(false, true);
    mOverflow = kept;
    // The label only grows here: from a width of 120, a measured 87 leaves 120, while 131 gives
    // 132.
    width_ = std::max(w, Even(std::max(Round(mCalculatedSize.x), MinWidth())));
    height_ = std::max(h, Even(std::max(Round(mCalculatedSize.y), MinHeight())));
    // The stored wrap belongs to the temporary box, so it has to be made again for the final size.
    MarkAsChanged();
}

// Unlike MakePixelPerfect this can also make the label smaller, and it applies no minimum size
// itself.
void AdvancedUILabel::AssumeNaturalSize() {
    if (!isValid())
        return;
    width_ = 100000;
    height_ = 100000;
    ProcessText(false, true);
    width_ = Even(Round(mCalculatedSize.x));
    height_ = Even(Round(mCalculatedSize.y));
    MarkAsChanged();
}

void AdvancedUILabel::UpgradeFrom265() {
    ProcessText(true, true);
    if (mShrinkToFit) {
        SetOverflowMethod(Overflow::ShrinkContent);
        mMaxLineCount = 0;
    }
    // An old width limit becomes the widget width. With a line limit the height follows the text,
    // without one the text shrinks to fit.
    if (mMaxLineWidth != 0) {
        SetWidth(mMaxLineWidth);
        SetOverflowMethod(mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent);
    } else {
        SetOverflowMethod(Overflow::ResizeFreely);
    }
    if (mMaxLineHeight != 0)
        SetHeight(mMaxLineHeight);
    if (mFont) {
        if (height_ < mFont->DefaultSize())
            SetHeight(mFont->DefaultSize());
        SetFontSize(mFont->DefaultSize());
    }
    // Clearing the old fields, where 0 means unset, keeps their limits from being applied again.
    mMaxLineWidth = mMaxLineHeight = 0;
    mShrinkToFit = false;
    ResizeCollider();
}

// --- life ------------------------------------------------------------------------------------------

void AdvancedUILabel::OnInit() {
    UiWidget::OnInit();
    mList().push_back(this);
    mActiveTTF = trueTypeFont();
    // The static initialiser subscribes once for the whole process, however many labels exist; the
    // handler then walks mList.
    static const bool registered = [] {
        platform::ui::DynamicFont::AnyTextureRebuilt().Subscribe(&AdvancedUILabel::OnFontChanged);
        return true;
    }();
    (void)registered;
}

void AdvancedUILabel::OnStart() {
    UiWidget::OnStart();
    if (!mText.empty()) {
        // Saved before the line breaks and the translation alter mText, so the original term is
        // kept.
        _orginalText = mText;
        ReplaceBackslashN(mText);
        const std::string t = TranslationManager::GetTermTranslation(mText);
        if (t != mText)
            mText = t;
    }
    // Carries an old field over to its newer one and resets it, so the conversion happens once.
    // The multi-line flag below is handled the same way.
    if (mLineWidth > 0.0f) {
        mMaxLineWidth = Round(mLineWidth);
        mLineWidth = 0.0f;
    }
    if (!mMultiline) {
        mMaxLineCount = 1;
        mMultiline = true;
    }
    const std::string material = MaterialName();
    mPremultiply = material.find("Premultiplied") != std::string::npos;
    ProcessAndRequest();
}

void AdvancedUILabel::OnUninit() {
    mActiveTTF.reset();
    // Leaves the list before the base class shuts down, so a later font rebuild does not reach
    // this label.
    std::erase(mList(), this);
    UiWidget::OnUninit();
}

// Anchors on both ends of an axis fix its size, which a self-sizing mode would keep overriding.
// The label therefore changes to ShrinkContent before the base class applies the anchors, and this
// method does not change it back.
void AdvancedUILabel::OnAnchor() {
    if ((mOverflow == Overflow::ResizeHeight && TopAnchor.Target.Get(GetGameObject()) &&
         BottomAnchor.Target.Get(GetGameObject())) ||
        (mOverflow == Overflow::ResizeFreely && IsFullyAnchored())) {
        mOverflow = Overflow::ShrinkContent;
    }
    UiWidget::OnAnchor();
}

void AdvancedUILabel::OnApplicationPause(bool paused) {
    if (!paused && mTrueTypeFont)
        UiWidget::MarkAsChanged();
}

void AdvancedUILabel::OnFontChanged(platform::ui::DynamicFont& font) {
    // Iterates over a copy, because work on a label may add to or remove from mList and would
    // invalidate the iterators.
    for (AdvancedUILabel* label : std::vector<AdvancedUILabel*>(mList())) {
        if (label->trueTypeFont().get() != &font)
            continue;
        // A rebuild can move or drop glyphs in the texture. The label's characters are requested
        // again first, then its geometry is renewed so the texture coordinates match.
        font.RequestCharactersInTexture(label->mText, label->mFinalFontSize, label->mFontStyle);
        label->MarkAsChanged();
        if (label->Panel() == nullptr)
            label->CreatePanel();
    }
}

void AdvancedUILabel::LateUpdate() {
    if (mReuseSymbolEvent) {
        try {
            ReuseSymbolEvent.ForEach([&](const auto& handler) { handler(mSymbolsToReuse); });
            // Reached only when every handler has returned. If one throws, the error is logged and
            // the list and flag stay, so the same symbols are offered again in the next frame,
            // also to handlers that already ran.
            mSymbolsToReuse.clear();
            mReuseSymbolEvent = false;
        } catch (...) {
            platform::EngineLog::Exception(std::current_exception(),
                                           "AdvancedUILabel.ReuseSymbolEvent");
        }
    }
    // Scrolling text needs new geometry in each frame even though none of its settings change.
    if (mOverflow == Overflow::Marquee)
        changed_ = true;
}

}  // namespace Orvex::UI
