/*
 * Holds the widgets of one batch and runs their render hooks, then the batch's own. Add and Forget
 * maintain the widget list and the count of hooked widgets, which lets Render skip the widget loop
 * when it is zero. Both announce a change to the running pass before touching the list, because
 * hooks may alter it during the loop.
 */
#include "platform/ui/UiDrawCall.h"

#include <algorithm>
#include <exception>

#include "platform/engine/EngineLog.h"
#include "platform/ui/SteadyPass.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

UiDrawCall::UiDrawCall(UiPanel* panel, std::string material, std::shared_ptr<UiImage> texture)
    : panel_(panel), material_(std::move(material)), texture_(std::move(texture)) {}

int UiDrawCall::VertexCount() const {
    int count = 0;
    for (const UiWidget* w : widgets_)
        count += static_cast<int>(w->Geometry().Verts.size());
    return count;
}

void UiDrawCall::Render() {
    if (hooked_ > 0) {
        const SteadyPass<UiWidget> pass(widgets_,
                                        pass_);  // a hook may make widgets leave meanwhile
        for (std::size_t i = 0; i < pass.Size(); ++i) {
            UiWidget* w = pass.At(i);
            // A null entry stands for a widget that left during this pass.
            if (w == nullptr || !w->OnRender)
                continue;
            // Each hook has its own try block, so one that throws is logged and the remaining
            // hooks still run.
            try {
                w->OnRender(*this);
            } catch (...) {
                EngineLog::Exception(std::current_exception(), "a widget's render hook");
            }
        }
    }
    try {
        OnRender.Invoke(*this);
    } catch (...) {
        EngineLog::Exception(std::current_exception(), "a draw call's render hook");
    }
}

void UiDrawCall::Add(UiWidget* widget) {
    // Relies on widgets arriving in depth order: the first sets the start of the range and the
    // latest sets its end.
    if (widgets_.empty())
        depthStart_ = widget->Depth();
    depthEnd_ = widget->Depth();
    SteadyPass<UiWidget>::BeforeChange(pass_);
    widgets_.push_back(widget);
    if (widget->OnRender)
        ++hooked_;
}

void UiDrawCall::Forget(UiWidget* widget) {
    const auto at = std::find(widgets_.begin(), widgets_.end(), widget);
    if (at == widgets_.end())
        return;
    SteadyPass<UiWidget>::BeforeChange(pass_);
    widgets_.erase(at);
    // Reads the hook as it is now, so setting or clearing a hook on a widget already in the batch
    // has to adjust the count as well.
    if (widget->OnRender)
        --hooked_;
}

}  // namespace platform::ui
