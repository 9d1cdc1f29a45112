// SupporterDragDrop: the drag item of a line-up card: dragged onto another team card it swaps the
// two slots' supporters (with their assists) inside one quiet combat-power batch; the captain never
// moves into an empty slot. The item always returns to where it sat, its panels to their depths.
// Nothing is sent: the tavern sends the line-up when it closes.
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventHandler.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiPanel;
}

namespace Orvex::Supporters {

class TeamSupporterBox;

// Marks an object that takes drops.
class DragDropContainer : public Flint::FlintBehaviour {
public:
    DragDropContainer() = default;
    DragDropContainer(const DragDropContainer& other) = default;
    PLATFORM_CLONABLE(DragDropContainer)
};

class SupporterDragDrop : public Flint::FlintBehaviour, public platform::ui::UiEventHandler {
public:
    static constexpr int kDragDepth = 100;

    SupporterDragDrop() = default;
    SupporterDragDrop(const SupporterDragDrop& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SupporterDragDrop)

    // The card above the item when none is set.
    TeamSupporterBox* ParentBox() const;
    void SetParentBox(TeamSupporterBox* box) { _parentBox = box; }
    bool Dragging() const { return _dragging; }

    void OnDragDropStart();
    void OnDragDropRelease(platform::GameObject* surface);

    void OnDragStart() override { OnDragDropStart(); }
    void OnDrag(platform::Vector2 delta) override;
    void OnDragEnd() override;
    void Start() override;

private:
    void CollectPanels();
    void SetInput(bool enabled);

    platform::WeakRef<TeamSupporterBox> _parentBox;
    platform::WeakRef<platform::Transform> originParent;
    platform::Vector3 originLocalPosition{};
    platform::WeakRef<platform::ui::UiPanel> tempPanel;
    std::vector<platform::WeakRef<platform::ui::UiPanel>> _panels;
    bool _collected = false;
    bool _dragging = false;
};

}  // namespace Orvex::Supporters
