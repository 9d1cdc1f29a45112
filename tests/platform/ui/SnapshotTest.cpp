#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "UiFixture.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiTools.h"

namespace platform::ui::test {
namespace {

class SnapshotTest : public UiFixture {
protected:
    static Color PixelAt(const RgbaImage& image, int x, int y) {
        const std::uint8_t* p =
            &image.Pixels[(static_cast<size_t>(y) * image.Width + static_cast<size_t>(x)) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
};

TEST_F(SnapshotTest, DrawsSpritesTexturesAndTextIntoAPictureOfTheAskedSize) {
    UiAtlas* atlas = UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas");
    auto* button = Add<UiSprite>(Root, "Button", 64, 32, {-100, 0, 0});
    button->SetAtlas(atlas);
    button->SetSpriteName("btn_ok");
    auto* picture = Add<UiTexture>(Root, "Picture", 50, 50, {100, 0, 0});
    picture->SetMainTexture(UiImage::Named("Bg_Main", 256, 256));
    auto* tinted = Add<UiTexture>(Root, "Tinted", 50, 50, {100, 200, 0});
    tinted->SetMainTexture(UiImage::Named("Bg_Main", 256, 256));
    tinted->SetColor({1, 1, 1, 0.5f});
    auto* label = AddLabel(Root, "Label", "HI", 100, 40, {0, -200, 0});
    label->SetFontSize(40);
    Step();

    UiSnapshot::Options options;
    options.Width = 360;  // half the screen
    options.Height = 640;
    const RgbaImage image = UiSnapshot::Render(options);
    ASSERT_EQ(image.Width, 360u);
    ASSERT_EQ(image.Height, 640u);
    EXPECT_EQ(PixelAt(image, 5, 5).ToRgba32(), options.Background.ToRgba32());
    EXPECT_EQ(PixelAt(image, 130, 320).ToRgba32(),
              Color::FromBytes(70, 160, 90).ToRgba32());  // the atlas's pixels
    EXPECT_EQ(PixelAt(image, 230, 320).ToRgba32(), UiSnapshot::ColorForName("Bg_Main").ToRgba32());
    const Color half = Color::Lerp(options.Background, UiSnapshot::ColorForName("Bg_Main"), 0.5f);
    EXPECT_NEAR(PixelAt(image, 230, 220).r, half.r, 0.01f);
    // The label's glyphs are white blocks, 20 x 40 each (10 x 20 here), left and right of its centre.
    EXPECT_EQ(PixelAt(image, 175, 420).ToRgba32(), Color::White().ToRgba32());
    EXPECT_EQ(PixelAt(image, 185, 420).ToRgba32(), Color::White().ToRgba32());
    EXPECT_EQ(PixelAt(image, 195, 420).ToRgba32(), options.Background.ToRgba32());

    const std::string path = SnapshotPath("snapshot-small.png");
    UiSnapshot::WritePng(path, image);
    EXPECT_EQ(Png::Decode(Files::ReadAllBytes(path)), image);
    Camera->GetGameObject()->SetActive(false);
    EXPECT_THROW(UiSnapshot::Render(), std::logic_error);
}

// Pictures that never load (no atlas or texture) draw in their stead at their depth, as their fill
// would: a menu's background hides an earlier panel's label, the menu's own labels above it show.
TEST_F(SnapshotTest, PicturesThatHaveNotLoadedFillTheirShapeAtTheirDepth) {
    GameObject* town = GameObject::Create("Town", Root);
    town->AddComponent<UiPanel>()->SetDepth(0);
    AddLabel(town, "Name", "HI", 100, 40, {0, 0, 0})->SetFontSize(40);
    GameObject* menu = GameObject::Create("Menu", Root);
    menu->AddComponent<UiPanel>()->SetDepth(1);
    auto* background = Add<UiSprite>(menu, "Bg", 720, 1280);
    background->SetSpriteName("bg_menu");
    background->SetDepth(0);
    const auto picture = [&](const char* name, int w, int h, Vector3 at, int depth) {
        auto* sprite = Add<UiSprite>(menu, name, w, h, at);
        sprite->SetSpriteName(name);
        sprite->SetDepth(depth);
        return sprite;
    };
    const auto label = [&](const char* name, Vector3 at, int depth) {
        auto* l = AddLabel(menu, name, "HI", 100, 40, at);
        l->SetFontSize(40);
        l->SetDepth(depth);
    };
    // A label over its frame, and one under a lid drawn above it.
    picture("frame", 200, 100, {0, -200, 0}, 3);
    label("Own", {0, -200, 0}, 5);
    label("UnderLid", {0, 200, 0}, 6);
    picture("lid", 100, 60, {0, 200, 0}, 8);
    // A mask is a veil, even drawn white; a widget without a picture name is a touch area.
    picture("cell_mask", 200, 200, {0, 400, 0}, 9);
    Add<UiSprite>(menu, "TouchArea", 720, 1280)->SetDepth(10);
    // A bar filled halfway from the left.
    auto* bar = picture("bar", 200, 40, {0, -400, 0}, 11);
    bar->SetType(UiBasicSprite::Type::Filled);
    bar->SetFillDirection(UiBasicSprite::FillDirection::Horizontal);
    bar->SetFillAmount(0.5f);
    // A side button built as the menus build theirs, its caption under an empty child of it.
    auto* side = UiTools::AddWidget<UiSprite>(menu, "side_btn");
    side->SetSpriteName("side_btn");
    side->SetDimensions(110, 110);
    side->GetTransform()->SetLocalPosition({-250, 0, 0});
    auto* caption =
        UiTools::AddWidget<UiLabel>(UiTools::AddChild(side->GetGameObject(), "txt"), "Label");
    caption->SetTrueTypeFont(Font);
    caption->SetFontSize(40);
    caption->SetDimensions(100, 40);
    caption->SetText("HI");
    Step();

    UiSnapshot::Options options;
    options.Width = 360;
    options.Height = 640;
    const RgbaImage image = UiSnapshot::Render(options);
    const auto colour = [](const char* name) { return UiSnapshot::ColorForName(name).ToRgba32(); };
    const std::uint32_t white = Color::White().ToRgba32();
    struct Case {
        const char* what;
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"the town's label under the menu", 175, 320, colour("bg_menu")},
        {"the corner, under the touch area", 5, 5, colour("bg_menu")},
        {"the menu's label over its frame", 175, 420, white},
        {"its frame beside the glyphs", 222, 420, colour("frame")},
        {"the label under the lid", 175, 220, colour("lid")},
        {"the bar's filled half", 140, 520, colour("bar")},
        {"the bar's empty half", 220, 520, colour("bg_menu")},
        {"a button's caption over its button", 50, 320, white},
        {"that button beside the glyphs", 70, 320, colour("side_btn")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(image, c.x, c.y).ToRgba32(), c.expected) << c.what;
    const Color veiled = Color::Lerp(UiSnapshot::ColorForName("bg_menu"), Color(0, 0, 0, 1), 0.5f);
    EXPECT_NEAR(PixelAt(image, 180, 120).r, veiled.r, 0.01f);
    EXPECT_NEAR(PixelAt(image, 180, 120).b, veiled.b, 0.01f);

    background->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(PixelAt(UiSnapshot::Render(options), 175, 320).ToRgba32(), white);
}

// What lies under the UI shows where nothing covers it; a soft-clipped panel fades its content over
// its soft edge and cuts it at the region's edge; pictures of one size come out alike whatever size
// was drawn in between (the canvas is kept from frame to frame).
TEST_F(SnapshotTest, TheWorldUnderTheUiAndSoftClipsDrawAsTheyWouldAloneAtEverySize) {
    GameObject* list = GameObject::Create("List", Root);
    auto* panel = list->AddComponent<UiPanel>();
    panel->SetClipping(UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 400, 400});
    panel->SetClipSoftness({40, 40});
    auto* row = Add<UiSprite>(list, "Row", 600, 100);  // wider than the region
    row->SetSpriteName("row");
    Step();
    UiSnapshot::SetUnderlay([](RgbaImage& frame, const Color& background) {
        UiSnapshot::FillFrame(frame, background);
        for (std::uint32_t y = 0; y < 10; ++y)  // a red band along the top
            for (std::uint32_t x = 0; x < frame.Width; ++x)
                frame.Pixels[(y * frame.Width + x) * 4] = 255;
    });
    const RgbaImage image = UiSnapshot::Render();
    UiSnapshot::SetUnderlay({});
    const Color rowColor = UiSnapshot::ColorForName("row");
    EXPECT_EQ(PixelAt(image, 360, 5).ToRgba32(), Color::FromBytes(255, 23, 28).ToRgba32());
    EXPECT_EQ(PixelAt(image, 360, 640).ToRgba32(), rowColor.ToRgba32());  // well inside
    // The pixel's centre 10.5 px into the 40 px soft edge: that share of the row over the background.
    const Color faded = Color::Lerp(UiSnapshot::Options{}.Background, rowColor, 10.5f / 40.0f);
    EXPECT_NEAR(PixelAt(image, 170, 640).g, faded.g, 0.005f);
    EXPECT_EQ(PixelAt(image, 150, 640).ToRgba32(), UiSnapshot::Options{}.Background.ToRgba32());

    UiSnapshot::Options small;
    small.Width = 360;
    small.Height = 640;
    const RgbaImage first = UiSnapshot::Render(small);
    UiSnapshot::Render();
    EXPECT_EQ(UiSnapshot::Render(small), first);
}

// The walk of the drawn widgets hands each widget the alpha of what holds it: the nearest widget
// or panel above (through objects that hold neither), or the panel on the widget's own object;
// one faded out hides what it holds. Read afresh at every walk.
TEST_F(SnapshotTest, EachDrawnWidgetCarriesTheAlphaOfWhatHoldsIt) {
    GameObject* menu = GameObject::Create("Menu", Root);
    menu->AddComponent<UiPanel>()->SetAlpha(0.8f);
    auto* frame = Add<UiSprite>(menu, "Frame", 400, 400);
    frame->SetSpriteName("frame");
    frame->SetAlpha(0.5f);
    Add<UiSprite>(frame->GetGameObject(), "A", 40, 40, {-100, 0, 0})->SetSpriteName("a");
    GameObject* plain = GameObject::Create("Plain", frame->GetGameObject());
    Add<UiSprite>(plain, "B", 40, 40, {100, 0, 0})->SetSpriteName("b");
    auto* inner = Add<UiSprite>(menu, "Inner", 40, 40, {0, 200, 0});
    inner->SetSpriteName("inner");
    inner->GetGameObject()->AddComponent<UiPanel>()->SetAlpha(0.25f);
    auto* faded = Add<UiSprite>(menu, "Faded", 100, 100, {0, -200, 0});
    faded->SetSpriteName("faded");
    faded->SetAlpha(0.0f);
    Add<UiSprite>(faded->GetGameObject(), "UnderFaded", 40, 40)->SetSpriteName("c");
    Step();

    const auto walk = [&] {
        std::map<std::string, float> alphas;
        UiSnapshot::ForEachDrawn(*Camera, true, [&](const UiSnapshot::Drawn& d) {
            alphas[d.Widget->GetGameObject()->Name()] = d.Alpha;
        });
        return alphas;
    };
    std::map<std::string, float> alphas = walk();
    const std::map<std::string, float> expected{
        {"Frame", 0.8f}, {"A", 0.4f}, {"B", 0.4f}, {"Inner", 0.2f}, {"Faded", 0.8f}};
    ASSERT_EQ(alphas.size(), expected.size());
    for (const auto& [name, alpha] : expected) {
        ASSERT_TRUE(alphas.contains(name)) << name;
        EXPECT_FLOAT_EQ(alphas[name], alpha) << name;
    }

    frame->SetAlpha(1.0f);
    faded->SetAlpha(1.0f);
    Step();
    alphas = walk();
    EXPECT_FLOAT_EQ(alphas["A"], 0.8f);
    EXPECT_FLOAT_EQ(alphas["B"], 0.8f);
    EXPECT_FLOAT_EQ(alphas["UnderFaded"], 0.8f);
}

// The walk works each holder's alpha out once for all it holds, to the bit what the holder's own
// CalculateFinalAlpha gives: a deep chain of widgets and panels with alphas whose products round
// differently in another order, read for every level.
TEST_F(SnapshotTest, DrawnAlphasAreTheHoldersFinalAlphasToTheBit) {
    const float alphas[] = {0.9f, 0.7f, 0.33f, 0.97f, 0.61f, 0.85f, 0.43f, 0.99f, 0.77f, 0.59f};
    GameObject* menu = GameObject::Create("Menu", Root);
    menu->AddComponent<UiPanel>()->SetAlpha(0.93f);
    GameObject* above = menu;
    const UiRect* last = menu->GetComponent<UiPanel>();
    std::map<std::string, const UiRect*> holders;
    for (int level = 0; level < 10; ++level) {
        const std::string name = "L" + std::to_string(level);
        auto* w = Add<UiSprite>(above, name, 200 - 10 * level, 200 - 10 * level);
        w->SetSpriteName(name);
        w->SetAlpha(alphas[level]);
        const UiRect* holder = last;
        last = w;
        if (level == 4) {
            // A panel on the widget's own object holds it.
            auto* own = w->GetGameObject()->AddComponent<UiPanel>();
            own->SetAlpha(0.71f);
            holder = own;
        }
        holders[name] = holder;
        // Every third level under an object that holds neither.
        above = level % 3 == 2 ? GameObject::Create("Plain" + name, w->GetGameObject())
                               : w->GetGameObject();
    }
    Step();

    std::map<std::string, float> drawn;
    UiSnapshot::ForEachDrawn(*Camera, true, [&](const UiSnapshot::Drawn& d) {
        drawn[d.Widget->GetGameObject()->Name()] = d.Alpha;
    });
    ASSERT_EQ(drawn.size(), holders.size());
    for (const auto& [name, holder] : holders) {
        const float expected = holder->CalculateFinalAlpha();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(drawn[name]), std::bit_cast<std::uint32_t>(expected))
            << name << ": " << drawn[name] << " for " << expected;
    }
}

}  // namespace
}  // namespace platform::ui::test
