// The base of the image effects that make their material from a shader name: the material is made
// when the component is created, and each rendered frame the derived kind sets its inputs before one
// pass draws the picture through it (a missing shader copies the picture unchanged).
#pragma once

#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/IRenderImage.h"

namespace platform {
class Material;
}

namespace Orvex::Data {

class CustomImageEffect : public Flint::FlintBehaviour, public platform::IRenderImage {
public:
    const std::shared_ptr<platform::Material>& Material() const { return m_Material; }

    void OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                       const std::shared_ptr<platform::RenderTexture>& destination) override;

protected:
    CustomImageEffect() = default;
    CustomImageEffect(const CustomImageEffect& other) : Flint::FlintBehaviour(other) {}

    virtual std::string ShaderName() const = 0;
    // Makes the material; derived kinds add their own set-up after this.
    virtual void Create();
    virtual void Render(const std::shared_ptr<platform::RenderTexture>& source,
                        const std::shared_ptr<platform::RenderTexture>& destination);
    virtual void UpdateMaterial() = 0;

    void Awake() override { Create(); }

    std::shared_ptr<platform::Material> m_Material;
};

}  // namespace Orvex::Data
