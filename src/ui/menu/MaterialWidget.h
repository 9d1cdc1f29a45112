// MaterialWidget: measures the render queue a material should take through an auxiliary sprite drawn
// for one frame whenever its panel's starting queue changes.
#pragma once

#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuRenderer.h"

namespace platform::ui {
class Ui2DSprite;
class UiPanel;
}  // namespace platform::ui

namespace Orvex::UI {

class MaterialWidget : public Flint::FlintBehaviour {
public:
    MaterialWidget() = default;
    MaterialWidget(const MaterialWidget& other)
        : Flint::FlintBehaviour(other), depth(other.depth), target(other.target) {}
    PLATFORM_CLONABLE(MaterialWidget)

    int depth = 0;
    int renderQ = 0;
    std::shared_ptr<MenuMaterial> target;
    void updateParticleRenderQ();

    void Start() override;
    void LateUpdate() override;

private:
    platform::Routine Measure();

    int lastStartRenderQ = 0;
    platform::WeakRef<platform::ui::Ui2DSprite> splitSprite;
    platform::WeakRef<platform::ui::UiPanel> panel;
};

}  // namespace Orvex::UI
