/*
 * Finds the render queue of the target material by letting the UI draw a tiny sprite at the wanted
 * depth and reading its draw call. LateUpdate starts a measurement when the panel's starting queue
 * changes, and Measure passes a new result to the material.
 */
#include "ui/menu/MaterialWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiPanel.h"

namespace Orvex::UI {

void MaterialWidget::Start() {
    auto* sprite = GetGameObject()->GetComponent<platform::ui::Ui2DSprite>();
    if (!sprite)
        sprite = GetGameObject()->AddComponent<platform::ui::Ui2DSprite>();
    splitSprite = sprite;
    // A target set beforehand wins over the object's own MenuRenderer material.
    if (!target) {
        if (auto* r = GetGameObject()->GetComponent<MenuRenderer>())
            target = r->Material();
    }
    sprite->SetDepth(depth);
    panel = GetGameObject()->GetComponentInParent<platform::ui::UiPanel>();
    if (target)
        sprite->SetMaterialName(target->Name);
    sprite->SetAlpha(0.01f);
    sprite->SetDimensions(2, 2);
    sprite->MarkAsChanged();
}

void MaterialWidget::LateUpdate() {
    if (!splitSprite || !panel)
        return;
    if (panel->StartingRenderQueue() == lastStartRenderQ)
        return;
    lastStartRenderQ = panel->StartingRenderQueue();
    StartCoroutine(Measure());
}

platform::Routine MaterialWidget::Measure() {
    splitSprite->SetEnabled(true);
    // The enabled sprite needs a frame to get its draw call.
    co_await platform::NextFrame{};
    if (!splitSprite)
        co_return;
    if (platform::ui::UiDrawCall* dc = splitSprite->DrawCall()) {
        // An unchanged queue leaves the material untouched.
        if (dc->FinalRenderQueue() != renderQ) {
            renderQ = dc->FinalRenderQueue();
            updateParticleRenderQ();
        }
    }
    splitSprite->SetEnabled(false);
}

void MaterialWidget::updateParticleRenderQ() {
    if (target)
        target->SetRenderQueue(renderQ);
}

}  // namespace Orvex::UI
