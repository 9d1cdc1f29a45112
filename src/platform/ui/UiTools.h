// Helpers for building widget trees in code: children that take their parent's layer, widgets at the
// next depth, panels, colliders fitted to widgets, activation and destruction.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace platform::ui {

class UiPanel;
class UiWidget;

class UiTools {
public:
    // A new child (named `name`) on the parent's layer at local position zero, scale one.
    static GameObject* AddChild(GameObject* parent, std::string name = "GameObject");
    // A copy of `prefab` under the parent, on the parent's layer, at local position zero, scale one.
    static GameObject* AddChild(GameObject* parent, const GameObject* prefab);
    // A new child carrying a widget of kind T at the next free depth of the parent's panel.
    template <class T>
    static T* AddWidget(GameObject* parent, std::string name, int depth = -1) {
        GameObject* child = AddChild(parent, std::move(name));
        T* widget = child->AddComponent<T>();
        SetDepth(widget, depth < 0 ? NextDepthUnder(parent) : depth);
        return widget;
    }
    // The component of kind T on the object, added when missing.
    template <class T>
    static T* AddMissingComponent(GameObject* object) {
        return object->GetOrAddComponent<T>();
    }
    // A panel on a new child, one depth above the panels found so far.
    static UiPanel* AddPanel(GameObject* parent, std::string name = "Panel");
    // A collider fitted to the widget on the object (added when missing).
    static void AddWidgetCollider(GameObject* object);

    // One more than the highest widget depth below the object.
    static int CalculateNextDepth(const GameObject* object);
    static void SetActive(GameObject* object, bool active);
    static void Destroy(GameObject* object);
    static void DestroyImmediate(GameObject* object);

private:
    // The next depth below the parent that also draws above every widget on the parent and its
    // ancestors up to their panel: a button's caption under an empty child stays above the button.
    static int NextDepthUnder(const GameObject* parent);
    static void SetDepth(UiWidget* widget, int depth);
};

}  // namespace platform::ui
