// A character's outline: its active skinned meshes swap their materials for copies over the outline
// shader (keeping the main texture) from the component's start, and get their own back when it
// goes. A character without skinned meshes is left alone. Installs BattleFlowSeams::OutLine.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Material;
class SkinnedMeshRenderer;
}  // namespace platform

namespace Orvex::Data {

class OutlinePerson final : public Flint::FlintBehaviour {
public:
    static constexpr const char* OutlineShader = "Flint/FlintOutline";

    struct OutLineMat {
        std::shared_ptr<platform::Material> OldMat;
        std::shared_ptr<platform::Material> OutlineMat;
    };

    // Registers the outline shader and answers the battle flow's highlight.
    static void Install();

    OutlinePerson() = default;
    OutlinePerson(const OutlinePerson& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(OutlinePerson)

    void OutLine();
    void CancleOutLine();
    bool IsInited() const { return _isInited; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Each skinned mesh with its materials, in the order found.
    std::vector<std::pair<platform::WeakRef<platform::SkinnedMeshRenderer>, OutLineMat>>
        _allSkinsAndTexture;
    bool _isInited = false;
};

}  // namespace Orvex::Data
