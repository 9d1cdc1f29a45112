// The render-queue followers: widgets standing in for 3D content inside a panel that hand their draw
// call's render queue to that content (MeshWidget for meshes, ParticleWidget for particle systems,
// prefarbWidget for sprite renderers), the marker that puts a renderer one queue above its MeshWidget
// (RenderQFixed), the auxiliary-sprite measurement (MaterialWidget) and a fixed queue for sprite
// renderers (SpriteRenderQ).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRenderer.h"

namespace platform::ui {
class Ui2DSprite;
class UiPanel;
}  // namespace platform::ui

namespace Orvex::UI {

class RenderQFixed : public platform::Component {
public:
    RenderQFixed() = default;
    RenderQFixed(const RenderQFixed& other) = default;
    PLATFORM_CLONABLE(RenderQFixed)
    int FixedRenderQ = 3000;
};

// The part the three followers share: an invisible member of its panel with a material to batch by.
class RenderQueueWidget : public platform::ui::UiWidget {
public:
    RenderQueueWidget() = default;
    RenderQueueWidget(const RenderQueueWidget& other) : platform::ui::UiWidget(other) {}

    const std::shared_ptr<MenuMaterial>& material() const { return mat; }
    void SetMaterial(std::shared_ptr<MenuMaterial> material);
    // Repeats the setup, after the content below the widget was replaced.
    void UpdateWidget() { OnStart(); }

protected:
    // Four invisible vertices at the origin: the toolkit places the widget in a draw call.
    void BuildInvisibleGeometry();
    std::vector<MenuRenderer*> Renderers(MenuRenderer::Kind kind) const;

    std::shared_ptr<MenuMaterial> mat;
};

class MeshWidget : public RenderQueueWidget {
public:
    MeshWidget() = default;
    MeshWidget(const MeshWidget& other) : RenderQueueWidget(other) {}
    PLATFORM_CLONABLE(MeshWidget)

    int currentRenderQ = 0;
    std::vector<std::shared_ptr<MenuMaterial>> subMaterials;
    std::vector<std::shared_ptr<MenuMaterial>> subMaterialsFixed;

protected:
    void OnStart() override;
};

class ParticleWidget : public RenderQueueWidget {
public:
    ParticleWidget() = default;
    ParticleWidget(const ParticleWidget& other) : RenderQueueWidget(other), renderQ(other.renderQ) {}
    PLATFORM_CLONABLE(ParticleWidget)

    int renderQ = 0;

protected:
    void OnStart() override;

private:
    std::vector<std::shared_ptr<MenuMaterial>> _mats;
};

class prefarbWidget : public RenderQueueWidget {
public:
    prefarbWidget() = default;
    prefarbWidget(const prefarbWidget& other) : RenderQueueWidget(other), renderQ(other.renderQ) {}
    PLATFORM_CLONABLE(prefarbWidget)

    int renderQ = 0;

protected:
    void OnStart() override;
};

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

class SpriteRenderQ : public platform::Component {
public:
    SpriteRenderQ() = default;
    SpriteRenderQ(const SpriteRenderQ& other) : platform::Component(other), renderQ(other.renderQ) {}
    PLATFORM_CLONABLE(SpriteRenderQ)

    int renderQ = 3000;
    void updateRenderQ();

private:
    std::map<std::shared_ptr<MenuMaterial>, std::shared_ptr<MenuMaterial>> _cache;
};

}  // namespace Orvex::UI
