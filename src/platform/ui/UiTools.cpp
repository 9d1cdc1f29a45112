/*
 * Builds and edits widget trees through static helpers that keep no state of their own. Depths are
 * worked out from the panels and widgets that exist at the moment of the call, so the order in
 * which things are added decides what gets the higher depth.
 */
#include "platform/ui/UiTools.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

GameObject* UiTools::AddChild(GameObject* parent, std::string name) {
    GameObject* child = GameObject::Create(std::move(name), parent);
    if (parent)
        child->SetLayer(parent->Layer());
    return child;
}

GameObject* UiTools::AddChild(GameObject* parent, const GameObject* prefab) {
    // Without a prefab the result is a plain child with the default name.
    if (!prefab)
        return AddChild(parent);
    GameObject* child = GameObject::Instantiate(prefab, parent);
    Transform* t = child->GetTransform();
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalScale(Vector3::One());
    if (parent)
        child->SetLayer(parent->Layer());
    return child;
}

UiPanel* UiTools::AddPanel(GameObject* parent, std::string name) {
    // Panels at depths 0 and 3 give 4. The search starts at 0, so negative depths never pull the
    // result below it. It runs before the new panel exists, which therefore does not count itself.
    int depth = 0;
    for (const UiPanel* p : UiPanel::List())
        depth = std::max(depth, p->Depth() + 1);
    GameObject* child = AddChild(parent, std::move(name));
    auto* panel = child->AddComponent<UiPanel>();
    panel->SetDepth(depth);
    return panel;
}

void UiTools::AddWidgetCollider(GameObject* object) {
    if (!object)
        return;
    // Added before the widget is asked to resize it. Without a widget the collider gets size zero.
    auto* collider = object->GetOrAddComponent<UiCollider>();
    if (auto* widget = object->GetComponent<UiWidget>()) {
        widget->ResizeCollider();
    } else {
        collider->SetSize(Vector3::Zero());
    }
}

int UiTools::CalculateNextDepth(const GameObject* object) {
    if (!object)
        return 0;
    // Starting at -1 makes an object without widgets yield 0.
    int depth = -1;
    for (const UiWidget* w : object->GetComponentsInChildren<UiWidget>(true))
        depth = std::max(depth, w->Depth());
    return depth + 1;
}

int UiTools::NextDepthUnder(const GameObject* parent) {
    int depth = CalculateNextDepth(parent);
    // Climbs from the parent and stops at the first object with a panel, after counting a widget
    // on that same object. An empty child of a button at depth 4 gives 5. A null parent gives 0.
    for (const GameObject* go = parent; go;) {
        if (const auto* w = go->GetComponent<UiWidget>())
            depth = std::max(depth, w->Depth() + 1);
        if (go->GetComponent<UiPanel>())
            break;
        const Transform* up = go->GetTransform()->Parent();
        go = up ? up->GetGameObject() : nullptr;
    }
    return depth;
}

void UiTools::SetActive(GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

void UiTools::Destroy(GameObject* object) {
    if (object)
        GameObject::Destroy(object);
}

void UiTools::DestroyImmediate(GameObject* object) {
    if (object)
        GameObject::DestroyImmediate(object);
}

// Being defined here lets the AddWidget template do with a forward declaration of UiWidget.
void UiTools::SetDepth(UiWidget* widget, int depth) {
    widget->SetDepth(depth);
}

}  // namespace platform::ui
