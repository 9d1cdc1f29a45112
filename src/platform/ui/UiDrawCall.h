// One batch of a panel: consecutive widgets (in depth order) that share a material and texture. It
// carries the render queue the toolkit assigns in draw order and the hooks run before it renders;
// headless, "rendering" is the end-of-frame pass that runs those hooks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiCallback.h"
#include "platform/ui/UiImage.h"

namespace platform::ui {

class UiPanel;
class UiWidget;
template <class T>
class SteadyPass;

class UiDrawCall {
public:
    UiDrawCall(UiPanel* panel, std::string material, std::shared_ptr<UiImage> texture);
    UiDrawCall(const UiDrawCall&) = delete;
    UiDrawCall& operator=(const UiDrawCall&) = delete;

    UiPanel* Panel() const { return panel_; }
    const std::string& MaterialName() const { return material_; }
    const std::shared_ptr<UiImage>& Texture() const { return texture_; }

    // The queue this draw call renders at, assigned by the end-of-frame pass.
    int FinalRenderQueue() const { return renderQueue_; }
    int SortingOrder() const { return sortingOrder_; }
    int DepthStart() const { return depthStart_; }
    int DepthEnd() const { return depthEnd_; }
    const std::vector<UiWidget*>& Widgets() const { return widgets_; }
    int VertexCount() const;

    // A triangle list that replaces the usual two triangles per quad (empty: quads).
    std::vector<int> Triangles;
    // Run each time before the draw call renders, after the widgets' own render hooks.
    UiCallback<UiDrawCall&> OnRender;

    // Runs the widgets' render hooks, then OnRender.
    void Render();

private:
    friend class UiPanel;
    friend class UiWidget;

    void Add(UiWidget* widget);
    void Forget(UiWidget* widget);

    UiPanel* panel_;
    std::string material_;
    std::shared_ptr<UiImage> texture_;
    int renderQueue_ = 3000;
    int sortingOrder_ = 0;
    int depthStart_ = 0;
    int depthEnd_ = 0;
    std::vector<UiWidget*> widgets_;        // in draw order
    SteadyPass<UiWidget>* pass_ = nullptr;  // the render pass running over widgets_
    int hooked_ = 0;                        // of widgets_, those with a render hook
};

}  // namespace platform::ui
