// The guide's mask shape and its followers.
#include <gtest/gtest.h>

#include <set>

#include "features/progression/guide/GuideMaskWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuFixture.h"

namespace Orvex::Guide::test {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using platform::ui::UiWidget;

// Checks the geometry of the guide's mask and the components that keep it on its target. The
// set-up puts the mask and a 100 x 40 target side by side on one panel layer. SetMask sizes the
// hole and moves the mask in a single call, while the followers take over that work frame by
// frame, so their tests wire the mask and target fields first and then step.
class GuideMaskWidgetTest : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        layer = GameObject::Create("Layer", Root);
        layer->AddComponent<platform::ui::UiPanel>();
        mask = UiTools::AddWidget<GuideMaskWidget>(layer, "Mask");
        target = UiTools::AddWidget<UiWidget>(layer, "Target");
        target->SetDimensions(100, 40);
    }
    GameObject* layer = nullptr;
    GuideMaskWidget* mask = nullptr;
    UiWidget* target = nullptr;
};

TEST_F(GuideMaskWidgetTest, TheHoleFitsTheTargetWithItsPadding) {
    EXPECT_EQ(mask->hole.width, 100.0f);  // before any target: the square at the centre
    EXPECT_EQ(mask->hole.x, -50.0f);
    target->GetTransform()->SetLocalPosition({30, -20, 0});
    mask->SetMask(*target);
    // The padding is 2 on each side: 100 + 2 * 2 = 104 wide and 40 + 2 * 2 = 44 high. The hole is
    // centred in the mask's own space, so its left edge is -104 / 2 = -52, and the target's offset
    // shows only in the mask's position.
    EXPECT_EQ(mask->hole.width, 104.0f);
    EXPECT_EQ(mask->hole.height, 44.0f);
    EXPECT_EQ(mask->hole.x, -52.0f);
    EXPECT_EQ(mask->GetTransform()->Position(), target->GetTransform()->Position());
}

TEST_F(GuideMaskWidgetTest, TheMeshIsOneGridWithTheHoleCellOpen) {
    mask->SetMask(*target);
    Step(2);
    const auto& geometry = mask->Geometry();
    ASSERT_EQ(geometry.Verts.size(), 16u);
    EXPECT_EQ(geometry.Verts[1].x, mask->hole.xMax());
    EXPECT_EQ(geometry.Verts[15].x, mask->outerBound.xMin());
    for (const auto& colour : geometry.Cols)
        EXPECT_EQ(colour.a, 0.0f);
    ASSERT_NE(mask->DrawCall(), nullptr);
    const std::vector<int>& list = mask->DrawCall()->Triangles;
    // Sixteen vertices form a 4 x 4 grid of 9 cells. Eight are filled with two triangles each,
    // giving 8 * 2 * 3 = 48 indices, and the ninth is the hole.
    ASSERT_EQ(list.size(), 48u);
    // No triangle lies inside the hole's cell (vertices 1, 4, 8, 11 only).
    const std::set<int> hole{1, 4, 8, 11};
    for (std::size_t i = 0; i < list.size(); i += 3) {
        // Triangles of the neighbouring cells share one or two of the hole's corners, so only all
        // three together mean that the hole is covered.
        const bool inside =
            hole.contains(list[i]) && hole.contains(list[i + 1]) && hole.contains(list[i + 2]);
        EXPECT_FALSE(inside) << "triangle " << i / 3;
    }
}

TEST_F(GuideMaskWidgetTest, FollowersTrackTheTargetsCentre) {
    GameObject* masks = GameObject::Create("Masks", layer);
    auto* fitter = masks->AddComponent<GuideMaskWidgetFollower>();
    fitter->mask = mask;
    fitter->target = target;
    auto* frame = UiTools::AddWidget<UiWidget>(layer, "Frame");
    auto* follower = frame->GetGameObject()->AddComponent<GuideWidgetFollower>();
    follower->target = target;
    // A pivot off the centre: the follower goes to the rectangle's centre, not to the pivot.
    target->SetRawPivot(platform::ui::Pivot::BottomLeft);
    target->GetTransform()->SetLocalPosition({100, 100, 0});
    Step();
    const platform::Vector3 centre = GuideWidgetFollower::WorldCentre(*target);
    EXPECT_EQ(frame->GetTransform()->Position(), centre);
    // With the pivot at the bottom left, the centre lies half a width to the right of the
    // position: 100 + 100 / 2 = 150 in the layer's space.
    EXPECT_EQ(layer->GetTransform()->InverseTransformPoint(centre).x, 150.0f);

    target->GetTransform()->SetLocalPosition({-40, 0, 0});  // moves every frame: all follow
    Step();
    EXPECT_EQ(frame->GetTransform()->Position(), GuideWidgetFollower::WorldCentre(*target));
    // The two followers use different points: the mask takes the target's own position, here the
    // bottom-left pivot at (-40, 0), while the frame goes to the centre at (10, 20).
    EXPECT_EQ(mask->GetTransform()->Position(), target->GetTransform()->Position());
}

}  // namespace
}  // namespace Orvex::Guide::test
