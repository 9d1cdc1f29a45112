/*
 * Keeps content that the UI toolkit does not draw itself in step with the panel's render queues.
 * The widgets collect the renderers below them in OnStart, join the panel as an invisible quad
 * and, in OnRender, pass the queue of the draw call they landed in on to the content's materials.
 * MaterialWidget instead measures the queue with a helper sprite, and SpriteRenderQ applies a
 * fixed one. UpdateWidget repeats OnStart, so the setups clear their material lists before filling
 * them.
 */
#include "ui/menu/RenderQueueFollowers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/Color.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiPanel.h"

namespace Orvex::UI {

const std::shared_ptr<MenuMaterial>& MenuRenderer::Material() {
    // The copy is made on the first request and kept, so later queue changes through it leave the
    // shared material alone. Without a shared material the result stays null.
    if (!material_ && SharedMaterial) material_ = MenuMaterial::Copy(*SharedMaterial);
    return material_;
}

void RenderQueueWidget::SetMaterial(std::shared_ptr<MenuMaterial> material) {
    mat = std::move(material);
    SetMaterialName(mat ? mat->Name : std::string());
}

void RenderQueueWidget::BuildInvisibleGeometry() {
    SetFillGeometry(false);
    platform::ui::UiGeometry& g = Geometry();
    g.Clear();
    for (int i = 0; i < 4; ++i) {
        g.Verts.push_back({0, 0, 0});
        g.Uvs.push_back({0, 0});
        g.Cols.push_back(platform::ui::Color(0, 0, 0, 0));
    }
}

std::vector<MenuRenderer*> RenderQueueWidget::Renderers(MenuRenderer::Kind kind) const {
    std::vector<MenuRenderer*> found;
    for (MenuRenderer* r : GetGameObject()->GetComponentsInChildren<MenuRenderer>(true)) {
        if (r->RendererKind == kind) found.push_back(r);
    }
    return found;
}

void MeshWidget::OnStart() {
    try {
        std::vector<MenuRenderer*> free;
        subMaterialsFixed.clear();
        for (MenuRenderer* r : Renderers(MenuRenderer::Kind::Mesh)) {
            if (r->GetGameObject()->GetComponent<RenderQFixed>()) {
                // Fixed renderers get their own material copy, because it must sit at another
                // queue than the shared one the free renderers may use.
                if (r->Material()) subMaterialsFixed.push_back(r->Material());
            } else {
                free.push_back(r);
            }
        }
        if (free.empty()) return;
        SetMaterial(free.front()->SharedMaterial ? MenuMaterial::Copy(*free.front()->SharedMaterial) : nullptr);
        subMaterials.clear();
        for (MenuRenderer* r : free) {
            const auto& shared = r->SharedMaterial;
            // Renderers often share one material; it is listed once so that a queue change sets it
            // once.
            if (shared && std::find(subMaterials.begin(), subMaterials.end(), shared) == subMaterials.end())
                subMaterials.push_back(shared);
        }
        // Zero forgets the queue of an earlier setup, so the new materials receive theirs even if
        // the draw call's queue did not change.
        currentRenderQ = 0;
        BuildInvisibleGeometry();
        OnRender = [this](platform::ui::UiDrawCall& drawCall) {
            const int queue = drawCall.FinalRenderQueue();
            if (queue == currentRenderQ) return;
            currentRenderQ = queue;
            if (mat) mat->SetRenderQueue(queue);
            for (const auto& m : subMaterials) m->SetRenderQueue(queue);
            // With a draw call at 3005 the free meshes go to 3005 and the fixed ones to 3006, so
            // these draw after them.
            for (const auto& m : subMaterialsFixed) m->SetRenderQueue(queue + 1);
        };
        MarkAsChanged();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SetupSprite Err:") + e.what());
    }
}

void ParticleWidget::OnStart() {
    _mats.clear();
    std::vector<MenuRenderer*> systems = Renderers(MenuRenderer::Kind::Particles);
    if (systems.empty()) return;
    SetMaterial(systems.front()->SharedMaterial ? MenuMaterial::Copy(*systems.front()->SharedMaterial) : nullptr);
    for (MenuRenderer* r : systems) {
        // Create stands in for a missing shared material, so _mats holds no gap and the callback
        // needs no check.
        auto copy = r->SharedMaterial ? MenuMaterial::Copy(*r->SharedMaterial) : MenuMaterial::Create("");
        r->SetMaterial(copy);
        _mats.push_back(copy);
    }
    BuildInvisibleGeometry();
    OnRender = [this](platform::ui::UiDrawCall& drawCall) {
        for (const auto& m : _mats) m->SetRenderQueue(drawCall.FinalRenderQueue());
    };
    MarkAsChanged();
}

void prefarbWidget::OnStart() {
    platform::ui::UiPanel* panel = GetGameObject()->GetComponentInParent<platform::ui::UiPanel>();
    const int sorting = panel ? panel->SortingOrder() : 0;
    std::vector<MenuRenderer*> sprites = Renderers(MenuRenderer::Kind::Sprite);
    if (sprites.empty()) return;
    const auto& first = sprites.front()->Material();
    SetMaterial(first ? MenuMaterial::Copy(*first) : MenuMaterial::Create(""));
    for (MenuRenderer* r : sprites) {
        // The sprites all take the widget's own material, so the callback has a single queue to
        // set; the panel's sorting order puts them on the panel's level.
        r->SharedMaterial = mat;
        r->SortingOrder = sorting;
    }
    BuildInvisibleGeometry();
    OnRender = [this](platform::ui::UiDrawCall& drawCall) {
        if (mat) mat->SetRenderQueue(drawCall.FinalRenderQueue());
    };
}

void MaterialWidget::Start() {
    auto* sprite = GetGameObject()->GetComponent<platform::ui::Ui2DSprite>();
    if (!sprite) sprite = GetGameObject()->AddComponent<platform::ui::Ui2DSprite>();
    splitSprite = sprite;
    if (!target) {
        if (auto* r = GetGameObject()->GetComponent<MenuRenderer>()) target = r->Material();
    }
    sprite->SetDepth(depth);
    panel = GetGameObject()->GetComponentInParent<platform::ui::UiPanel>();
    if (target) sprite->SetMaterialName(target->Name);
    // The sprite must stay in a draw call to be measured, so it is made tiny and nearly
    // transparent rather than fully hidden.
    sprite->SetAlpha(0.01f);
    sprite->SetDimensions(2, 2);
    sprite->MarkAsChanged();
}

void MaterialWidget::LateUpdate() {
    if (!splitSprite || !panel) return;
    // A measurement starts only when the panel's first queue has moved, not every frame.
    if (panel->StartingRenderQueue() == lastStartRenderQ) return;
    lastStartRenderQ = panel->StartingRenderQueue();
    StartCoroutine(Measure());
}

platform::Routine MaterialWidget::Measure() {
    splitSprite->SetEnabled(true);
    // The sprite gets its draw call only after it was enabled, so the queue is read a frame later;
    // it may have been destroyed by then.
    co_await platform::NextFrame{};
    if (!splitSprite) co_return;
    if (platform::ui::UiDrawCall* dc = splitSprite->DrawCall()) {
        if (dc->FinalRenderQueue() != renderQ) {
            renderQ = dc->FinalRenderQueue();
            updateParticleRenderQ();
        }
    }
    splitSprite->SetEnabled(false);
}

void MaterialWidget::updateParticleRenderQ() {
    if (target) target->SetRenderQueue(renderQ);
}

void SpriteRenderQ::updateRenderQ() {
    for (MenuRenderer* r : GetGameObject()->GetComponentsInChildren<MenuRenderer>(true)) {
        const std::shared_ptr<MenuMaterial> source = r->SharedMaterial;
        if (!source) continue;
        // Renderers with the same source share one copy, already set to renderQ when it enters the
        // cache.
        auto it = _cache.find(source);
        if (it == _cache.end()) {
            auto copy = MenuMaterial::Copy(*source);
            copy->SetRenderQueue(renderQ);
            it = _cache.emplace(source, copy).first;
        }
        r->SharedMaterial = it->second;
        r->SetMaterial(it->second);
    }
}

}  // namespace Orvex::UI
