/*
 * Awake gathers the materials and main textures of the live renderers and adds one use per list
 * entry to static maps keyed by asset name. OnDestroy moves both lists into a coroutine, which
 * takes back one use per entry and unloads an asset when its count reaches 0. Duplicates stay in
 * the lists, so that each instance gives back as many uses as it added.
 */
#include "framework/RecycleModelTexture.h"

#include <exception>
#include <utility>

#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "platform/engine/Material.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"

namespace Flint {

namespace {

constexpr const char* kMainTexture = "_MainTex";

// One use less; the asset is unloaded when its count is exactly 0.
bool Release(std::unordered_map<std::string, std::int32_t>& counts,
             const std::shared_ptr<platform::Asset>& asset) {
    // With two uses the first call leaves 1 and returns false, the second leaves 0 and returns
    // true. A name that was never counted starts at 0 and goes to -1, so it is not unloaded.
    return --counts[asset->Name()] == 0;
}

// The lists are taken by value, so the coroutine frame keeps the assets alive after the component
// is gone.
platform::Routine ReleaseModel(std::vector<std::shared_ptr<platform::Material>> materials,
                               std::vector<std::shared_ptr<platform::Asset>> textures) {
    for (const auto& material : materials) {
        if (!Release(RecycleModelTexture::materialReferenceCount, material))
            continue;
        // A failed unload is logged and the loop goes on, so the remaining materials still give
        // back their uses.
        try {
            platform::Resources::UnloadAsset(material);
        } catch (const std::exception& e) {
            FlintLog::LogError("err=" + material->Name() + "," + e.what());
        }
    }
    for (const auto& texture : textures) {
        if (Release(RecycleModelTexture::textureReferenceCount, texture))
            platform::Resources::UnloadAsset(texture);
    }
    co_await platform::NextFrame{};
}

}  // namespace

RecycleModelTexture::RecycleModelTexture(const RecycleModelTexture& other)
    : FlintBehaviour(other),
      _renderers(ChildRefList<platform::Renderer>::Copy(other._renderers, other.GetGameObject())) {}

void RecycleModelTexture::SetRenderers(const std::vector<platform::Renderer*>& renderers) {
    _renderers = ChildRefList<platform::Renderer>::Of(renderers);
}

std::vector<platform::Renderer*> RecycleModelTexture::Renderers() const {
    return ChildRefList<platform::Renderer>::Live(_renderers, GetGameObject());
}

void RecycleModelTexture::Awake() {
    _materials.clear();
    _textures.clear();
    for (platform::Renderer* renderer : Renderers()) {
        for (const auto& material : renderer->sharedMaterials()) {
            if (material)
                _materials.push_back(material);
        }
    }
    // Two materials sharing one main texture list it twice, which adds 2 to its count; a material
    // without one adds nothing.
    for (const auto& material : _materials) {
        if (auto texture = material->Properties().GetTexture(kMainTexture))
            _textures.push_back(std::move(texture));
    }
    for (const auto& material : _materials)
        ++materialReferenceCount[material->Name()];
    for (const auto& texture : _textures)
        ++textureReferenceCount[texture->Name()];
}

void RecycleModelTexture::OnDestroy() {
    // Released exactly once: a second destroy call finds nothing left to give back.
    platform::RoutineRunner::Main().StartCoroutine(
        ReleaseModel(std::exchange(_materials, {}), std::exchange(_textures, {})));
}

}  // namespace Flint
