// The toolkit's drag-and-drop item dragged across the screen: above the others on a panel of depth
// 100 with its own collider off while it moves, the surface under the finger handed to its release,
// and back under its parent at its start afterwards.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiDragDropItem.h"

namespace platform::ui::test {
namespace {

// Notes that the drop arrived and over which object, then lets the toolkit's own handling run.
class RecordedItem final : public UiDragDropItem {
public:
    RecordedItem() = default;
    // Copies the base part alone; the two record fields take their initial values, so a copy
    // starts as not released.
    RecordedItem(const RecordedItem& other) : UiDragDropItem(other) {}
    PLATFORM_CLONABLE(RecordedItem)

    void OnDragDropRelease(GameObject* surface) override {
        released = true;
        // The parameter hides the field of the same name, hence the explicit this.
        this->surface = surface;
        // An override that leaves out this call loses the toolkit's handling of the drop.
        UiDragDropItem::OnDragDropRelease(surface);
    }
    bool released = false;
    GameObject* surface = nullptr;
};

class DragDropItemTest : public UiFixture {};

TEST_F(DragDropItemTest, TheItemDrawsAboveWhileDraggedAndReturnsAfterTheDrop) {
    GameObject* menu = GameObject::Create("Menu", Root);
    menu->AddComponent<UiPanel>()->SetDepth(1);
    UiWidget* from = Add<UiWidget>(menu, "SlotA", 200, 200, {-200, 0, 0}, true);
    UiWidget* to = Add<UiWidget>(menu, "SlotB", 200, 200, {200, 0, 0}, true);
    to->GetGameObject()->AddComponent<UiDragDropContainer>();
    // Placed off the slot's centre so that a return to the start position can be told from a reset
    // to zero.
    UiWidget* handle = Add<UiWidget>(from->GetGameObject(), "Handle", 80, 80, {10, 5, 0}, true);
    auto* item = handle->GetGameObject()->AddComponent<RecordedItem>();
    Step();

    UiDriver::PressScreen(UiDriver::ScreenPointOf(handle->GetGameObject()));
    const Vector2 target = UiDriver::ScreenPointOf(to->GetGameObject());
    for (int i = 1; i <= 6; ++i) {
        const Vector2 start = UiDriver::ScreenPointOf("UI Root/Menu/SlotA");
        // Goes from SlotA's centre at x = 160 to SlotB's at 560 in sixths, about 67 pixels a move,
        // with a Step after each.
        UiDriver::MoveTo({start.x + (target.x - start.x) * static_cast<float>(i) / 6.0f, target.y});
        Step();
    }
    ASSERT_TRUE(item->Dragging());
    auto* panel = handle->GetGameObject()->GetComponent<UiPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Depth(), UiDragDropItem::kDragDepth);
    // With its collider on, the item would lie under the finger itself and hide the slot below.
    EXPECT_FALSE(handle->GetGameObject()->GetComponent<UiCollider>()->Enabled());
    UiDriver::Release();
    Step();

    ASSERT_TRUE(item->released);
    EXPECT_EQ(item->surface, to->GetGameObject());
    EXPECT_FALSE(item->Dragging());
    // Dropping over a container does not move the item into it here: SlotB is reported as the
    // surface, yet the parent is SlotA again.
    EXPECT_EQ(handle->GetTransform()->Parent(), from->GetTransform());
    EXPECT_EQ(handle->GetTransform()->LocalPosition(), Vector3(10, 5, 0));
    // The panel exists for the length of the drag; left behind, it would keep the item drawn above
    // the others.
    EXPECT_EQ(handle->GetGameObject()->GetComponent<UiPanel>(), nullptr);
    EXPECT_TRUE(handle->GetGameObject()->GetComponent<UiCollider>()->Enabled());
}

}  // namespace
}  // namespace platform::ui::test
