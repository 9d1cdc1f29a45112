/*
 * Turns drag events on a card's item into a possible exchange of two team slots. The start saves
 * the item's parent and position, puts a temporary panel on it and switches its colliders off;
 * moves shift its local position; the end raycasts at the last event position and hands what it
 * hit to the release. The release settles the swap first and then undoes the start's changes,
 * whether or not a swap took place. The dragging flag ties the two halves together, so panel
 * depths are lowered once for each raise.
 */
#include "features/gear/supporters/SupporterDragDrop.h"

#include "data/hero/CombatPointBatch.h"
#include "features/gear/supporters/SelectTeamMemberMenu.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserData.h"

namespace Orvex::Supporters {

TeamSupporterBox* SupporterDragDrop::ParentBox() const {
    if (_parentBox)
        return _parentBox.Get();
    return GetComponentInParent<TeamSupporterBox>(true);
}

void SupporterDragDrop::Start() {
    CollectPanels();
}

void SupporterDragDrop::CollectPanels() {
    if (_collected)
        return;
    _collected = true;
    for (auto* panel : GetGameObject()->GetComponentsInChildren<platform::ui::UiPanel>(true))
        _panels.emplace_back(panel);
}

void SupporterDragDrop::SetInput(bool enabled) {
    for (auto* collider : GetGameObject()->GetComponents<platform::ui::UiCollider>())
        collider->SetEnabled(enabled);
}

void SupporterDragDrop::OnDragDropStart() {
    if (_dragging)
        return;
    // Runs before the temporary panel is added, so the list holds the item's own panels and not
    // that one. A listed panel at depth 5 goes to 105 for the drag and comes back to 5 on release.
    CollectPanels();
    _dragging = true;
    platform::Transform* t = GetTransform();
    originParent = t->Parent();
    originLocalPosition = t->LocalPosition();
    auto* panel = GetGameObject()->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(kDragDepth);
    tempPanel = panel;
    for (auto& p : _panels) {
        if (p)
            p->SetDepth(p->Depth() + kDragDepth);
    }
    // The item under the finger must not hide the card it is dropped on.
    SetInput(false);
}

void SupporterDragDrop::OnDrag(platform::Vector2 delta) {
    if (!_dragging)
        return;
    platform::Transform* t = GetTransform();
    platform::Vector3 p = t->LocalPosition();
    p.x += delta.x;
    p.y += delta.y;
    t->SetLocalPosition(p);
}

void SupporterDragDrop::OnDragEnd() {
    platform::ui::UiCamera::Hit hit;
    const bool found =
        platform::ui::UiCamera::Raycast(platform::ui::UiCamera::LastEventPosition(), hit);
    OnDragDropRelease(found ? hit.Object : nullptr);
}

void SupporterDragDrop::OnDragDropRelease(platform::GameObject* surface) {
    if (surface) {
        // The hit may be another card's item rather than the card, so it is traded for the card
        // that holds it before the target is looked up.
        if (auto* item = surface->GetComponent<SupporterDragDrop>()) {
            if (TeamSupporterBox* box = item->ParentBox())
                surface = box->GetGameObject();
        }
    }
    TeamSupporterBox* own = ParentBox();
    auto* target = surface ? surface->GetComponent<TeamSupporterBox>() : nullptr;
    // A drop back onto the item's own card counts for nothing, as does one on a card without the
    // drop marker.
    const bool counts =
        surface && surface->GetComponent<DragDropContainer>() && own && target && target != own;
    if (counts) {
        const auto& from = own->ObservedSupporter();
        const auto& to = target->ObservedSupporter();
        const bool captainIntoEmpty =
            from == Data::UserData::Instance().Supporter(1) && !SelectTeamMemberMenu::Filled(to);
        if (from && to && !captainIntoEmpty)
            Data::CombatPointBatch::ApplyWithoutNotice(
                [&] { SelectTeamMemberMenu::Swap(from, to); });
    }
    platform::Transform* t = GetTransform();
    if (originParent)
        t->SetParent(originParent.Get(), false);
    t->SetLocalPosition(originLocalPosition);
    if (tempPanel)
        platform::Component::DestroyImmediate(tempPanel.Get());
    tempPanel = nullptr;
    if (_dragging) {
        for (auto& p : _panels) {
            if (p)
                p->SetDepth(p->Depth() - kDragDepth);
        }
    }
    SetInput(true);
    _dragging = false;
}

}  // namespace Orvex::Supporters
