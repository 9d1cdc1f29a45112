// The advanced label's emoji sprites, marquee, hit tests, overlays and value texts (AdvancedUILabel.h).
#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Utf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI {

using platform::Mathf;
using platform::Vector2;
using platform::Vector3;
using platform::ui::Color;
using platform::ui::UiGeometry;

namespace {

// One buffer shared by all labels, which saves an allocation per hit test. A user must finish with
// it before another lookup starts, so nothing called in between may run a hit test of its own.
std::vector<Vector3>& TempVerts() {
    static std::vector<Vector3> verts;
    return verts;
}

std::vector<int>& TempIndices() {
    static std::vector<int> indices;
    return indices;
}

// UTF-16 index of a character into the label's text and back (hit tests count UTF-16 units).
std::u16string Units(const std::string& text) {
    // Sanitizing comes before the conversion, so indices count units of the cleaned text. A
    // character beyond U+FFFF takes two units: a letter that follows one at the start of the text
    // has index 2, not 1.
    return platform::Utf::ToUtf16(platform::Utf::Sanitize(text));
}

}  // namespace

// --- symbols ---------------------------------------------------------------------------------------

void AdvancedUILabel::SetEmotionAtlas(platform::ui::UiAtlas* atlas) {
    if (atlas == nullptr) {
        mEmotionSymbols.clear();
    } else {
        // Existing sprites are switched here because PrintSymbols sets an atlas only on the
        // sprites it creates; reused ones would otherwise keep the previous atlas.
        for (platform::ui::UiSprite* sprite : mCachedSprites) {
            if (platform::EngineObject::IsAlive(sprite))
                sprite->SetAtlas(atlas);
        }
    }
    mEmotionAtlas = atlas;
}

AdvancedUILabel::Symbol* AdvancedUILabel::GetSymbol(const std::u16string& sequence,
                                                    bool createIfMissing) {
    // Linear search by exact sequence; the first match wins.
    for (Symbol& symbol : mEmotionSymbols) {
        if (symbol.Sequence() == sequence)
            return &symbol;
    }
    if (!createIfMissing)
        return nullptr;
    // Appending can move the whole vector, which invalidates pointers returned by earlier calls.
    mEmotionSymbols.emplace_back(sequence, std::string());
    return &mEmotionSymbols.back();
}

void AdvancedUILabel::AddSymbol(const std::u16string& sequence, std::string spriteName) {
    // Found or newly created, the entry is overwritten as a whole, so nothing of an older symbol
    // with this sequence remains.
    Symbol* symbol = GetSymbol(sequence, true);
    *symbol = Symbol(sequence, std::move(spriteName));
    MarkAsChanged();
}

// Reuses cached sprites by index before creating more. With two cached and three symbols, two are
// reused and one is created; with three cached and one symbol, two stay in the cache for later.
void AdvancedUILabel::PrintSymbols() {
    // Dead sprites go first, because the loops below call into the cached entries without checking
    // them.
    std::erase_if(mCachedSprites,
                  [](platform::ui::UiSprite* s) { return !platform::EngineObject::IsAlive(s); });
    if (!mPrintedSymbols.empty()) {
        // Appended rather than assigned, since this method may run several times before
        // ClearSymbol empties the queue. The owners' handlers are not called here.
        mSymbolsToReuse.insert(mSymbolsToReuse.end(), mPrintedSymbols.begin(),
                               mPrintedSymbols.end());
        mReuseSymbolEvent = true;
    }
    // The list has to be empty before the loops, as PrintSymbol adds this run's objects to it.
    mPrintedSymbols.clear();
    for (size_t i = 0; i < mCachedSprites.size(); ++i) {
        if (i < mSymbolsToPaint.size()) {
            PrintSymbol(mCachedSprites[i], mSymbolsToPaint[i]);
        } else {
            mCachedSprites[i]->SetSpriteName(std::string());
        }
    }
    // The start index is the cache size before any sprite is added, so each new sprite lands at
    // the index of its symbol.
    for (size_t i = mCachedSprites.size(); i < mSymbolsToPaint.size(); ++i) {
        platform::GameObject* child = platform::GameObject::Create("Symbol", GetGameObject());
        auto* sprite = child->AddComponent<platform::ui::UiSprite>();
        sprite->SetAtlas(mEmotionAtlas);
        PrintSymbol(sprite, mSymbolsToPaint[i]);
        mCachedSprites.push_back(sprite);
    }
}

void AdvancedUILabel::PrintSymbol(platform::ui::UiSprite* sprite,
                                  const std::pair<const Symbol*, Vector3>& pair) {
    if (!PrintSymbolEvent.Empty()) {
        try {
            platform::GameObject* own = nullptr;
            // Each handler overwrites own, so the answer of the last one called counts, even if it
            // is null.
            PrintSymbolEvent.ForEach([&](const auto& handler) { own = handler(*pair.first); });
            if (own != nullptr) {
                // Recorded before the widget check, so an object without a widget is still handed
                // back later, though it is neither moved nor sized.
                mPrintedSymbols.push_back(own);
                if (auto* widget = own->GetComponent<platform::ui::UiWidget>())
                    SetSymbolSize(widget, pair);
            }
        } catch (...) {
            // An owner's failing handler costs it only its own object; the label's sprite still shows.
        }
    }
    // Reached whether or not an owner supplied an object, which keeps the cached sprite in step
    // with its symbol.
    sprite->SetSpriteName(pair.first->SpriteName());
    sprite->GetGameObject()->SetName(platform::Utf::FromUtf16(pair.first->Sequence()));
    SetSymbolSize(sprite, pair);
}

void AdvancedUILabel::SetSymbolSize(platform::ui::UiWidget* widget,
                                    const std::pair<const Symbol*, Vector3>& pair) {
    platform::GameObject* object = widget->GetGameObject();
    // The object stays inactive until parent, size, depth and position are all set, so it does not
    // show half placed.
    object->SetActive(false);
    object->GetTransform()->SetParent(GetTransform(), false);
    // The size is set before the position, because the position below is computed from the
    // widget's width and height.
    widget->SetDimensions(pair.first->Width(), pair.first->Height());
    widget->SetDepth(depth_);
    // The qualified call takes the base widget's corners and bypasses this class's own override.
    // Index 1 is the top left corner.
    const Corners corners = UiWidget::LocalCorners();
    const Vector3 topLeft = corners[1];
    const Vector2 po = widget->PivotOffset();
    // The pivot term puts the widget's centre on the symbol's point whatever its pivot. For a
    // width of 20 and a pivot of 0 at the left edge the shift is (0 - 0.5) * 20 = -10, so the
    // widget reaches 10 to each side of the point.
    object->GetTransform()->SetLocalPosition(
        {topLeft.x + pair.second.x + (po.x - 0.5f) * static_cast<float>(widget->Width()),
         topLeft.y + pair.second.y + (po.y - 0.5f) * static_cast<float>(widget->Height()), 0.0f});
    object->SetActive(true);
}

void AdvancedUILabel::ClearSymbol() {
    // Objects of the current run are offered first, then those queued by earlier runs. Both lists
    // are emptied afterwards, so no object is offered a second time from the same list.
    if (!mPrintedSymbols.empty()) {
        ReuseSymbolEvent.ForEach([&](const auto& handler) { handler(mPrintedSymbols); });
        mPrintedSymbols.clear();
    }
    if (mReuseSymbolEvent && !mSymbolsToReuse.empty()) {
        ReuseSymbolEvent.ForEach([&](const auto& handler) { handler(mSymbolsToReuse); });
        mSymbolsToReuse.clear();
        mReuseSymbolEvent = false;
    }
}

// --- marquee ---------------------------------------------------------------------------------------

void AdvancedUILabel::ProcessMarquee(UiGeometry& g) {
    auto& verts = g.Verts;
    if (verts.empty())
        return;
    const int frame = platform::Time::frameCount();
    if (mStartTime == 0)
        mStartTime = frame;
    const float W = static_cast<float>(width_);
    const float first = verts.front().x, last = verts.back().x;
    // The distance after which the text repeats. Text from 0 to 150 with a gap of 20 gives 170 + 1
    // = 171. Text 30 wide with the same gap gives 51, which is raised to the width of a label 100
    // wide.
    const float loop = std::max(std::ceil(last - first + mMarqueeSpace) + 1.0f, W);
    // On the start frame the shift equals first, so the text begins at x = 0. With speed 2, after
    // 30 frames it has moved 60 to the left.
    const float shift = mHorseRaceSpeed * static_cast<float>(frame - mStartTime) + first;
    // Fixed before the loop, so quads appended below are not wrapped a second time.
    const size_t quads = verts.size() / 4;
    std::vector<size_t> removed;
    for (size_t q = 0; q < quads; ++q) {
        const size_t v = 4 * q;
        const float w = verts[v + 2].x - verts[v].x;
        bool beyond = false;
        for (size_t k = 0; k < 4; ++k) {
            // fmod keeps the sign of its first argument, so negative results are lifted into the
            // loop: x 0 with shift 60 and loop 171 gives -60, then 111.
            float x = std::fmod(verts[v + k].x - shift, loop);
            if (x < 0.0f)
                x += loop;
            verts[v + k].x = x;
            beyond = beyond || x > W;
        }
        const float L = verts[v].x, R = verts[v + 2].x;
        // The left edge lies right of the right edge when the quad straddles the loop's seam. For
        // x 55 to 65, shift 60 and loop 171, L is 166 and R is 5: the part from 0 to 5 stays, and
        // its texture starts (10 - 5) / 10 = 0.5 of the way across.
        if (L > R) {
            verts[v].x = verts[v + 1].x = 0.0f;
            const Vector2 uv0 = g.Uvs[v], uv1 = g.Uvs[v + 1];
            if (w != 0.0f) {  // a zero-width quad keeps its texture coordinates
                g.Uvs[v] = Vector2::Lerp(uv0, g.Uvs[v + 3], (w - R) / w);
                g.Uvs[v + 1] = Vector2::Lerp(uv1, g.Uvs[v + 2], (w - R) / w);
            }
            // When the loop is hardly longer than the label, the cut-off left part is still
            // visible at the right edge. With loop and width 100, L 95 and R 5, a second quad
            // covers 100 - 10 + 5 = 95 up to 100.
            if (L <= W) {
                const Vector2 n0 = g.Uvs[v], n1 = g.Uvs[v + 1];
                // Copies are needed because push_back may reallocate the arrays these values come
                // from.
                const Vector3 p[4] = {verts[v], verts[v + 1], verts[v + 2], verts[v + 3]};
                const Color c[4] = {g.Cols[v], g.Cols[v + 1], g.Cols[v + 2], g.Cols[v + 3]};
                verts.push_back({W - w + R, p[0].y, p[0].z});
                verts.push_back({W - w + R, p[1].y, p[1].z});
                verts.push_back({W, p[2].y, p[2].z});
                verts.push_back({W, p[3].y, p[3].z});
                // The new quad runs from the original left coordinates to the cut, where the kept
                // part begins, so the two halves together show the whole glyph once.
                g.Uvs.insert(g.Uvs.end(), {uv0, uv1, n1, n0});
                g.Cols.insert(g.Cols.end(), {c[0], c[1], c[2], c[3]});
            }
        } else if (L < W && R > W) {
            // The quad crosses the label's right edge and is clipped there. With L 95, R 105 and W
            // 100 the texture is cut at (100 - 95) / 10 = 0.5 as well, so the glyph is not
            // squeezed.
            verts[v + 2].x = verts[v + 3].x = W;
            if (w != 0.0f) {
                const Vector2 uv0 = g.Uvs[v], uv1 = g.Uvs[v + 1];
                g.Uvs[v + 3] = Vector2::Lerp(uv0, g.Uvs[v + 3], (W - L) / w);
                g.Uvs[v + 2] = Vector2::Lerp(uv1, g.Uvs[v + 2], (W - L) / w);
            }
        } else if (beyond) {
            // Only noted here, since erasing now would shift the offsets of the quads still to
            // come.
            removed.push_back(v);
        }
    }
    // Erasing from the back keeps the smaller offsets valid. The three arrays lose the same range,
    // so they stay parallel.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        const auto at = static_cast<std::ptrdiff_t>(*it);
        verts.erase(verts.begin() + at, verts.begin() + at + 4);
        g.Uvs.erase(g.Uvs.begin() + at, g.Uvs.begin() + at + 4);
        g.Cols.erase(g.Cols.begin() + at, g.Cols.begin() + at + 4);
    }
}

// --- hit tests -------------------------------------------------------------------------------------

int AdvancedUILabel::GetCharacterIndexAtPosition(const Vector3& worldPos, bool precise) {
    const Vector3 local = GetTransform()->InverseTransformPoint(worldPos);
    return GetCharacterIndexAtPosition(Vector2{local.x, local.y}, precise);
}

// Returns 0 without a font, for an empty text, and when no positions were printed. A caller cannot
// tell these cases from a hit on the first character.
int AdvancedUILabel::GetCharacterIndexAtPosition(Vector2 localPos, bool precise) {
    if (!isValid())
        return 0;
    const std::u16string text = Units(processedText());
    if (text.empty())
        return 0;
    UpdateNewUIText();
    auto& verts = TempVerts();
    auto& indices = TempIndices();
    if (precise) {
        NewUIText::PrintExactCharacterPositions(text, verts, indices);
    } else {
        NewUIText::PrintApproximateCharacterPositions(text, verts, indices);
    }
    int index = 0;
    if (!verts.empty()) {
        // The printed positions have to be moved to where the text is drawn before they can be
        // compared with localPos.
        ApplyOffset(verts, 0);
        index = precise ? NewUIText::GetExactCharacterIndex(verts, indices, localPos)
                        : NewUIText::GetApproximateCharacterIndex(verts, indices, localPos);
        verts.clear();
        indices.clear();
    }
    ClearFonts();
    return index;
}

std::string AdvancedUILabel::GetWordAtPosition(const Vector3& worldPos) {
    return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

// In "Hi, Bob." index 4 gives start 4 and end 7, hence "Bob". Index 3, the space, gives start 4
// and end 3, hence an empty result.
std::string AdvancedUILabel::GetWordAtCharacterIndex(int i) const {
    const std::u16string text = Units(mText);
    if (i == -1 || i >= static_cast<int>(text.size()))
        return {};
    int start = 0;
    // Backwards only a space or newline ends the word; if none is found, start stays 0. The
    // forward search also stops at a comma or full stop.
    for (int k = i; k >= 0; --k) {
        if (text[static_cast<size_t>(k)] == u' ' || text[static_cast<size_t>(k)] == u'\n') {
            start = k + 1;
            break;
        }
    }
    int end = static_cast<int>(text.size());
    for (int k = i; k < static_cast<int>(text.size()); ++k) {
        const char16_t c = text[static_cast<size_t>(k)];
        if (c == u' ' || c == u'\n' || c == u',' || c == u'.') {
            end = k;
            break;
        }
    }
    if (end - start <= 0)
        return {};
    // Markup inside the range is stripped last, so the indices above still refer to the text with
    // its tags.
    return platform::Utf::FromUtf16(NewUIText::StripSymbols(std::u16string_view(text).substr(
        static_cast<size_t>(start), static_cast<size_t>(end - start))));
}

std::string AdvancedUILabel::GetUrlAtPosition(const Vector3& worldPos) {
    return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPos, true));
}

std::string AdvancedUILabel::GetUrlAtCharacterIndex(int i) const {
    const std::u16string text = Units(mText);
    // The size is made signed before 6 is subtracted; unsigned, a text shorter than the six units
    // of "[/url]" would wrap to a huge limit.
    if (i == -1 || i >= static_cast<int>(text.size()) - 6)
        return {};
    size_t linkStart;
    if (text.compare(static_cast<size_t>(i), 5, u"[url=") == 0) {
        linkStart = static_cast<size_t>(i);
    } else {
        // Finds the nearest opening tag at or before the index, which may belong to a link that
        // has already ended; the closing tag is checked below.
        linkStart = text.rfind(u"[url=", static_cast<size_t>(i));
        if (linkStart == std::u16string::npos)
            return {};
    }
    const size_t close = text.find(u']', linkStart + 5);
    if (close == std::u16string::npos)
        return {};
    const size_t linkEnd = text.find(u"[/url]", close);
    // In "[url=a]b[/url]" index 7 finds the tag at 0, its bracket at 6 and the closing tag at 8,
    // so the result is "a". A closing tag before the index means the character lies outside that
    // link. A link that is never closed runs to the end of the text.
    if (linkEnd == std::u16string::npos || static_cast<int>(linkEnd) >= i) {
        return platform::Utf::FromUtf16(text.substr(linkStart + 5, close - linkStart - 5));
    }
    return {};
}

// Moves a point from the caret's position and looks up the character nearest to it.
int AdvancedUILabel::GetCharacterIndex(int currentIndex, platform::KeyCode key) {
    if (!isValid())
        return currentIndex;
    const std::u16string text = Units(processedText());
    if (text.empty())
        return 0;
    UpdateNewUIText();
    auto& verts = TempVerts();
    auto& indices = TempIndices();
    NewUIText::PrintApproximateCharacterPositions(text, verts, indices);
    ApplyOffset(verts, 0);
    for (size_t k = 0; k < indices.size(); ++k) {
        if (indices[k] != currentIndex)
            continue;
        Vector2 pos{verts[k].x, verts[k].y};
        // The height of one line step: font size 20 with spacing 4 moves the point by 24. y grows
        // upwards, so Up adds it.
        const float line = static_cast<float>(defaultFontSize()) + effectiveSpacingY();
        switch (key) {
            case platform::KeyCode::UpArrow:
                pos.y += line;
                break;
            case platform::KeyCode::DownArrow:
                pos.y -= line;
                break;
            case platform::KeyCode::Home:
                // A large sideways step at the same height aims beyond the end of the line, so
                // that the lookup settles on its outermost character.
                pos.x -= 1000.0f;
                break;
            case platform::KeyCode::End:
                pos.x += 1000.0f;
                break;
            default:
                break;
        }
        const int index = NewUIText::GetApproximateCharacterIndex(verts, indices, pos);
        // An unchanged index means the point found nowhere new, such as Up on the first line, and
        // control goes to the fallback below.
        if (index != currentIndex) {
            verts.clear();
            indices.clear();
            ClearFonts();
            return index;
        }
        break;
    }
    verts.clear();
    indices.clear();
    ClearFonts();
    // Also reached when currentIndex has no printed position. Up and Home then go to the start of
    // the text, Down and End behind its last unit.
    switch (key) {
        case platform::KeyCode::UpArrow:
        case platform::KeyCode::Home:
            return 0;
        case platform::KeyCode::DownArrow:
        case platform::KeyCode::End:
            return static_cast<int>(text.size());
        default:
            return currentIndex;
    }
}

void AdvancedUILabel::PrintOverlay(int start, int end, UiGeometry* caret, UiGeometry* highlight,
                                   const Color& caretColor, const Color& highlightColor) {
    // Cleared before the font check, so a label without a font does not leave an old caret or
    // selection behind.
    if (caret)
        caret->Clear();
    if (highlight)
        highlight->Clear();
    if (!isValid())
        return;
    // An empty text is not turned away here, unlike in the hit tests, so NewUIText is still asked
    // for a caret.
    const std::u16string text = Units(processedText());
    UpdateNewUIText();
    const float alpha = FinalAlpha();
    const Vector2 uv{0.5f, 0.5f};
    auto paint = [&](UiGeometry& g, size_t from, Color c) {
        // The final alpha is rounded to steps of 1/255: 0.5 * 0.25 = 0.125 becomes 31.875, then
        // 32, then 32 / 255. c is a copy, so the caller's colour is unchanged.
        c.a = static_cast<float>(Mathf::RoundToInt(Mathf::Clamp01(c.a * alpha) * 255.0f)) / 255.0f;
        ApplyOffset(g.Verts, static_cast<int>(from));
        // Adds one texture coordinate and one colour per new vertex, which keeps the three arrays
        // equally long.
        for (size_t k = from; k < g.Verts.size(); ++k) {
            g.Uvs.push_back(uv);
            g.Cols.push_back(c);
        }
    };
    std::vector<Vector3> scratch;
    // PrintCaretAndSelection is always given a caret list; without a caret geometry its output
    // goes to scratch and is dropped.
    std::vector<Vector3>& caretVerts = caret ? caret->Verts : scratch;
    const size_t c0 = caretVerts.size();
    if (start != end && highlight != nullptr) {
        const size_t h0 = highlight->Verts.size();
        NewUIText::PrintCaretAndSelection(text, start, end, &caretVerts, &highlight->Verts);
        // Painted only if selection vertices were added, so ApplyOffset is not called for an empty
        // range.
        if (highlight->Verts.size() > h0)
            paint(*highlight, h0, highlightColor);
    } else {
        NewUIText::PrintCaretAndSelection(text, start, end, &caretVerts, nullptr);
    }
    if (caret)
        paint(*caret, c0, caretColor);
    ClearFonts();
}

// --- value texts -----------------------------------------------------------------------------------

void AdvancedUILabel::SetCurrentProgress() {
    if (auto* bar = platform::ui::UiProgressBar::Current())
        SetText(platform::NumberFormat::Format(bar->Value(), "F"));
}

void AdvancedUILabel::SetCurrentPercent() {
    if (auto* bar = platform::ui::UiProgressBar::Current()) {
        // Rounded to a whole number: a value of 0.256 shows as "26%". Without a current bar the
        // text stays as it is.
        SetText(std::to_string(Mathf::RoundToInt(bar->Value() * 100.0f)) + "%");
    }
}

void AdvancedUILabel::SetCurrentSelection() {
    if (auto* list = platform::ui::UiPopupList::Current()) {
        // A localized list holds keys, so its value is looked up before it is shown; otherwise the
        // value is shown as it stands.
        SetText(list->IsLocalized ? platform::ui::UiLocalization::Get(list->Value())
                                  : list->Value());
    }
}

}  // namespace Orvex::UI
