/*
 * Places a supporter's drawing by copying the local position and scale of one of its anchors, and
 * refreshes the attached meshes once at start.
 */
#include "features/gear/supporters/SupporterAnchor.h"

#include "framework/ChildRefList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/menu/MeshWidget.h"

namespace Orvex::Supporters {

SupporterAnchor::SupporterAnchor(const SupporterAnchor& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _tavernAnchor.CopyFrom(other._tavernAnchor, source);
    _storyAnchor.CopyFrom(other._storyAnchor, source);
    _loadingAnchor.CopyFrom(other._loadingAnchor, source);
    _detailCenterAnchor.CopyFrom(other._detailCenterAnchor, source);
    _ui2DSprite.CopyFrom(other._ui2DSprite, source);
    _uiEffect.CopyFrom(other._uiEffect, source);
    _mesh = Flint::ChildRefList<UI::MeshWidget>::Copy(other._mesh, source);
}

void SupporterAnchor::Start() {
    for (UI::MeshWidget* mesh : Flint::ChildRefList<UI::MeshWidget>::Live(_mesh, GetGameObject()))
        mesh->UpdateWidget();
}

void SupporterAnchor::ApplyAnchor(platform::Transform* target) {
    // The effect goes off before the check below, so it is hidden even when an anchor or the
    // drawing is absent.
    if (auto* effect = _uiEffect.Get(GetGameObject()))
        effect->SetActive(false);
    platform::Transform* drawing = ShowSprite();
    if (!target || !drawing)
        return;
    // The values are copied as local ones, so the anchor and the drawing need the same parent
    // space to end up in the same place.
    drawing->SetLocalPosition(target->LocalPosition());
    drawing->SetLocalScale(target->LocalScale());
}

}  // namespace Orvex::Supporters
