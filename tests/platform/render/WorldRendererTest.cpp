// The world renderer: points land where the camera's projection puts them in the frame (in either
// projection, at any frame size), nearer solids hide farther ones whatever the order, see-through
// shapes blend without hiding what comes after, the near plane clips, and the engine's volumes draw
// by their kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/WorldShape.h"

namespace platform::test {
namespace {

// The value of every channel in a fresh frame, so an untouched pixel can be told from a drawn one.
constexpr std::uint8_t Bg = 20;

// The fill covers alpha too, at four bytes per pixel. Width times height is computed as size_t to
// avoid int overflow.
RgbaImage Frame(int width, int height) {
    RgbaImage image;
    image.Width = static_cast<std::uint32_t>(width);
    image.Height = static_cast<std::uint32_t>(height);
    image.Pixels.assign(static_cast<std::size_t>(width) * height * 4, Bg);
    return image;
}

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Reads the pixel that contains a fractional position by cutting off the fraction. A position
// outside the frame fails the test but is then clamped, so the read stays inside the buffer and
// the test can go on to report more.
Rgb At(const RgbaImage& image, float x, float y) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.Width && y < image.Height) << x << "," << y;
    x = std::clamp(x, 0.0f, static_cast<float>(image.Width - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(image.Height - 1));
    const std::size_t i =
        (static_cast<std::size_t>(y) * image.Width + static_cast<std::size_t>(x)) * 4;
    return {image.Pixels[i], image.Pixels[i + 1], image.Pixels[i + 2]};
}

bool IsBackground(const Rgb& c) {
    return c.r == Bg && c.g == Bg && c.b == Bg;
}

// Red dominates, green dominates, ...: the flat colours keep their hue under the light.
bool Reddish(const Rgb& c) {
    // Comparing channels by ratio makes the check independent of brightness: light scales the
    // three alike. A colour of 0.9, 0.1, 0.1 at full light is about 229, 25, 25 and passes, while
    // grey fails at any level.
    return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b;
}
// Green needs to be only below blue here, a looser demand than for red.
bool Bluish(const Rgb& c) {
    return c.b > 60 && c.b > 2 * c.r && c.b > c.g;
}

// Gives each test an engine with one camera at a known place and a renderer. A test makes its own
// frame, hands it to Begin together with the camera, and then draws. Draw and Project take
// neither, so Begin has to come first.
class WorldRendererTest : public EngineFixture {
protected:
    // The base SetUp runs first, before any object is created. The camera stands 12 up and 12
    // back, pitched down by 45 degrees, so its centre line meets the world origin and shapes near
    // the origin fall well inside the frame.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(720, 1560, true);
        auto* go = GameObject::Create("Camera");
        camera = go->AddComponent<Camera>();
        camera->SetFieldOfView(40);
        go->GetTransform()->SetPosition({0, 12, -12});
        go->GetTransform()->SetEulerAngles({45, 0, 0});
    }

    // Where the camera's own projection puts a point, in a frame of that size (y down).
    void Expected(const Vector3& world, const RgbaImage& frame, float& x, float& y) const {
        // The screen point counts pixels of the 720x1560 screen with y upwards. It is scaled to
        // the frame and then flipped: screen point (360, 390) in a 360x780 frame becomes x 180 and
        // y 780 - 195 = 585.
        const Vector3 s = camera->WorldToScreenPoint(world);
        x = s.x * static_cast<float>(frame.Width) / static_cast<float>(Screen::Width());
        y = static_cast<float>(frame.Height) -
            s.y * static_cast<float>(frame.Height) / static_cast<float>(Screen::Height());
    }

    // Sets just the fields the tests share. flash and fall keep their defaults unless a test
    // changes them.
    static ShapeLook Look(ShapeLook::Kind kind, Color color, Vector3 size) {
        ShapeLook look;
        look.kind = kind;
        look.color = color;
        look.size = size;
        return look;
    }

    // The component made in SetUp. The fixture keeps a plain pointer and does not delete it.
    Camera* camera = nullptr;
    WorldRenderer renderer;
};

TEST_F(WorldRendererTest, ShapesLandWhereTheCameraProjectsThemAtAnyFrameSizeAndProjection) {
    const Vector3 spots[] = {{0, 0, 0}, {1.5f, 0, 2}, {-1.2f, 0, -3}};
    for (const bool ortho : {false, true}) {
        for (const int width : {720, 360}) {
            // Names the projection and width in a failure message, as the same checks run for four
            // combinations.
            SCOPED_TRACE(std::string(ortho ? "orthographic " : "perspective ") +
                         std::to_string(width));
            // The projection is set before Begin, so the renderer and Expected work from the same
            // camera state.
            camera->SetOrthographic(ortho);
            camera->SetOrthographicSize(8);
            // 360 * 1560 / 720 = 780, so the smaller frame keeps the proportions of the screen.
            RgbaImage frame = Frame(width, width * 1560 / 720);
            renderer.Begin(*camera, frame);
            for (const Vector3& spot : spots)
                renderer.Draw(Look(ShapeLook::Kind::Box, {0.9f, 0.1f, 0.1f, 1}, {0.6f, 0.6f, 0.6f}),
                              spot, 0);
            for (const Vector3& spot : spots) {
                float x, y, px, py;
                // A box stands on its position, so 0.3 up is half the height of these 0.6 boxes
                // and well inside their outline.
                Expected(spot + Vector3(0, 0.3f, 0), frame, x, y);
                // Project must agree with the camera's own mapping to a twentieth of a pixel. The
                // colour check below then shows that Draw puts its pixels at that same place.
                ASSERT_TRUE(renderer.Project(spot + Vector3(0, 0.3f, 0), px, py));
                EXPECT_NEAR(px, x, 0.05f);
                EXPECT_NEAR(py, y, 0.05f);
                EXPECT_TRUE(Reddish(At(frame, x, y)))
                    << spot.ToString() << At(frame, x, y) << x << "," << y;
            }
            // Beside the boxes the background stays.
            EXPECT_TRUE(IsBackground(At(frame, 2, 2)));
        }
    }
}

TEST_F(WorldRendererTest, TheNearerSolidHidesTheFartherInEitherOrder) {
    const ShapeLook nearBox = Look(ShapeLook::Kind::Box, {0.1f, 0.2f, 0.9f, 1}, {1, 1, 1});
    const ShapeLook farBox = Look(ShapeLook::Kind::Box, {0.9f, 0.1f, 0.1f, 1}, {3, 3, 3});
    const Vector3 nearAt(0, 0, -3), farAt(0, 0, 2);
    // The same two boxes are drawn in both orders into a fresh frame, and both runs must meet the
    // same expectations.
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        RgbaImage frame = Frame(720, 1560);
        renderer.Begin(*camera, frame);
        if (nearFirst)
            renderer.Draw(nearBox, nearAt, 0);
        renderer.Draw(farBox, farAt, 0);
        if (!nearFirst)
            renderer.Draw(nearBox, nearAt, 0);
        float x, y;
        Expected(nearAt + Vector3(0, 0.5f, 0), frame, x, y);
        EXPECT_TRUE(Bluish(At(frame, x, y)));
        // The far box is 3 high, so 2.9 lies just below its top. The line of sight to that point
        // passes above the near box, which is 1 high.
        Expected(farAt + Vector3(0, 2.9f, 0), frame, x, y);
        EXPECT_TRUE(Reddish(At(frame, x, y)));
    }
}

TEST_F(WorldRendererTest, ShadowsDarkenTheGroundAndHideNothingDrawnAfter) {
    RgbaImage frame = Frame(720, 1560);
    renderer.Begin(*camera, frame);
    renderer.Draw(Look(ShapeLook::Kind::Ground, {0.4f, 0.6f, 0.4f, 1}, {20, 0, 20}), {0, 0, 0}, 0);
    float gx, gy;
    Expected({1.5f, 0, 0}, frame, gx, gy);
    // Kept by value before the disc is drawn, as the frame underneath changes with the next call.
    const Rgb ground = At(frame, gx, gy);
    // The disc lies at the same height as the ground. It must still be drawn over it, so a tie in
    // depth may not drop it.
    renderer.Draw(Look(ShapeLook::Kind::Disc, {0, 0, 0, 0.5f}, {2, 0, 2}), {1.5f, 0, 0}, 0);
    const Rgb shaded = At(frame, gx, gy);
    EXPECT_LT(shaded.g, ground.g);
    // Half-transparent black has to mix with the ground. A result of 0 would mean it had replaced
    // the colour instead.
    EXPECT_GT(shaded.g, 0);
    // A body standing on its disc is drawn over it.
    renderer.Draw(Look(ShapeLook::Kind::Body, {0.1f, 0.2f, 0.9f, 1}, {0.8f, 1.8f, 0}), {1.5f, 0, 0},
                  0);
    float bx, by;
    Expected({1.5f, 1, 0}, frame, bx, by);
    EXPECT_TRUE(Bluish(At(frame, bx, by)));
    // Outside the disc the ground keeps its colour.
    Expected({-1.5f, 0, 0}, frame, gx, gy);
    // This point is 3 units from the disc's centre, beyond its size of 2. Flat ground is lit
    // evenly, so the green must match the first sample exactly.
    const Rgb open = At(frame, gx, gy);
    EXPECT_EQ(open.g, ground.g);
}

TEST_F(WorldRendererTest, AHitFlashWhitensAndADeathLaysTheBodyDown) {
    const Vector3 at(0, 0, 0);
    // Each call draws one body into a new frame and returns a single pixel, so the three results
    // do not affect one another.
    auto draw = [&](float flash, float fall) {
        RgbaImage frame = Frame(720, 1560);
        renderer.Begin(*camera, frame);
        ShapeLook body = Look(ShapeLook::Kind::Body, {0.8f, 0.1f, 0.1f, 1}, {0.8f, 2, 0});
        body.flash = flash;
        body.fall = fall;
        renderer.Draw(body, at, 0);
        float x, y;
        // 1.6 up is inside a standing body of height 2 but clear of one that lies on the ground.
        Expected(at + Vector3(0, 1.6f, 0), frame, x, y);
        return At(frame, x, y);
    };
    const Rgb plain = draw(0, 0), flashed = draw(0.75f, 0), fallen = draw(0, 1);
    EXPECT_TRUE(Reddish(plain));
    // The body's green is low, 0.1 against 0.8 for red, so a shift towards white shows most
    // clearly there.
    EXPECT_GT(flashed.g, plain.g + 60);
    // Lying down, nothing stands at chest height any more.
    EXPECT_TRUE(IsBackground(fallen));
}

TEST_F(WorldRendererTest, TheNearPlaneClipsAndWhatLiesBehindDrawsNothing) {
    RgbaImage frame = Frame(720, 1560);
    renderer.Begin(*camera, frame);
    // The box stands 8 units behind the camera. Along the view direction that is about -5.7, so it
    // must not appear mirrored in the frame.
    renderer.Draw(Look(ShapeLook::Kind::Box, {0.9f, 0.1f, 0.1f, 1}, {1, 1, 1}), {0, 12, -20}, 0);
    EXPECT_EQ(renderer.PixelsDrawn(), 0u);
    // A floor reaching under and behind the camera covers the lower screen up to its horizon.
    renderer.Draw(Look(ShapeLook::Kind::Ground, {0.4f, 0.6f, 0.4f, 1}, {200, 0, 200}), {0, 0, 0},
                  0);
    // The ground runs from z -100 to 100 and the camera is at z -12, so some corners lie behind
    // it. Those cannot be projected, and the ground has to be cut at the near plane to cover these
    // pixels.
    EXPECT_FALSE(IsBackground(At(frame, 360, 1550)));
    EXPECT_FALSE(IsBackground(At(frame, 5, 1000)));
    float x, y;
    // Project returns false for a point behind the camera, so its coordinates are not to be used.
    EXPECT_FALSE(renderer.Project({0, 12, -20}, x, y));
}

TEST_F(WorldRendererTest, EngineVolumesDrawByLayerAndTriggersAsOutlines) {
    auto* floor = GameObject::Create("Floor");
    floor->SetLayer(LayerMask::NameToLayer("Ground"));
    // The position is the centre of a collider 1 high, so the top of the floor is at y 0, where
    // the samples below are taken.
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3(10, 1, 10));
    auto* gate = GameObject::Create("Gate");
    gate->GetTransform()->SetPosition({1.5f, 1, 3});
    gate->AddComponent<BoxCollider>(Vector3(2, 2, 2))->SetIsTrigger(true);
    auto* walker = GameObject::Create("Walker");
    walker->GetTransform()->SetPosition({-1.5f, 1, 0});
    walker->AddComponent<CharacterController>();
    auto* shaped = GameObject::Create("Shaped");
    shaped->GetTransform()->SetPosition({0, 0, -3});
    shaped->AddComponent<WorldShape>(Look(ShapeLook::Kind::Box, {0.1f, 0.2f, 0.9f, 1}, {1, 1, 1}));
    Step();

    RgbaImage frame = Frame(720, 1560);
    renderer.Begin(*camera, frame);
    renderer.DrawColliders();
    renderer.DrawShapes();
    renderer.DrawControllers();
    const WorldRenderer::Palette palette;
    float x, y;
    Expected({-1, 0, -2}, frame, x, y);
    const Rgb ground = At(frame, x, y);
    // The ground colour, lit from above.
    const float light = renderer.Ambient + (1 - renderer.Ambient) * -renderer.LightDirection.y;
    // The top faces up, so its light is the ambient part plus the rest times the downward part of
    // the light direction. With ambient 0.4 and y -0.8 that is 0.4 + 0.6 * 0.8 = 0.88. The
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(ground.g, palette.Ground.g * light * 255, 2);
    // The trigger: its edge outlined, its middle the ground.
    Expected({1.5f, 0, 3}, frame, x, y);
    EXPECT_EQ(At(frame, x, y).g, ground.g);
    // The gate is 2 deep around z 3, so it begins at z 2 and this point lies right beside its
    // lower front edge.
    Expected({1.5f, 0, 2.05f}, frame, x, y);
    EXPECT_GT(At(frame, x, y).r, ground.r + 30);
    Expected({-1.5f, 1, 0}, frame, x, y);
    const Rgb body = At(frame, x, y);
    EXPECT_NE(body.g, ground.g);
    EXPECT_NEAR(body.r, body.b, 3);  // the plain grey of a controller
    Expected({0, 0.5f, -3}, frame, x, y);
    EXPECT_TRUE(Bluish(At(frame, x, y)));

    // A shape switched off, or on an inactive object, is not drawn.
    shaped->GetComponent<WorldShape>()->Visible = false;
    // The assignment clears the frame and passes that same object on. PixelsDrawn reads 0 although
    // the earlier pass drew, so Begin also restarts the count.
    renderer.Begin(*camera, frame = Frame(720, 1560));
    renderer.DrawShapes();
    EXPECT_EQ(renderer.PixelsDrawn(), 0u);
}

TEST_F(WorldRendererTest, TintsAndVignettesChangeTheWholePicture) {
    RgbaImage frame = Frame(100, 100);
    renderer.Begin(*camera, frame);
    renderer.Tint({0, 0, 0, 0.5f});
    // Black at alpha 0.5 halves the background: 20 * 0.5 = 10.
    EXPECT_EQ(At(frame, 50, 50).r, 10);
    renderer.Vignette(50, 50, 20, 1);
    EXPECT_EQ(At(frame, 50, 50).r, 10);
    // The corner is about 68 pixels from the centre, far beyond 20, and goes fully black while the
    // middle keeps its 10.
    EXPECT_EQ(At(frame, 2, 2).r, 0);
}

}  // namespace
}  // namespace platform::test
