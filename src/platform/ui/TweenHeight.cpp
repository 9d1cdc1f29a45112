/*
 * Blends a widget's height in whole pixels and can have the table above follow each step. Without
 * a widget, Value gives 0 and SetValue does nothing.
 */
#include "platform/ui/TweenHeight.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

TweenHeight* TweenHeight::Begin(GameObject* object, float duration, int height) {
    return BeginTo<TweenHeight>(object, duration, height);
}

int TweenHeight::Value() const {
    const UiWidget* w = GetComponent<UiWidget>();
    return w ? w->Height() : 0;
}

void TweenHeight::SetValue(int height) {
    if (UiWidget* w = GetComponent<UiWidget>())
        w->SetHeight(height);
}

void TweenHeight::OnUpdate(float factor, bool) {
    // Blended as floats and rounded once: 100 to 200 at factor 0.256 is 125.6, so 126.
    SetValue(Mathf::RoundToInt(static_cast<float>(From) * (1.0f - factor) +
                               static_cast<float>(To) * factor));
    // Comes after the new height is set, so the table lays out with it.
    if (UpdateTable) {
        if (auto* table = GetComponentInParent<UiTable>())
            table->Reposition();
    }
}

}  // namespace platform::ui
