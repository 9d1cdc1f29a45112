/*
 * Turns the colour grading on the clip's bound object on or off, setting its blend from the clip
 * first.
 */
#include "platform/engine/ColorGradingClip.h"

#include "platform/engine/ColorGrading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TimelineAsset.h"

namespace platform {

void ColorGradingClip::Switch(const FrameData& info, bool on) {
    // The binding may be the object itself or one of its components; anything else leaves `object`
    // null and the call does nothing.
    auto* object = dynamic_cast<GameObject*>(info.binding);
    if (auto* component = dynamic_cast<Component*>(info.binding)) {
        object = component->GetGameObject();
    }
    ColorGrading* grading = object ? object->GetComponent<ColorGrading>() : nullptr;
    if (!grading) {
        return;
    }
    if (on) {
        grading->SetBlend(static_cast<float>(info.clip->Number("blend", 1.0)));
    }
    grading->SetEnabled(on);
}

}  // namespace platform
