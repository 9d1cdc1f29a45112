// Baked light that travels with an object placed or loaded at run time: the object keeps which
// lightmap and which rectangle of it each renderer uses and re-applies them when it comes to life.
// PrefabLightmapData carries its own lightmaps and adds those the scene's table lacks (a lightmap
// already there, from an earlier copy for instance, is shared); PrefabLightmapData2 points into the
// scene's table as it stands. A record naming a lightmap past the object's arrays is skipped and
// logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector4.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Asset;
class Renderer;
}  // namespace platform

namespace Orvex::Data {

class PrefabLightmapData final : public Flint::FlintBehaviour {
public:
    struct RendererInfo {
        std::vector<platform::WeakRef<platform::Renderer>> renderer;
        int lightmapIndex = 0;
        platform::Vector4 lightmapOffsetScale;
    };
    struct Texture2D_Remap {
        int originalLightmapIndex = 0;
        std::shared_ptr<platform::Asset> originalLightmap;
        std::shared_ptr<platform::Asset> lightmap;
        std::shared_ptr<platform::Asset> lightmap2;
    };
    // Baking-time data; the running game reads neither.
    static constexpr const char* LIGHTMAP_RESOURCE_PATH = "Assets/Resources/Lightmaps/";
    static inline std::vector<Texture2D_Remap> sceneLightmaps;

    PrefabLightmapData() = default;
    PrefabLightmapData(const PrefabLightmapData& other);
    PLATFORM_CLONABLE(PrefabLightmapData)

    static void ApplyLightmaps(const std::vector<RendererInfo>& rendererInfo,
                               const std::vector<std::shared_ptr<platform::Asset>>& lightmaps,
                               const std::vector<std::shared_ptr<platform::Asset>>& lightmaps2);
    // Points each record's renderers at arrayOffsetIndex[record's index].
    static void ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                  const std::vector<int>& arrayOffsetIndex);
    static void ApplyLightmapsSameScene(const std::vector<RendererInfo>& rendererInfo);

    std::vector<RendererInfo> m_RendererInfo;
    std::vector<std::shared_ptr<platform::Asset>> m_Lightmaps;
    std::vector<std::shared_ptr<platform::Asset>> m_Lightmaps2;

protected:
    void Awake() override;
    void Start() override;

private:
    // A copy finds its renderers again by their paths below the copied object.
    std::vector<std::vector<std::string>> _copiedPaths;
};

class PrefabLightmapData2 final : public Flint::FlintBehaviour {
public:
    struct RendererInfo {
        platform::WeakRef<platform::Renderer> renderer;
        int lightmapIndex = 0;
        platform::Vector4 lightmapOffsetScale;
    };

    PrefabLightmapData2() = default;
    PrefabLightmapData2(const PrefabLightmapData2& other);
    PLATFORM_CLONABLE(PrefabLightmapData2)

    static void ApplyLightmapsSameScene(const std::vector<RendererInfo>& rendererInfo);

    std::vector<RendererInfo> m_RendererInfo;

protected:
    void Awake() override;

private:
    std::vector<std::string> _copiedPaths;
};

}  // namespace Orvex::Data
