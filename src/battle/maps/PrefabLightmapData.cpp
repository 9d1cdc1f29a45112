/*
 * Gives renderers their lightmap index and rectangle when an object wakes. A copied component
 * starts with references to the source's renderers, so its constructor notes their paths and Awake
 * looks these up under the new object before applying anything. PrefabLightmapData then translates
 * its own lightmap numbers into positions in the scene's table, extending the table where needed.
 * PrefabLightmapData2 writes its numbers unchanged.
 */
#include "battle/maps/PrefabLightmapData.h"

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LightmapSettings.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::Renderer;
using platform::Transform;
using platform::WeakRef;

// The path of `renderer`'s object below `root` ("" for the root), or "?" outside it.
std::string PathBelow(const Transform* root, const Renderer* renderer) {
    if (root == nullptr || renderer == nullptr)
        return "?";
    std::string path;
    // Climbs from the renderer and puts each parent's name in front: for a renderer on Arm under
    // Body the path grows from "Arm" to "Body/Arm". Reaching the top without meeting root means
    // the renderer lies outside.
    for (const Transform* t = renderer->GetTransform(); t != root; t = t->Parent()) {
        if (t == nullptr)
            return "?";
        path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

// Reverses PathBelow by name, so objects must keep their names and parents between the copy and
// Awake. The "?" marker gives null, which drops a renderer outside the copied object instead of
// keeping the source's.
Renderer* FindBelow(Transform* root, const std::string& path) {
    if (root == nullptr || path == "?")
        return nullptr;
    Transform* at = path.empty() ? root : root->Find(path);
    return at != nullptr ? at->GetComponent<Renderer>() : nullptr;
}

void Place(Renderer& renderer, int index, const platform::Vector4& offsetScale) {
    renderer.SetLightmapIndex(index);
    renderer.SetLightmapScaleOffset(offsetScale);
}

}  // namespace

PrefabLightmapData::PrefabLightmapData(const PrefabLightmapData& other)
    : Flint::FlintBehaviour(other),
      m_RendererInfo(other.m_RendererInfo),
      m_Lightmaps(other.m_Lightmaps),
      m_Lightmaps2(other.m_Lightmaps2) {
    const Transform* root = other.GetTransform();
    for (const auto& info : other.m_RendererInfo) {
        // A record without renderers still gets its empty list, which keeps paths and records
        // aligned by index.
        auto& paths = _copiedPaths.emplace_back();
        for (const auto& renderer : info.renderer)
            paths.push_back(PathBelow(root, renderer.Get()));
    }
}

void PrefabLightmapData::Awake() {
    // An object that was not copied has no paths and keeps its references. Both bounds are tested
    // because the public records may have changed size since the copy.
    for (std::size_t i = 0; i < _copiedPaths.size() && i < m_RendererInfo.size(); ++i) {
        auto& renderers = m_RendererInfo[i].renderer;
        for (std::size_t j = 0; j < renderers.size() && j < _copiedPaths[i].size(); ++j)
            renderers[j] = FindBelow(GetTransform(), _copiedPaths[i][j]);
    }
    _copiedPaths.clear();
    // Must follow the lookup above, or a copy would write to the source's renderers.
    ApplyLightmaps(m_RendererInfo, m_Lightmaps, m_Lightmaps2);
}

void PrefabLightmapData::Start() {
    // Start comes after Awake, so the renderers already have their lightmap values when they are
    // combined.
    platform::StaticBatchingUtility::Combine(GetGameObject());
}

void PrefabLightmapData::ApplyLightmaps(
    const std::vector<RendererInfo>& rendererInfo,
    const std::vector<std::shared_ptr<platform::Asset>>& lightmaps,
    const std::vector<std::shared_ptr<platform::Asset>>& lightmaps2) {
    if (rendererInfo.empty())
        return;
    // Works on a copy of the scene's table, which changes only at SetLightmaps. With a table of 3
    // and own lightmaps A and B, where B already sits at 1, A is added at 3, offsetIndex becomes
    // {3, 1} and the table grows to 4.
    std::vector<platform::LightmapData> table = platform::LightmapSettings::lightmaps();
    const int n = static_cast<int>(table.size());
    std::vector<int> offsetIndex(lightmaps.size());
    std::vector<platform::LightmapData> added;
    for (std::size_t j = 0; j < lightmaps.size(); ++j) {
        int found = -1;
        for (int t = 0; t < n; ++t) {
            // Without a break the last match wins. The search covers the n old entries, not those
            // being added.
            if (table[static_cast<std::size_t>(t)].lightmapColor == lightmaps[j])
                found = t;
        }
        if (found >= 0) {
            // A shared entry keeps the second lightmap it has in the table; lightmaps2[j] is not
            // used.
            offsetIndex[j] = found;
            continue;
        }
        offsetIndex[j] = n + static_cast<int>(added.size());
        // A shorter lightmaps2 leaves the second lightmap null.
        added.push_back({lightmaps[j], j < lightmaps2.size() ? lightmaps2[j] : nullptr});
    }
    // Appending at the end leaves the indices of renderers already in the scene valid.
    table.insert(table.end(), added.begin(), added.end());
    ApplyRendererInfo(rendererInfo, offsetIndex);
    platform::LightmapSettings::SetLightmaps(std::move(table));
}

void PrefabLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                           const std::vector<int>& arrayOffsetIndex) {
    for (const auto& info : infos) {
        // The sign is tested before the cast, which would turn -1 into a huge number. A bad record
        // skips just its own renderers.
        if (info.lightmapIndex < 0 ||
            static_cast<std::size_t>(info.lightmapIndex) >= arrayOffsetIndex.size()) {
            Flint::FlintLog::LogError(
                "PrefabLightmapData: lightmap " + std::to_string(info.lightmapIndex) +
                " is past the object's lightmaps; its renderers keep theirs.");
            continue;
        }
        for (const auto& renderer : info.renderer) {
            if (auto* r = renderer.Get())
                Place(*r, arrayOffsetIndex[static_cast<std::size_t>(info.lightmapIndex)],
                      info.lightmapOffsetScale);
        }
    }
}

// The index goes in as it stands, with no range check and no change to the table, so it must
// already fit the scene's table.
void PrefabLightmapData::ApplyLightmapsSameScene(const std::vector<RendererInfo>& rendererInfo) {
    for (const auto& info : rendererInfo) {
        for (const auto& renderer : info.renderer) {
            if (auto* r = renderer.Get())
                Place(*r, info.lightmapIndex, info.lightmapOffsetScale);
        }
    }
}

PrefabLightmapData2::PrefabLightmapData2(const PrefabLightmapData2& other)
    : Flint::FlintBehaviour(other), m_RendererInfo(other.m_RendererInfo) {
    // One path per record here, since a record holds a single renderer; a null renderer still adds
    // "?" to keep the indices aligned.
    for (const auto& info : other.m_RendererInfo)
        _copiedPaths.push_back(PathBelow(other.GetTransform(), info.renderer.Get()));
}

void PrefabLightmapData2::Awake() {
    for (std::size_t i = 0; i < _copiedPaths.size() && i < m_RendererInfo.size(); ++i)
        m_RendererInfo[i].renderer = FindBelow(GetTransform(), _copiedPaths[i]);
    _copiedPaths.clear();
    ApplyLightmapsSameScene(m_RendererInfo);
}

void PrefabLightmapData2::ApplyLightmapsSameScene(const std::vector<RendererInfo>& rendererInfo) {
    for (const auto& info : rendererInfo) {
        if (auto* r = info.renderer.Get())
            Place(*r, info.lightmapIndex, info.lightmapOffsetScale);
    }
}

}  // namespace Orvex::Data
