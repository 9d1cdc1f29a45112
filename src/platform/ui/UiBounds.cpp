/*
 * Grows a box over the world corners of a branch's widgets, each first brought into relativeTo's
 * local space, or left in world space when that is null. Null content returns at once with Empty
 * set.
 */
#include "platform/ui/UiBounds.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

UiBounds UiBounds::Calculate(const Transform* relativeTo, const Transform* content,
                             bool includeInactive) {
    UiBounds b;
    if (!content)
        return b;
    for (const UiWidget* w :
         content->GetGameObject()->GetComponentsInChildren<UiWidget>(includeInactive)) {
        if (!includeInactive && !w->IsActiveAndEnabled())
            continue;
        for (const Vector3& corner : w->WorldCorners()) {
            const Vector3 v = relativeTo ? relativeTo->InverseTransformPoint(corner) : corner;
            // The first corner sets both ends; growing from the default values instead could pull
            // an unrelated point into the box.
            if (b.Empty) {
                b.Min = b.Max = v;
                b.Empty = false;
            } else {
                b.Min = Vector3::Min(b.Min, v);
                b.Max = Vector3::Max(b.Max, v);
            }
        }
    }
    if (b.Empty) {
        const Vector3 p = relativeTo ? relativeTo->InverseTransformPoint(content->Position())
                                     : content->Position();
        b.Min = b.Max = p;
    }
    return b;
}

}  // namespace platform::ui
