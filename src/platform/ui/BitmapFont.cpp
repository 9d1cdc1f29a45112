/*
 * Turns a plain-text font description into glyphs, kerning, symbols and a texture, then answers
 * look-ups on them. Load reads the file and hands its text to Parse, which fills a scratch font
 * line by line and takes it over only when the last line has passed. GetGlyph, MatchSymbol and
 * MaterialName answer from the font at the end of the replacement chain, while the methods that
 * change a font act on the object itself. SetReplacement refuses loops, which lets Resolved walk
 * the chain without a guard.
 */
#include "platform/ui/BitmapFont.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "platform/base/Utf.h"
#include "platform/io/Files.h"
#include "platform/io/SafeName.h"
#include "platform/ui/UiAtlas.h"

namespace platform::ui {

namespace {

// "tag key=value key="quoted value" ..." into the tag and its pairs.
bool SplitLine(std::string_view line, std::string& tag,
               std::unordered_map<std::string, std::string>& pairs) {
    // The map is reused from line to line, so the previous line's values must go first. The line
    // "char id=65 x=3" gives the tag char and the pairs id=65 and x=3.
    pairs.clear();
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    const size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    tag = std::string(line.substr(tagStart, i - tagStart));
    while (true) {
        skipSpace();
        if (i >= line.size())
            break;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ')
            ++i;
        // The key ends at a space or an equals sign, so a bare word, or a space before the sign,
        // rejects the line.
        if (i >= line.size() || line[i] != '=')
            return false;
        std::string key(line.substr(keyStart, i - keyStart));
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quotes let a value hold spaces. There is no escape: the next quote ends the value.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = std::string(line.substr(start, i - start));
        }
        pairs[std::move(key)] = std::move(value);
    }
    return true;
}

int IntOf(const std::unordered_map<std::string, std::string>& pairs, const char* key,
          int fallback = 0) {
    // The fallback serves a missing key only. A value that is present must be a whole decimal
    // number: -3 passes, while 12px and an empty value throw.
    const auto it = pairs.find(key);
    if (it == pairs.end())
        return fallback;
    int value = 0;
    const auto [end, error] =
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    if (error != std::errc() || end != it->second.data() + it->second.size()) {
        throw std::runtime_error(std::string("\"") + key + "\" is not a number: " + it->second);
    }
    return value;
}

}  // namespace

BitmapFont::BitmapFont(std::string name) : name_(std::move(name)) {}

std::shared_ptr<BitmapFont> BitmapFont::Load(const std::string& path, std::string name) {
    std::string text;
    try {
        text = Files::ReadAllText(path);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read font " + path + ": " + e.what());
    }
    auto font = std::make_shared<BitmapFont>(std::move(name));
    try {
        font->Parse(text, std::filesystem::path(path).parent_path().string());
    } catch (const std::exception& e) {
        throw std::runtime_error("bad font " + path + ": " + e.what());
    }
    return font;
}

void BitmapFont::Parse(std::string_view text, const std::string& folder) {
    BitmapFont parsed(name_);
    std::string tag;
    std::unordered_map<std::string, std::string> pairs;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // For the last line, end is the text's size, so start passes it and the loop ends.
        start = end + 1;
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        try {
            if (!SplitLine(line, tag, pairs))
                throw std::runtime_error("malformed pairs");
            if (tag == "info") {
                parsed.defaultSize_ = std::abs(IntOf(pairs, "size", 16));
            } else if (tag == "common") {
                // Falls back to the size read so far, so an info line counts here only if it comes
                // first.
                parsed.lineHeight_ = IntOf(pairs, "lineHeight", parsed.defaultSize_);
                parsed.baseOffset_ = IntOf(pairs, "base", 0);
                parsed.texWidth_ = IntOf(pairs, "scaleW", 0);
                parsed.texHeight_ = IntOf(pairs, "scaleH", 0);
                parsed.packed_ = IntOf(pairs, "packed", 0) != 0;
            } else if (tag == "page") {
                if (IntOf(pairs, "id", 0) == 0 && pairs.count("file")) {
                    const std::string& file = pairs.at("file");
                    const std::string stem = std::filesystem::path(file).stem().string();
                    std::shared_ptr<UiImage> texture;
                    if (!folder.empty()) {
                        const std::filesystem::path p = SafeName::ResolveUnder(folder, file);
                        if (Files::Exists(p))
                            texture = UiImage::LoadPng(p.string(), stem);
                    }
                    // Without a file to load, the image is known by the file's stem and the size
                    // from the common line, which counts only if it comes before the page line.
                    parsed.texture_ =
                        texture ? texture
                                : UiImage::Named(stem, parsed.texWidth_, parsed.texHeight_);
                }
            } else if (tag == "char") {
                // A kerning line may have made this glyph already; setting the fields one by one
                // leaves its kerning in place.
                BitmapGlyph& g = parsed.GetOrAddGlyph(IntOf(pairs, "id"));
                g.X = IntOf(pairs, "x");
                g.Y = IntOf(pairs, "y");
                g.Width = IntOf(pairs, "width");
                g.Height = IntOf(pairs, "height");
                g.OffsetX = IntOf(pairs, "xoffset");
                g.OffsetY = IntOf(pairs, "yoffset");
                g.Advance = IntOf(pairs, "xadvance");
                g.Channel = IntOf(pairs, "chnl", 15);
                if (g.Width < 0 || g.Height < 0)
                    throw std::runtime_error("negative glyph size");
            } else if (tag == "kerning") {
                // Kerning is kept on the second character, keyed by the first.
                parsed.GetOrAddGlyph(IntOf(pairs, "second"))
                    .SetKerning(IntOf(pairs, "first"), IntOf(pairs, "amount"));
            } else if (tag == "symbol") {
                if (!pairs.count("sequence") || !pairs.count("sprite"))
                    throw std::runtime_error("symbol needs sequence and sprite");
                parsed.AddSymbol(Utf::ToUtf16(pairs.at("sequence")), pairs.at("sprite"));
            }
            // "chars", "kernings" and unknown lines carry nothing we need.
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + e.what());
        }
    }
    // Keep what code set on this font that files do not carry.
    parsed.atlas_ = atlas_;
    // Symbols read from the text have not been checked against the atlas yet; MatchSymbol does
    // that when one is first needed.
    parsed.replacement_ = replacement_;
    parsed.dynamic_ = dynamic_;
    parsed.spriteName_ = spriteName_;
    *this = std::move(parsed);
}

int BitmapFont::TexWidth() const {
    // The real image's width wins over scaleW, which stands in while there is no texture or its
    // width is 0.
    return texture_ && texture_->Width > 0 ? texture_->Width : texWidth_;
}

int BitmapFont::TexHeight() const {
    return texture_ && texture_->Height > 0 ? texture_->Height : texHeight_;
}

const BitmapGlyph* BitmapFont::GetGlyph(int character) const {
    // The pointer returned leads into the glyph map, whose nodes stay put when glyphs are added; a
    // new Parse replaces the map and ends its life.
    const BitmapFont* font = Resolved();
    const auto it = font->glyphs_.find(character);
    return it == font->glyphs_.end() ? nullptr : &it->second;
}

BitmapGlyph& BitmapFont::GetOrAddGlyph(int character) {
    BitmapGlyph& g = glyphs_[character];
    g.Index = character;
    return g;
}

void BitmapFont::AddSymbol(std::u16string sequence, std::string spriteName) {
    // Keeps one symbol per sequence. Adding a sequence again moves it to the end, behind the
    // others in MatchSymbol's order.
    RemoveSymbol(sequence);
    symbols_.emplace_back(std::move(sequence), std::move(spriteName));
}

void BitmapFont::RemoveSymbol(std::u16string_view sequence) {
    for (auto it = symbols_.begin(); it != symbols_.end(); ++it) {
        if (it->Sequence() == sequence) {
            symbols_.erase(it);
            return;
        }
    }
}

const FontSymbol* BitmapFont::MatchSymbol(std::u16string_view text, int offset, int length) {
    BitmapFont* font = const_cast<BitmapFont*>(Resolved());
    if (offset < 0 || length > static_cast<int>(text.size()))
        return nullptr;
    for (FontSymbol& s : font->symbols_) {
        const int n = s.Length();
        // The length is an end position in the text, not a count from offset: with offset 3 and
        // length 5, a sequence of 3 units is passed over.
        if (n == 0 || n > length - offset)
            continue;
        if (text.substr(static_cast<size_t>(offset), static_cast<size_t>(n)) != s.Sequence())
            continue;
        // List order decides, not the longest match: if :) was added before :)) it wins on both. A
        // symbol that fails validation is passed over, so a later one can still match.
        if (s.IsValid() || s.Validate(font->Atlas()))
            return &s;
    }
    return nullptr;
}

void BitmapFont::SetAtlas(UiAtlas* atlas) {
    atlas_ = atlas;
    // MatchSymbol does not check symbols that are already valid, so without this they would keep
    // what they found in the former atlas.
    for (auto& s : symbols_)
        s.Validate(atlas);
}

std::string BitmapFont::MaterialName() const {
    const BitmapFont* font = Resolved();
    if (const UiAtlas* atlas = font->Atlas())
        return atlas->MaterialName();
    return font->texture_ ? font->texture_->Name : "Font/" + font->name_;
}

void BitmapFont::SetReplacement(std::shared_ptr<BitmapFont> font) {
    // If B already replaces A, giving B the replacement A walks A, then B, and throws before
    // anything has changed. Null skips the walk and removes the replacement.
    for (const BitmapFont* f = font.get(); f; f = f->replacement_.get()) {
        if (f == this)
            throw std::invalid_argument("font replacement would loop back to " + name_);
    }
    replacement_ = std::move(font);
}

const BitmapFont* BitmapFont::Resolved() const {
    const BitmapFont* f = this;
    while (f->replacement_)
        f = f->replacement_.get();
    return f;
}

}  // namespace platform::ui
