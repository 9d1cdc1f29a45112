#include <cstdint>
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"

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

}  // namespace
}  // namespace platform::ui::test
