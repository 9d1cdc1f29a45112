/*
 * Makes an effect's material once by shader name, then blits each rendered picture through it.
 */
#include "battle/effects/CustomImageEffect.h"

#include "platform/engine/Graphics.h"
#include "platform/engine/Material.h"
#include "platform/engine/Shader.h"

namespace Orvex::Data {

void CustomImageEffect::Create() {
    // An unknown shader leaves m_Material null.
    if (auto shader = platform::Shader::Find(ShaderName()))
        m_Material = platform::Material::Create(std::move(shader), ShaderName());
}

void CustomImageEffect::OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                                      const std::shared_ptr<platform::RenderTexture>& destination) {
    Render(source, destination);
}

void CustomImageEffect::Render(const std::shared_ptr<platform::RenderTexture>& source,
                               const std::shared_ptr<platform::RenderTexture>& destination) {
    // Runs before the blit so that the pass sees this frame's inputs; it also runs without a
    // material.
    UpdateMaterial();
    platform::Graphics::Blit(source, destination, m_Material.get());
}

}  // namespace Orvex::Data
