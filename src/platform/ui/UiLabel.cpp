/*
 * Turns a label's text and settings into glyph quads. A change marks the label, and the next
 * getter or fill that needs the layout runs ProcessText: it keeps the label's own last layout when
 * its key still matches, tries a cache shared between labels for short texts, and otherwise wraps
 * and prints through LayOut. The print is held twice, as the layout gave it and moved into the
 * widget's rectangle. Captions keep their source text beside the shown one, in a list that allows
 * them to be looked up again. Cache, caption list and key buffer are unlocked statics, so labels
 * must stay on one thread.
 */
#include "platform/ui/UiLabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/BasicTextLayout.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiAtlas.h"

namespace platform::ui {

namespace {

// A quad given by its corners; `color` replaces the per-vertex colours (effect copies).
void AddCorners(UiGeometry& g, const PrintedGlyph& glyph, Vector2 offset, const Color* color) {
    for (size_t k = 0; k < 4; ++k) {
        const Vector2 p = glyph.Corners[k] + offset;
        g.Verts.push_back({p.x, p.y, 0.0f});
        g.Uvs.push_back(glyph.CornerUvs[k]);
        g.Cols.push_back(color ? *color : glyph.CornerColors[k]);
    }
}

std::shared_ptr<TextLayout>& Layout() {
    static std::shared_ptr<TextLayout> layout = std::make_shared<BasicTextLayout>();
    return layout;
}

// Given as the region's size on a side that grows with the text, so that this side sets no
// practical bound on wrapping.
constexpr int Unlimited = 1000000;

// What a layout of a short text gave, shared by every label: numbers that tick ("3.2", "3.1") and
// damage numbers come back again and again with the same settings.
struct CachedLayout {
    std::string Processed;
    bool Fits = true;
    Vector2 PrintedSize;
    int FinalFontSize = 0;
    PrintedText Printed;
};
// Longer texts skip the shared cache and rely on the label's own last layout alone.
constexpr std::size_t CachedTextBytes = 48;
// The limit holds for each generation, so up to 2048 layouts are kept in all.
constexpr std::size_t CachedLayouts = 1024;

// Two generations: once the young one is full it becomes the old one (the older dropped), and a
// layout found old moves back. Hit numbers, each new, fill it at once; the texts that come back
// (a cool-down's tenths) are found again instead of being dropped with them.
// Entries are filed under a hash of their key, taken once a look-up; the key is kept to tell a
// collision, which simply counts as a miss and gives the slot to the newer text.
struct LayoutGenerations {
    struct Entry {
        std::string Key;
        CachedLayout Layout;
    };
    using Generation = std::unordered_map<std::size_t, Entry>;
    Generation young, old;

    const CachedLayout* Find(std::size_t hash, std::string_view key) {
        if (const auto found = young.find(hash); found != young.end())
            return found->second.Key == key ? &found->second.Layout : nullptr;
        const auto aged = old.find(hash);
        if (aged == old.end() || aged->second.Key != key)
            return nullptr;
        // The node is taken out before Insert runs, because a full young generation makes Insert
        // replace `old`; the entry would otherwise be dropped just when it is wanted.
        auto node = old.extract(aged);
        return &Insert(hash, std::move(node.mapped()));
    }
    const CachedLayout& Insert(std::size_t hash, Entry entry) {
        if (young.size() >= CachedLayouts) {
            old = std::move(young);
            // A moved-from map is valid but its contents are unspecified, so it is emptied
            // explicitly.
            young.clear();
        }
        return young.insert_or_assign(hash, std::move(entry)).first->second.Layout;
    }
    void Clear() {
        young.clear();
        old.clear();
    }
};

LayoutGenerations& LayoutCache() {
    static LayoutGenerations cache;
    return cache;
}

// The settings' bytes gathered on the stack and appended at once: a key is built on every
// layout request, and appends one field at a time cost more than the fields.
struct KeyBytes {
    char bytes[192];
    std::size_t size = 0;

    template <class T>
    void Put(const T& value) {
        // Checks one field only. The fields of a key together must fit in `bytes`, so recount them
        // when adding one.
        static_assert(sizeof(T) <= sizeof(bytes));
        std::memcpy(bytes + size, &value, sizeof(T));
        size += sizeof(T);
    }
    void Put(const Color& c) {
        Put(c.r);
        Put(c.g);
        Put(c.b);
        Put(c.a);
    }
    // A font's glyph places and texture coordinates hold while its texture layout stands.
    void PutFont(const DynamicFont* font) {
        Put(font);
        if (font)
            Put(font->Layout());
    }
    void AppendTo(std::string& out) const { out.append(bytes, size); }
};

}  // namespace

UiLabel::UiLabel() {
    width_ = 200;
    height_ = 30;
}

// The caption's source is copied, but not its place in the caption list or the font watch; OnStart
// and OnInit set those up for the copy, since a slot can belong to one label only.
UiLabel::UiLabel(const UiLabel& other)
    : UiWidget(other),
      text_(other.text_),
      bitmapFont_(other.bitmapFont_),
      dynamicFont_(other.dynamicFont_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      alignment_(other.alignment_),
      encoding_(other.encoding_),
      effect_(other.effect_),
      effectColor_(other.effectColor_),
      effectDistance_(other.effectDistance_),
      gradient_(other.gradient_),
      gradientTop_(other.gradientTop_),
      gradientBottom_(other.gradientBottom_),
      overflow_(other.overflow_),
      spacingX_(other.spacingX_),
      spacingY_(other.spacingY_),
      maxLines_(other.maxLines_),
      given_(other.given_),
      caption_(other.caption_),
      captionSource_(other.captionSource_) {}

// The caption list holds plain pointers, so a label must leave it before it goes.
UiLabel::~UiLabel() {
    Unwatch();
    UnlistCaption();
}

// Null brings back the basic layout. The shared cache is emptied because its entries were made by
// the engine being replaced.
void UiLabel::SetTextLayout(std::shared_ptr<TextLayout> layout) {
    Layout() = layout ? std::move(layout) : std::make_shared<BasicTextLayout>();
    ClearLayoutCache();
}

void UiLabel::ClearLayoutCache() {
    LayoutCache().Clear();
}

TextLayout& UiLabel::GetTextLayout() {
    return *Layout();
}

// --- text and font -----------------------------------------------------------------------------------

void UiLabel::SetText(std::string text) {
    // Remembers that some text was given at least once; emptying the text later does not reset it,
    // and it is updated even when the text is the same.
    given_ = given_ || !text.empty();
    if (text == text_)
        return;
    caption_ = false;
    UnlistCaption();
    text_ = std::move(text);
    MarkAsChanged();
}

void UiLabel::SetBitmapFont(std::shared_ptr<BitmapFont> font) {
    if (font == bitmapFont_)
        return;
    bitmapFont_ = std::move(font);
    // The two kinds of font exclude each other: setting one clears the other, while setting null
    // leaves the other as it is.
    if (bitmapFont_)
        dynamicFont_.reset();
    // An inactive label does not subscribe here; OnInit does so. The bitmap font may itself rest
    // on a dynamic font, hence the look-up through TrueTypeFont.
    if (IsActiveAndEnabled())
        Watch(TrueTypeFont());
    MarkAsChanged();
}

std::shared_ptr<DynamicFont> UiLabel::TrueTypeFont() const {
    if (dynamicFont_)
        return dynamicFont_;
    return bitmapFont_ ? bitmapFont_->Resolved()->DynamicFontRef() : nullptr;
}

void UiLabel::SetTrueTypeFont(std::shared_ptr<DynamicFont> font) {
    if (font == dynamicFont_)
        return;
    dynamicFont_ = std::move(font);
    if (dynamicFont_)
        bitmapFont_.reset();
    if (IsActiveAndEnabled())
        Watch(dynamicFont_);
    MarkAsChanged();
}

bool UiLabel::IsValid() const {
    return bitmapFont_ != nullptr || dynamicFont_ != nullptr;
}

void UiLabel::SetFontSize(int size) {
    // Zero is accepted and stored; ProcessText then treats the label as having nothing to print.
    size = std::clamp(size, 0, 256);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    MarkAsChanged();
}

int UiLabel::DefaultFontSize() const {
    if (dynamicFont_)
        return fontSize_;
    if (bitmapFont_)
        return bitmapFont_->Resolved()->DefaultSize();
    return 16;
}

int UiLabel::FinalFontSize() {
    if (shouldBeProcessed_)
        ProcessText();
    return finalFontSize_;
}

void UiLabel::SetFontStyle(FontStyle style) {
    if (style == fontStyle_)
        return;
    fontStyle_ = style;
    MarkAsChanged();
}

void UiLabel::SetAlignment(TextAlignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    MarkAsChanged();
}

void UiLabel::SetSupportEncoding(bool on) {
    if (on == encoding_)
        return;
    encoding_ = on;
    MarkAsChanged();
}

// --- look ------------------------------------------------------------------------------------------------

void UiLabel::SetEffectStyle(Effect effect) {
    if (effect == effect_)
        return;
    effect_ = effect;
    MarkAsChanged();
}

void UiLabel::SetEffectColor(const Color& color) {
    if (color == effectColor_)
        return;
    effectColor_ = color;
    // Without an effect the colour is not drawn, so it is only stored; switching an effect on
    // marks the label and picks it up. SetGradient does the same for its two colours.
    if (effect_ != Effect::None)
        MarkAsChanged();
}

void UiLabel::SetEffectDistance(Vector2 distance) {
    if (distance.x == effectDistance_.x && distance.y == effectDistance_.y)
        return;
    effectDistance_ = distance;
    MarkAsChanged();
}

void UiLabel::SetApplyGradient(bool on) {
    if (on == gradient_)
        return;
    gradient_ = on;
    MarkAsChanged();
}

void UiLabel::SetGradient(const Color& top, const Color& bottom) {
    if (top == gradientTop_ && bottom == gradientBottom_)
        return;
    gradientTop_ = top;
    gradientBottom_ = bottom;
    if (gradient_)
        MarkAsChanged();
}

// --- layout ------------------------------------------------------------------------------------------------

void UiLabel::SetOverflowMethod(Overflow overflow) {
    if (overflow == overflow_)
        return;
    overflow_ = overflow;
    MarkAsChanged();
}

void UiLabel::SetSpacing(int x, int y) {
    if (x == spacingX_ && y == spacingY_)
        return;
    spacingX_ = x;
    spacingY_ = y;
    MarkAsChanged();
}

void UiLabel::SetMaxLineCount(int lines) {
    lines = std::max(0, lines);
    if (lines == maxLines_)
        return;
    maxLines_ = lines;
    MarkAsChanged();
}

void UiLabel::SetMultiLine(bool multiLine) {
    if (multiLine == MultiLine())
        return;
    maxLines_ = multiLine ? 0 : 1;
    MarkAsChanged();
}

TextAlignment UiLabel::EffectiveAlignment() const {
    if (alignment_ != TextAlignment::Automatic)
        return alignment_;
    // Automatic follows the pivot: an x of 0 gives Left, 0.5 Center and 1 Right.
    const float x = PivotOffset().x;
    return x < 0.25f ? TextAlignment::Left
                     : (x > 0.75f ? TextAlignment::Right : TextAlignment::Center);
}

TextSettings UiLabel::Settings(int fontSize) const {
    TextSettings s;
    if (bitmapFont_) {
        const BitmapFont* font = bitmapFont_->Resolved();
        s.Bitmap = bitmapFont_;
        // A bitmap font keeps its own size and is scaled: one of size 32 asked for at 16 gets a
        // scale of 0.5. The minimum of 1 prevents a division by zero. A dynamic font is asked for
        // the wanted size directly.
        s.FontSize = std::max(1, font->DefaultSize());
        s.FontScale = static_cast<float>(fontSize) / static_cast<float>(s.FontSize);
    } else {
        s.Dynamic = dynamicFont_;
        s.FontSize = fontSize;
        s.FontScale = 1.0f;
    }
    s.Style = fontStyle_;
    const Vector4 d = DrawingDimensions();
    s.RectWidth = width_;
    s.RectHeight = height_;
    // The region comes from the drawing area, the rectangle from the whole widget; the two may
    // differ. The vector holds left, bottom, right and top.
    s.RegionWidth = Mathf::RoundToInt(d.z - d.x);
    s.RegionHeight = Mathf::RoundToInt(d.w - d.y);
    if (overflow_ == Overflow::ResizeFreely) {
        s.RegionWidth = Unlimited;
        s.RectWidth = Unlimited;
    }
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight)
        s.RegionHeight = Unlimited;
    s.MaxLines = maxLines_;
    s.SpacingX = static_cast<float>(spacingX_);
    s.SpacingY = static_cast<float>(spacingY_);
    s.Alignment = EffectiveAlignment();
    s.Encoding = encoding_;
    s.Tint = color_;
    s.Gradient = gradient_;
    s.GradientTop = gradientTop_;
    s.GradientBottom = gradientBottom_;
    return s;
}

// --- results -------------------------------------------------------------------------------------------------

const std::string& UiLabel::ProcessedText() {
    if (shouldBeProcessed_)
        ProcessText();
    return processed_;
}

bool UiLabel::Fits() {
    if (shouldBeProcessed_)
        ProcessText();
    return fits_;
}

Vector2 UiLabel::PrintedSize() {
    if (shouldBeProcessed_)
        ProcessText();
    return printedSize_;
}

Vector2 UiLabel::LocalSize() const {
    // With a resizing overflow the layout decides the widget's size, so a pending one has to run
    // before the size is read, even from a const getter.
    if (shouldBeProcessed_)
        const_cast<UiLabel*>(this)->ProcessText();
    return UiWidget::LocalSize();
}

const PrintedText& UiLabel::Printed() {
    if (shouldBeProcessed_)
        ProcessText();
    return printedLocal_;
}

// Builds the key in two parts, first what decides lines and glyph places (settings, then text),
// then the colours, and returns the length of the first. ProcessText compares them apart to tell a
// recolouring from a new layout, so a new setting must go into the part it affects.
std::size_t UiLabel::LayoutKey(const TextSettings& s, std::string& key) const {
    KeyBytes k;
    k.Put(static_cast<int>(overflow_));
    k.Put(fontSize_);
    k.Put(s.Bitmap.get());
    if (s.Bitmap) {
        // The font can stand for another one, so the resolved font goes into the key beside the
        // one held; a change of target then counts as a new layout.
        const BitmapFont* resolved = s.Bitmap->Resolved();
        k.Put(resolved);
        k.PutFont(s.Bitmap->DynamicFontRef().get());
        k.PutFont(resolved->DynamicFontRef().get());
    }
    k.PutFont(s.Dynamic.get());
    k.Put(s.FontSize);
    k.Put(static_cast<int>(s.Style));
    k.Put(s.FontScale);
    k.Put(s.PixelDensity);
    k.Put(s.RectWidth);
    k.Put(s.RegionWidth);
    k.Put(s.RegionHeight);
    k.Put(s.MaxLines);
    k.Put(s.SpacingX);
    k.Put(s.SpacingY);
    k.Put(static_cast<int>(s.Alignment));
    k.Put(s.Encoding);
    KeyBytes look;
    look.Put(s.Tint);
    look.Put(s.Gradient);
    look.Put(s.GradientTop);
    look.Put(s.GradientBottom);
    key.clear();
    key.reserve(k.size + text_.size() + look.size);
    k.AppendTo(key);
    key.append(text_);
    const std::size_t placing = key.size();
    look.AppendTo(key);
    return placing;
}

void UiLabel::ProcessText() {
    // Cleared before any work, so getters called while the layout runs return what is there
    // instead of starting it again.
    shouldBeProcessed_ = false;
    if (!IsValid() || fontSize_ < 1) {
        printed_ = {};
        printedLocal_ = {};
        processed_.clear();
        fits_ = true;
        printedSize_ = {};
        finalFontSize_ = 0;
        // The results were just emptied, so the old key must not match once the label is valid
        // again.
        laidOut_ = false;
        return;
    }
    const TextSettings s = Settings(fontSize_);
    static std::string bytes;  // main thread: kept to spare the allocations
    const std::size_t placing = LayoutKey(s, bytes);
    // Both views point into the shared buffer and last only until another key is built; what has
    // to outlive that is copied first.
    const std::string_view key = std::string_view(bytes).substr(0, placing);
    const std::string_view look = std::string_view(bytes).substr(placing);
    if (laidOut_ && key == layoutKey_) {
        if (look != lookKey_) {
            // Only colours changed: the lines and glyph places stay, the print gives the colours.
            lookKey_.assign(look);
            // Printed at the size the layout ended with: a text shrunk from 20 to 14 must be
            // recoloured at 14. The width is replaced because Settings reports Unlimited for a
            // freely resizing label.
            TextSettings p = Settings(finalFontSize_);
            p.RectWidth = width_;
            GetTextLayout().PrintInto(processed_, p, printed_);
            PlaceInLocalSpace();
        } else if (TextOffset() != placedOffset_) {
            // The same glyphs in another place, for instance after a change from a top to a centre
            // pivot with a fixed alignment.
            PlaceInLocalSpace();
        }
        return;
    }
    layoutKey_.assign(key);
    lookKey_.assign(look);
    laidOut_ = true;
    if (text_.size() > CachedTextBytes) {
        LayOut(s);
        return;
    }
    auto& cache = LayoutCache();
    // The hash covers the colours too, because a stored print carries them; a shared entry
    // therefore fits only a label of the same look.
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    if (const CachedLayout* found = cache.Find(hash, bytes)) {
        const CachedLayout& c = *found;
        processed_ = c.Processed;
        fits_ = c.Fits;
        printedSize_ = c.PrintedSize;
        finalFontSize_ = c.FinalFontSize;
        FitToPrintedSize();
        printed_ = c.Printed;
        PlaceInLocalSpace();
        return;
    }
    // Kept apart: a resize during the layout may lay out another label through `bytes`.
    std::string stored = bytes;
    LayOut(s);
    cache.Insert(hash, {std::move(stored),
                        CachedLayout{processed_, fits_, printedSize_, finalFontSize_, printed_}});
}

// Wraps at the wanted size and, with ShrinkContent, goes down one step at a time until the text
// fits: 20 that fits at 17 wraps four times. At size 1 it stops, and fits_ may still be false.
void UiLabel::LayOut(TextSettings s) {
    TextLayout& layout = GetTextLayout();
    int size = fontSize_;
    for (;;) {
        fits_ = layout.WrapText(text_, s, processed_);
        if (fits_ || overflow_ != Overflow::ShrinkContent || size <= 1)
            break;
        s = Settings(--size);
    }
    finalFontSize_ = size;
    printedSize_ = layout.CalculatePrintedSize(processed_, s);
    // The order matters from here: the fitted width goes into the print, and the placing reads the
    // fitted rectangle.
    FitToPrintedSize();
    s.RectWidth = width_;
    layout.PrintInto(processed_, s, printed_);
    PlaceInLocalSpace();
}

// Applies the layout's size to the widget, for the two resizing modes only. Sizes are rounded up
// so that no part of a pixel is cut off: 80.2 wide becomes 81, unless the minimum is larger.
void UiLabel::FitToPrintedSize() {
    int width = width_, height = height_;
    if (overflow_ == Overflow::ResizeFreely) {
        width = std::max(MinWidth(), Mathf::CeilToInt(printedSize_.x));
        height = std::max(MinHeight(), Mathf::CeilToInt(printedSize_.y));
    } else if (overflow_ == Overflow::ResizeHeight) {
        height = std::max(MinHeight(), Mathf::CeilToInt(printedSize_.y));
    }
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        OnDimensionsChange();
        shouldBeProcessed_ = false;  // the new size is the result of this layout
    }
}

void UiLabel::PlaceInLocalSpace() {
    // Starts from the untouched print each time, so that a second placing does not add its offset
    // to the first.
    printedLocal_ = printed_;
    const Vector2 offset = TextOffset();
    placedOffset_ = offset;
    for (auto& g : printedLocal_.Glyphs) {
        g.V0 += offset;
        g.V1 += offset;
        if (g.HasCorners) {
            for (auto& corner : g.Corners)
                corner += offset;
        }
    }
    for (auto& symbol : printedLocal_.Symbols)
        symbol.Center += offset;
    for (auto& c : printedLocal_.Carets)
        c.Position += offset;
}

// Gives the left edge and the top of the text block, in the widget's space. For a rectangle from
// -15 to 15 and text 20 high, a top pivot gives 15, a bottom pivot -15 + 20 = 5, and a centre
// pivot 15 - Round(5) = 10, so the text runs from 10 down to -10.
Vector2 UiLabel::TextOffset() const {
    const Vector4 d = DrawingDimensions();
    const float h = d.w - d.y;
    const float pivotY = PivotOffset().y;
    float y = d.w;  // top-aligned for top pivots
    if (pivotY < 0.25f) {
        y = d.y + printedSize_.y;
    } else if (pivotY < 0.75f) {
        y = d.w - Mathf::Round((h - printedSize_.y) * 0.5f);
    }
    return {d.x, y};
}

int UiLabel::GetCharacterIndexAtPosition(const Vector3& worldPoint, bool precise) {
    const PrintedText& p = Printed();
    const Vector3 local = GetTransform()->InverseTransformPoint(worldPoint);
    // A precise query answers only for a point inside a glyph's box, with -1 elsewhere; the other
    // kind picks the nearest caret.
    if (precise) {
        for (const auto& g : p.Glyphs) {
            if (local.x >= g.V0.x && local.x <= g.V1.x && local.y >= g.V0.y && local.y <= g.V1.y)
                return g.CharIndex;
        }
        return -1;
    }
    if (p.Carets.empty())
        return 0;
    const float top = p.Carets.front().Position.y;
    const int line = p.LineHeight > 0.0f
                         ? std::clamp(Mathf::FloorToInt((top - local.y) / p.LineHeight), 0,
                                      std::max(0, p.LineCount - 1))
                         : 0;
    // The answer when no caret lies on the chosen line.
    int best = p.Carets.front().CharIndex;
    float bestDistance = Mathf::Infinity;
    for (const auto& c : p.Carets) {
        if (c.Line != line)
            continue;
        const float d = Mathf::Abs(c.Position.x - local.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = c.CharIndex;
        }
    }
    return best;
}

std::string UiLabel::GetUrlAtPosition(const Vector3& worldPoint) {
    const PrintedText& p = Printed();
    const Vector3 local = GetTransform()->InverseTransformPoint(worldPoint);
    for (const auto& g : p.Glyphs) {
        // A negative Link marks a glyph outside any link; otherwise it is an index into Links.
        if (g.Link >= 0 && local.x >= g.V0.x && local.x <= g.V1.x && local.y >= g.V0.y &&
            local.y <= g.V1.y) {
            return p.Links[static_cast<size_t>(g.Link)];
        }
    }
    return {};
}

std::string UiLabel::MaterialName() const {
    if (!material_.empty())
        return material_;
    if (bitmapFont_)
        return bitmapFont_->MaterialName();
    return dynamicFont_ ? dynamicFont_->MaterialName() : std::string();
}

// Must choose its source in the same order as MaterialName: own material, bitmap font, dynamic
// font. With none of them, only the empty name matches.
bool UiLabel::UsesMaterial(std::string_view name) const {
    if (!material_.empty())
        return material_ == name;
    if (bitmapFont_)
        return bitmapFont_->MaterialName() == name;
    return dynamicFont_ ? dynamicFont_->IsMaterial(name) : name.empty();
}

std::shared_ptr<UiImage> UiLabel::MainTexture() const {
    if (bitmapFont_) {
        const BitmapFont* font = bitmapFont_->Resolved();
        // A font packed into an atlas draws from the atlas's texture, not from one of its own.
        if (const UiAtlas* atlas = font->Atlas())
            return atlas->Texture();
        return font->Texture();
    }
    return dynamicFont_ ? dynamicFont_->Texture() : nullptr;
}

void UiLabel::MarkAsChanged() {
    // Only flags the layout; ProcessText finds out from the key how much really has to be redone.
    shouldBeProcessed_ = true;
    UiWidget::MarkAsChanged();
}

void UiLabel::MakePixelPerfect() {
    // Brings the widget to the text's size first, so the base class works on current dimensions.
    if (overflow_ == Overflow::ResizeFreely)
        ProcessText();
    UiWidget::MakePixelPerfect();
}

void UiLabel::AssumeNaturalSize() {
    if (!IsValid())
        return;
    TextSettings s = Settings(fontSize_);
    // Measures the text at its full font size without a bound on either side, into a local string,
    // so the label's current results stay as they are until SetDimensions.
    s.RegionWidth = s.RectWidth = Unlimited;
    s.RegionHeight = s.RectHeight = Unlimited;
    std::string processed;
    TextLayout& layout = GetTextLayout();
    layout.WrapText(text_, s, processed);
    const Vector2 size = layout.CalculatePrintedSize(processed, s);
    SetDimensions(Mathf::CeilToInt(size.x), Mathf::CeilToInt(size.y));
}

// --- geometry and life ------------------------------------------------------------------------------------

void UiLabel::OnFill(UiGeometry& g) {
    if (shouldBeProcessed_)
        ProcessText();
    const auto& glyphs = printedLocal_.Glyphs;
    auto copies = [&](Vector2 offset) {
        // The effect fades with the label: an effect alpha of 0.8 and a label alpha of 0.5 give
        // 0.4.
        const Color c = effectColor_ * Color(1.0f, 1.0f, 1.0f, color_.a);
        for (const auto& glyph : glyphs) {
            if (glyph.HasCorners) {
                AddCorners(g, glyph, offset, &c);
            } else {
                g.AddQuad(glyph.V0 + offset, glyph.V1 + offset, glyph.Uv0, glyph.Uv1, c);
            }
        }
    };
    const float dx = effectDistance_.x, dy = effectDistance_.y;
    switch (effect_) {
        case Effect::None:
            break;
        case Effect::Shadow:
            copies({dx, -dy});
            break;
        // Adds the four straight copies, then falls through for the four diagonal ones. Ten glyphs
        // thus give 80 effect quads and 10 of their own.
        case Effect::Outline8:
            copies({-dx, 0.0f});
            copies({dx, 0.0f});
            copies({0.0f, dy});
            copies({0.0f, -dy});
            [[fallthrough]];
        case Effect::Outline:
            copies({dx, -dy});
            copies({-dx, dy});
            copies({dx, dy});
            copies({-dx, -dy});
            break;
    }
    // The glyphs themselves go in after the copies, so that they lie on top of the effect.
    for (const auto& glyph : glyphs) {
        if (glyph.HasCorners) {
            AddCorners(g, glyph, {}, nullptr);
        } else {
            g.AddQuad(glyph.V0, glyph.V1, glyph.Uv0, glyph.Uv1, glyph.Bottom, glyph.Top);
        }
    }
}

void UiLabel::OnInit() {
    UiWidget::OnInit();
    Watch(TrueTypeFont());
}

namespace {
UiLabel::CaptionLookup& CaptionLookupSlot() {
    static UiLabel::CaptionLookup lookup = nullptr;
    return lookup;
}

// The started labels that show their caption: a language change re-resolves only these, and
// costs nothing while none changes.
std::vector<UiLabel*>& StartedCaptions() {
    static std::vector<UiLabel*> labels;
    return labels;
}
}  // namespace

// Captions already shown keep their text until ShowCaptionsAgain runs.
void UiLabel::SetCaptionLookup(CaptionLookup lookup) {
    CaptionLookupSlot() = lookup;
}

void UiLabel::SetCaption(std::string source) {
    SetText(std::move(source));
    caption_ = !text_.empty();
    if (!caption_)
        return;
    // At this point text_ still holds the source; ShowCaption may replace it with the looked-up
    // text, so it is saved first.
    captionSource_ = text_;
    ListCaption();
    ShowCaption();
}

void UiLabel::ShowCaptionsAgain() {
    // The loop walks the live list, so ShowCaption must not list or unlist labels.
    for (UiLabel* label : StartedCaptions())
        label->ShowCaption();
}

void UiLabel::ShowCaption() {
    const CaptionLookup lookup = CaptionLookupSlot();
    // Without a lookup, or when it has no answer, the source itself is shown.
    std::optional<std::string> shown = lookup ? lookup(captionSource_) : std::nullopt;
    std::string text = shown ? std::move(*shown) : captionSource_;
    if (text == text_)
        return;
    // Written directly, since SetText would end the caption and take the label off the list.
    text_ = std::move(text);
    MarkAsChanged();
}

void UiLabel::ListCaption() {
    // A slot of -1 means not listed; the test keeps a label from being entered twice.
    if (captionSlot_ != static_cast<std::size_t>(-1))
        return;
    captionSlot_ = StartedCaptions().size();
    StartedCaptions().push_back(this);
}

void UiLabel::UnlistCaption() {
    if (captionSlot_ == static_cast<std::size_t>(-1))
        return;
    std::vector<UiLabel*>& labels = StartedCaptions();
    // The last label fills the gap, so removal needs no search: taking A from A, B, C leaves C, B.
    // When this label is the last, it is moved onto itself, which is why its own slot is reset
    // only at the end.
    labels[captionSlot_] = labels.back();
    labels[captionSlot_]->captionSlot_ = captionSlot_;
    labels.pop_back();
    captionSlot_ = static_cast<std::size_t>(-1);
}

void UiLabel::OnStart() {
    if (!caption_ || CaptionLookupSlot() == nullptr)
        return;
    // A copy of a started label has the template's caption already, and shows it translated.
    if (captionSource_.empty())
        captionSource_ = text_;
    ListCaption();
    ShowCaption();
}

void UiLabel::OnUninit() {
    Unwatch();
    UiWidget::OnUninit();
}

void UiLabel::Watch(const std::shared_ptr<DynamicFont>& font) {
    if (font == watched_)
        return;
    Unwatch();
    if (!font)
        return;
    // Holding the font keeps it alive until Unwatch has unsubscribed.
    watched_ = font;
    WeakRef<UiLabel> self(this);
    // A rebuilt font texture can move the glyphs' coordinates, so the label has to be laid out
    // again. The weak reference lets the callback pass over a label that is gone.
    watchToken_ = font->TextureRebuilt.Subscribe([self](DynamicFont&) {
        if (UiLabel* label = self.Get())
            label->MarkAsChanged();
    });
}

void UiLabel::Unwatch() {
    if (watched_)
        watched_->TextureRebuilt.Unsubscribe(watchToken_);
    watched_.reset();
    watchToken_ = 0;
}

}  // namespace platform::ui
