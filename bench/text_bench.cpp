// Costs of the game's text engine beside the toolkit's own layout in the same run: wrapping and
// printing a 200-character label of Chinese and Latin text with tags and an emoji, and the printed
// size of 1,000 chat lines (each reports `vs_basic`, its time over the toolkit layout's); the fill of
// an advanced label of 100 characters with an outline, a gradient and two emoji, one marquee frame; and
// the first layouts of short texts shrunk to fit a narrow label ("29:49", "12.3K", "击杀进度 7/30") on
// a fresh outline font, as a battle's HUD meets them (also beside the toolkit's layout).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/BasicTextLayout.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/TextSettings.h"
#include "platform/ui/UiAtlas.h"
#include "platform/engine/Time.h"
#include "ui/text/AdvancedUILabel.h"
#include "ui/text/NewUIText.h"
#include "ui/text/NewUITextLayout.h"

namespace {

using Orvex::UI::NewUIText;
using Orvex::UI::NewUITextLayout;

// Holds the font, settings and texts shared by the label and chat benchmarks. Its constructor
// resets the engine and then creates the atlas in it, and atlas is a plain pointer to that
// component, so the engine must not be reset again while the fixture is in use.
struct Fixture {
    std::shared_ptr<platform::ui::DynamicFont> font = platform::ui::DynamicFont::Fixed();
    platform::ui::UiAtlas* atlas = nullptr;
    // Maps the typed ":)" to a sprite by name; the constructor adds a sprite called "smile" to the
    // atlas to match.
    std::vector<platform::ui::FontSymbol> symbols{{u":)", "smile"}};
    platform::ui::TextSettings settings;
    std::string label;
    std::vector<std::string> chat;

    Fixture() {
        platform::Engine::Instance().Reset();
        atlas = platform::GameObject::Create("Emoji")->AddComponent<platform::ui::UiAtlas>();
        atlas->AddSprite({"smile", 0, 0, 24, 24});
        settings.Dynamic = font;
        settings.FontSize = 20;
        settings.RegionWidth = settings.RectWidth = 400;
        settings.RegionHeight = settings.RectHeight = 400;
        settings.Encoding = true;
        settings.Alignment = platform::ui::TextAlignment::Center;
        const std::string piece = "[ffda48]勇者[-] reached floor 12 and won [b]三星[/b] rewards, ";
        // Length is counted in UTF-16 units, where each of these Chinese characters is one. A
        // piece has 58 units, so four are added (232) and the text is cut to 190: three whole
        // pieces and the fourth up to " re", which splits no tag. The ending adds 6 more, giving
        // 196.
        while (platform::Utf::Utf16Length(label) < 190)
            label += piece;
        label = platform::Utf::Substring(label, 0, 190) + " :) 完成";
        for (int k = 0; k < 1000; ++k)
            chat.push_back("玩家" + std::to_string(k) + ": see you at the guild hall 今晚见");
    }

    // NewUIText works from static members, so this sets them up for the calls that follow. The
    // emoji settings go in after Apply, and Update comes last, when every input is in place. The
    // caller ends with NewUITextLayout::Release. The cast is there because the static member takes
    // a pointer to a non-const list.
    void ApplyWithEmoji() const {
        NewUITextLayout::Apply(settings);
        NewUIText::symbolStyle = NewUIText::SymbolStyle::Normal;
        NewUIText::EmotionAtlas = atlas;
        NewUIText::EmotionSymbols = const_cast<std::vector<platform::ui::FontSymbol>*>(&symbols);
        NewUIText::Update();
    }
};

// Built on the first call, so the engine reset happens when a benchmark first needs the fixture
// and not during static initialisation.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// One full pass: set the static state, wrap, print the wrapped text and release the state. The
// output vectors are new on each call, so their growth is part of the cost.
void EngineWrapAndPrint(const Fixture& f, const std::u16string& text) {
    f.ApplyWithEmoji();
    std::u16string wrapped;
    NewUIText::WrapText(text, wrapped, true, false, true, true);
    std::vector<NewUIText::Vector3> verts;
    std::vector<NewUIText::Vector2> uvs;
    std::vector<NewUIText::Color> cols;
    std::vector<NewUIText::PrintedSymbol> printed;
    // Tint is static too, so it is set here and not left to whatever an earlier print used.
    NewUIText::tint = platform::ui::Color::White();
    NewUIText::Print(wrapped, verts, &uvs, &cols, &printed);
    benchmark::DoNotOptimize(verts.data());
    NewUITextLayout::Release();
}

// The same two stages through the toolkit, which gets its settings as an argument and needs no
// set-up or release. It reads the UTF-8 label, while the engine's text is converted beforehand,
// outside the timing.
void BasicWrapAndPrint(const Fixture& f, platform::ui::BasicTextLayout& basic) {
    std::string processed;
    basic.WrapText(f.label, f.settings, processed);
    auto printed = basic.Print(processed, f.settings);
    benchmark::DoNotOptimize(printed.Glyphs.data());
}

// Returns the total for all rounds, not the time of one, so a ratio of two results is fair only
// when both use the same number of rounds.
template <class F>
double SecondsOf(int rounds, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < rounds; ++k)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WrapAndPrintLabel(benchmark::State& state) {
    Fixture& f = Shared();
    const std::u16string text = platform::Utf::ToUtf16(f.label);
    platform::ui::BasicTextLayout basic;
    // The ratio comes from these two runs of 500 passes: 0.06 s against 0.02 s would give vs_basic
    // 3. The benchmark's reported time comes from the loop below, which runs the engine's layout
    // alone.
    const double engine = SecondsOf(500, [&] { EngineWrapAndPrint(f, text); });
    const double baseline = SecondsOf(500, [&] { BasicWrapAndPrint(f, basic); });
    for (auto _ : state)
        EngineWrapAndPrint(f, text);
    state.counters["vs_basic"] = engine / baseline;
}
BENCHMARK(BM_WrapAndPrintLabel)->Unit(benchmark::kMicrosecond);

void BM_PrintedSizeOfChatLines(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<std::u16string> lines;
    for (const auto& line : f.chat)
        lines.push_back(platform::Utf::ToUtf16(line));
    platform::ui::BasicTextLayout basic;
    // The static state is applied once for the whole batch of 1,000 lines, so its cost is spread
    // over them. No emoji are set up here.
    auto engineRun = [&] {
        NewUITextLayout::Apply(f.settings);
        for (const auto& line : lines)
            benchmark::DoNotOptimize(NewUIText::CalculatePrintedSize(line));
        NewUITextLayout::Release();
    };
    auto basicRun = [&] {
        for (const auto& line : f.chat)
            benchmark::DoNotOptimize(basic.CalculatePrintedSize(line, f.settings));
    };
    const double engine = SecondsOf(20, engineRun);
    const double baseline = SecondsOf(20, basicRun);
    for (auto _ : state)
        engineRun();
    state.counters["vs_basic"] = engine / baseline;
    // Counts lines, 1,000 per iteration, so the rate reads as lines per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_PrintedSizeOfChatLines)->Unit(benchmark::kMicrosecond);

// The label belongs to the engine and is not destroyed by the benchmarks, so it stays in the scene
// for those that run later.
Orvex::UI::AdvancedUILabel* MakeAdvancedLabel(const Fixture& f, int width) {
    auto* label =
        platform::GameObject::Create("Advanced")->AddComponent<Orvex::UI::AdvancedUILabel>();
    label->SetTrueTypeFont(f.font);
    label->SetFontSize(20);
    label->SetDimensions(width, 120);
    label->SetEmotionAtlas(f.atlas);
    label->AddSymbol(u":)", "smile");
    return label;
}

void BM_AdvancedLabelFill(benchmark::State& state) {
    Fixture& f = Shared();
    auto* label = MakeAdvancedLabel(f, 400);
    label->SetEffectStyle(Orvex::UI::AdvancedUILabel::Effect::Outline);
    label->SetApplyGradient(true);
    std::string text =
        "[ffda48]勇者[-] reached floor 12 :) and won 三星 rewards at the tower gate, ";
    // The opening has 72 units; two additions of 16 make 104, cut back to 96. The last " :) "
    // brings it to 100 and supplies the second emoji.
    while (platform::Utf::Utf16Length(text) < 96)
        text += "again and again ";
    text = platform::Utf::Substring(text, 0, 96) + " :) ";
    label->SetText(text);
    for (auto _ : state) {
        // Marks the label as changed on every pass, so that the geometry is filled again and not
        // kept from the pass before.
        label->MarkAsChanged();
        label->UpdateGeometry();
        benchmark::DoNotOptimize(label->Geometry().Verts.data());
    }
}
BENCHMARK(BM_AdvancedLabelFill)->Unit(benchmark::kMicrosecond);

void BM_MarqueeFrame(benchmark::State& state) {
    Fixture& f = Shared();
    // The notice has 79 characters; to fit 200 units they would have to average about 2.5 each at
    // font size 20, so the text overflows and has to scroll.
    auto* label = MakeAdvancedLabel(f, 200);
    label->SetOverflowMethod(Orvex::UI::AdvancedUILabel::Overflow::Marquee);
    label->SetText(
        "Server notice: the guild war starts at eight tonight, gather at the hall early!");
    for (auto _ : state) {
        // The step advances the whole engine, other labels included, so the clock is stopped for
        // it and only the refill is timed.
        state.PauseTiming();
        platform::Engine::Instance().Step(0.02f);  // the next frame moves the text on
        state.ResumeTiming();
        label->MarkAsChanged();
        label->UpdateGeometry();
        benchmark::DoNotOptimize(label->Geometry().Verts.data());
    }
}
BENCHMARK(BM_MarqueeFrame)->Unit(benchmark::kMicrosecond);

// What a shrinking label does: wraps at smaller sizes until the text fits, then sizes and prints it.
void ShrinkAndPrint(platform::ui::TextLayout& layout, platform::ui::TextSettings s,
                    const std::string& text, std::string& processed) {
    // The settings are a copy, so the caller's size is untouched. A text that first fits at 18 is
    // wrapped seven times from 24 down. At size 1 the loop ends even without a fit, and the last
    // wrapped text is used.
    while (!layout.WrapText(text, s, processed) && s.FontSize > 1)
        --s.FontSize;
    benchmark::DoNotOptimize(layout.CalculatePrintedSize(processed, s));
    auto printed = layout.Print(processed, s);
    benchmark::DoNotOptimize(printed.Glyphs.data());
}

void BM_FirstShrunkLayoutsOnAFreshFont(benchmark::State& state) {
    const std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("fonts-wqy-microhei is not installed");
        return;
    }
    std::vector<std::string> texts;
    for (int k = 0; k < 30; ++k) {
        // For k = 0 the three texts are "29:10", "1.0K" and "击杀进度 0/30"; for k = 29 they are
        // "0:39", "30.9K" and "击杀进度 29/30". That makes 90 in all.
        texts.push_back(std::to_string(29 - k % 30) + ":" + std::to_string(10 + k));
        texts.push_back(std::to_string(k + 1) + "." + std::to_string(k % 10) + "K");
        texts.push_back("击杀进度 " + std::to_string(k) + "/30");
    }
    platform::ui::TextSettings s;
    s.FontSize = 24;
    s.RegionWidth = s.RectWidth = 60;  // each text shrinks several sizes
    s.RegionHeight = s.RectHeight = 24;
    s.MaxLines = 1;
    NewUITextLayout engine;
    platform::ui::BasicTextLayout basic;
    std::string processed;
    auto run = [&](platform::ui::TextLayout& layout) {
        // The font is loaded anew for each run, before the clock starts, so neither layout profits
        // from glyphs the other has already requested and the file's loading isn't counted.
        s.Dynamic = platform::ui::DynamicFont::LoadFile(path, "Fresh");
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& text : texts)
            ShrinkAndPrint(layout, s, text, processed);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double engineSeconds = 0, basicSeconds = 0;
    for (auto _ : state) {
        const double took = run(engine);
        // The engine's run alone is the iteration's time; the toolkit's run goes only into the
        // ratio, which divides sums over the same iterations.
        state.SetIterationTime(took);
        engineSeconds += took;
        basicSeconds += run(basic);
    }
    state.counters["vs_basic"] = engineSeconds / basicSeconds;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
// Manual time makes the library use the value passed to SetIterationTime, leaving out the font
// loads and the toolkit's run.
BENCHMARK(BM_FirstShrunkLayoutsOnAFreshFont)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
