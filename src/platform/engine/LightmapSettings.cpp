/*
 * Keeps one process-wide lightmap table, replaced as a whole and emptied on engine reset, and
 * marks mesh renderers under a root as statically batched.
 */
#include "platform/engine/LightmapSettings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderers.h"

namespace platform {

namespace {

std::vector<LightmapData>& Table() {
    static std::vector<LightmapData> table;
    static const bool hooked = (Engine::Instance().AddResetHook([] { table.clear(); }), true);
    (void)hooked;
    return table;
}

}  // namespace

// Returns the live table, not a copy: references to its elements do not outlast the next
// SetLightmaps or reset.
const std::vector<LightmapData>& LightmapSettings::lightmaps() {
    return Table();
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) {
    Table() = std::move(lightmaps);
}

void StaticBatchingUtility::Combine(GameObject* root) {
    if (!root) {
        return;
    }
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        r->MarkStaticBatched();
    }
}

}  // namespace platform
