/*
 * Keeps two materials per skinned mesh, the one it had and an outline copy, and switches between
 * them. Start builds the pairs and turns the outline on, and OnDestroy puts the old materials
 * back. Until Start has found a mesh, both switches do nothing.
 */
#include "battle/maps/OutlinePerson.h"

#include "battle/flow/BattleFlowSeams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Shader.h"

namespace Orvex::Data {

void OutlinePerson::Install() {
    platform::Shader::Register(OutlineShader);
    BattleFlowSeams::Current().OutLine = [](platform::GameObject& actor) {
        auto* outline = actor.GetComponent<OutlinePerson>();
        if (outline == nullptr)
            return false;
        // Before Start this has no effect, but the highlight is not lost, since Start outlines by
        // itself.
        outline->OutLine();
        return true;
    };
}

void OutlinePerson::Start() {
    const auto skins = GetGameObject()->GetComponentsInChildren<platform::SkinnedMeshRenderer>();
    // Leaves _isInited false, so later switches stay without effect.
    if (skins.empty())
        return;
    auto shader = platform::Shader::Find(OutlineShader);
    for (auto* skin : skins) {
        const auto& old = skin->sharedMaterial();
        auto outline = platform::Material::Create(shader, OutlineShader);
        if (old != nullptr)
            outline->SetTexture("_MainTex", old->Properties().GetTexture("_MainTex"));
        // The old material is stored before OutLine replaces it; shared ownership keeps it alive
        // for the way back.
        _allSkinsAndTexture.emplace_back(skin, OutLineMat{old, std::move(outline)});
    }
    _isInited = true;
    OutLine();
}

void OutlinePerson::OutLine() {
    if (!_isInited)
        return;
    for (auto& [skin, mats] : _allSkinsAndTexture) {
        // A mesh destroyed since Start is skipped.
        if (auto* r = skin.Get())
            r->SetSharedMaterial(mats.OutlineMat);
    }
}

void OutlinePerson::CancleOutLine() {
    if (!_isInited)
        return;
    for (auto& [skin, mats] : _allSkinsAndTexture) {
        if (auto* r = skin.Get())
            r->SetSharedMaterial(mats.OldMat);
    }
}

void OutlinePerson::OnDestroy() {
    CancleOutLine();
}

}  // namespace Orvex::Data
