/*
 * Keeps one growing texture per font and fills it with glyphs as they are asked for. A request
 * takes a glyph from the measured ones or from the source, Place finds it room and Blit writes it;
 * when there is no room, Repack enlarges the texture and moves the glyphs, and the rebuilt
 * callbacks follow. Measuring leaves the texture as it is. Characters must be requested before
 * GetCharacterInfo, and requested or measured before GetCharacterMetrics.
 */
#include "platform/ui/DynamicFont.h"

#include <algorithm>
#include <exception>

#include "platform/base/Utf.h"
#include "platform/engine/EngineLog.h"
#include "platform/ui/FixedGlyphSource.h"
#include "platform/ui/FreeTypeGlyphSource.h"

namespace platform::ui {

namespace {
constexpr int Padding = 1;  // pixels kept free around each glyph
constexpr int StartSize = 256;
constexpr int MaxSize = 4096;

// One counter serves all fonts, so two fonts do not share a number. The first is 1, so 0 is not
// handed out.
std::uint64_t NextLayout() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

DynamicFont::DynamicFont(std::string name, std::shared_ptr<GlyphSource> source)
    : name_(std::move(name)), source_(std::move(source)), layout_(NextLayout()) {
    pixels_ = std::make_shared<RgbaImage>();
    pixels_->Width = StartSize;
    pixels_->Height = StartSize;
    pixels_->Pixels.assign(static_cast<size_t>(StartSize) * StartSize * 4, 0);
    texture_ = std::make_shared<UiImage>();
    texture_->Name = name_;
    texture_->Width = StartSize;
    texture_->Height = StartSize;
    // The image shares this pixel buffer, so what Blit and Repack write shows in it without a
    // copy.
    texture_->Pixels = pixels_;
}

std::shared_ptr<DynamicFont> DynamicFont::LoadFile(const std::string& path, std::string name,
                                                   int faceIndex) {
    return std::make_shared<DynamicFont>(std::move(name),
                                         std::make_shared<FreeTypeGlyphSource>(path, faceIndex));
}

std::shared_ptr<DynamicFont> DynamicFont::Fixed(std::string name) {
    return std::make_shared<DynamicFont>(std::move(name), std::make_shared<FixedGlyphSource>());
}

UiCallback<DynamicFont&>& DynamicFont::AnyTextureRebuilt() {
    static UiCallback<DynamicFont&> rebuilt;
    return rebuilt;
}

void DynamicFont::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    RequestCharactersInTexture(Utf::ToUtf32(text), size, style);
}

void DynamicFont::RequestCharactersInTexture(std::u32string_view characters, int size,
                                             FontStyle style) {
    if (size < 1)
        return;
    bool rebuilt = false;
    for (char32_t c : characters) {
        const Key key{c, size, static_cast<int>(style)};
        // A character the source lacks is indexed too, so it is not asked for again.
        if (index_.contains(key))
            continue;
        Slot slot;
        // A measured glyph already drawn gives up its bitmap, one only measured is rendered now,
        // and one found absent stays absent without asking the source.
        if (auto measured = measured_.find(key); measured != measured_.end()) {
            slot.Present = measured->second.Present;
            if (slot.Present && measured->second.Drawn)
                slot.Glyph = std::move(measured->second.Glyph);
            else if (slot.Present)
                slot.Present = source_->Render(c, size, style, slot.Glyph);
            measured_.erase(measured);
        } else {
            slot.Present = source_->Render(c, size, style, slot.Glyph);
        }
        if (slot.Present && !Place(slot)) {
            // Grow (wider first, then taller) and pack everything again.
            int w = static_cast<int>(pixels_->Width), h = static_cast<int>(pixels_->Height);
            bool placed = false;
            // The sides double in turn, 256x256, 512x256, 512x512, up to 4096 each. The new slot
            // is not in slots_ yet, so Repack does not place it and it needs its own Place.
            while (!placed && (w < MaxSize || h < MaxSize)) {
                if (w <= h && w < MaxSize)
                    w *= 2;
                else
                    h *= 2;
                Repack(w, h);
                placed = Place(slot);
            }
            rebuilt = true;
            if (!placed) {
                EngineLog::Warning("font texture of " + name_ + " is full; a glyph is left out");
                slot.Present = false;
            }
        }
        if (slot.Present)
            Blit(slot);
        // Map nodes do not move when others are added, so the pointers in the index stay good.
        index_.emplace(key, &slots_.emplace(key, std::move(slot)).first->second);
    }
    // Waits for the end of the loop, so handlers can read the whole request. An exception from
    // them is logged and does not reach the caller.
    if (rebuilt) {
        try {
            TextureRebuilt.Invoke(*this);
            AnyTextureRebuilt().Invoke(*this);
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "font texture rebuilt handler");
        }
    }
}

void DynamicFont::MeasureCharacters(std::u32string_view characters, int size, FontStyle style) {
    if (size < 1)
        return;
    for (char32_t c : characters) {
        const Key key{c, size, static_cast<int>(style)};
        if (index_.contains(key) || measured_.contains(key))
            continue;
        Measured m;
        // Absent characters are stored as well; Drawn tells a later request whether it can skip
        // rendering.
        m.Present = source_->Measure(c, size, style, m.Glyph, m.Drawn);
        measured_.emplace(key, std::move(m));
    }
}

namespace {
void FillMetrics(const RenderedGlyph& g, char32_t c, int size, FontStyle style,
                 CharacterInfo& info) {
    info = CharacterInfo{};
    info.Index = c;
    info.Size = size;
    info.Style = style;
    info.MinX = g.MinX;
    info.MaxX = g.MaxX;
    info.MinY = g.MinY;
    info.MaxY = g.MaxY;
    info.Advance = g.Advance;
}
}  // namespace

bool DynamicFont::GetCharacterMetrics(char32_t c, CharacterInfo& info, int size,
                                      FontStyle style) const {
    const Key key{c, size, static_cast<int>(style)};
    // The index comes first because a request moves the character out of measured_.
    if (const auto it = index_.find(key); it != index_.end()) {
        if (!it->second->Present)
            return false;
        FillMetrics(it->second->Glyph, c, size, style, info);
        return true;
    }
    const auto measured = measured_.find(key);
    if (measured == measured_.end() || !measured->second.Present)
        return false;
    FillMetrics(measured->second.Glyph, c, size, style, info);
    return true;
}

bool DynamicFont::Place(Slot& slot) {
    // The free pixel lies to the right of and below the glyph, so a 10x12 bitmap takes 11x13.
    const int w = slot.Glyph.BitmapWidth + Padding;
    const int h = slot.Glyph.BitmapHeight + Padding;
    const int texW = static_cast<int>(pixels_->Width), texH = static_cast<int>(pixels_->Height);
    if (w > texW)
        return false;
    // Starts a new row below the tallest cell of this one: at x 250 in a texture 256 wide, a cell
    // of 11 would end at 261.
    if (penX_ + w > texW) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (penY_ + h > texH)
        return false;
    slot.X = penX_;
    slot.Y = penY_;
    penX_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

void DynamicFont::Repack(int width, int height) {
    layout_ = NextLayout();
    pixels_->Width = static_cast<std::uint32_t>(width);
    pixels_->Height = static_cast<std::uint32_t>(height);
    pixels_->Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    texture_->Width = width;
    texture_->Height = height;
    penX_ = penY_ = rowHeight_ = 0;
    // Slots are changed in place, which keeps the index valid. Key order can pack worse than
    // request order, so a glyph that no longer fits is marked absent.
    for (auto& [key, slot] : slots_) {
        if (!slot.Present)
            continue;
        if (Place(slot)) {
            Blit(slot);
        } else {
            slot.Present = false;
        }
    }
}

void DynamicFont::Blit(const Slot& slot) {
    const RenderedGlyph& g = slot.Glyph;
    // Four bytes per pixel. The slot must have been placed, and Coverage must hold one byte per
    // bitmap pixel, its rows without gaps.
    const size_t stride = static_cast<size_t>(pixels_->Width) * 4;
    const size_t width = static_cast<size_t>(g.BitmapWidth);
    // Row by row through pointers: a repack writes every glyph again.
    auto* row = pixels_->Pixels.data() + static_cast<size_t>(slot.Y) * stride +
                static_cast<size_t>(slot.X) * 4;
    const std::uint8_t* coverage = g.Coverage.data();
    for (int y = 0; y < g.BitmapHeight; ++y, row += stride, coverage += width) {
        auto* out = row;
        for (size_t x = 0; x < width; ++x, out += 4) {
            out[0] = 255;
            out[1] = 255;
            out[2] = 255;
            out[3] = coverage[x];
        }
    }
}

bool DynamicFont::GetCharacterInfo(char32_t c, CharacterInfo& info, int size,
                                   FontStyle style) const {
    const auto it = index_.find(Key{c, size, static_cast<int>(style)});
    if (it == index_.end() || !it->second->Present)
        return false;
    const Slot& slot = *it->second;
    const RenderedGlyph& g = slot.Glyph;
    FillMetrics(g, c, size, style, info);
    const float w = static_cast<float>(pixels_->Width), h = static_cast<float>(pixels_->Height);
    const float left = static_cast<float>(slot.X) / w;
    const float right = static_cast<float>(slot.X + g.BitmapWidth) / w;
    // Rows count down from the top while v counts up from the bottom. In a 256x256 texture, a 16x8
    // glyph at (64, 32) gets left 0.25, right 0.3125, top 0.875 and bottom 0.84375.
    const float top = 1.0f - static_cast<float>(slot.Y) / h;
    const float bottom = 1.0f - static_cast<float>(slot.Y + g.BitmapHeight) / h;
    info.UvTopLeft = {left, top};
    info.UvBottomLeft = {left, bottom};
    info.UvBottomRight = {right, bottom};
    info.UvTopRight = {right, top};
    return true;
}

int DynamicFont::Ascent(int size) const {
    // The source is asked once per size; ascents_ is mutable so that this can stay const.
    auto it = ascents_.find(size);
    if (it != ascents_.end())
        return it->second;
    const int ascent = source_->Ascent(size);
    ascents_[size] = ascent;
    return ascent;
}

}  // namespace platform::ui
