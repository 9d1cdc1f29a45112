// A shader with its property values and render queue. Shared by renderers until one asks for its own
// copy (Renderer::material); loaded by resource path from the registry's builders or JSON files:
//   {"shader": "Flint/FlintOutline", "renderQueue": 3000, "floats": {"_BlendAmount": 0},
//    "colors": {"_ApplyColor": [1, 1, 1, 1]}}
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/Shader.h"

namespace platform {

class Material final : public Asset {
public:
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = "");
    // A copy with its own values, named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);
    // The material at a resource path (a registered builder, or a JSON text asset); nullptr (logged)
    // when absent or unreadable.
    static std::shared_ptr<Material> Load(std::string_view path);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // The queue set on the material, else the shader's (2000 without a shader).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    MaterialProperties& Properties() { return properties_; }
    const MaterialProperties& Properties() const { return properties_; }
    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
    void SetTexture(std::string_view name, std::shared_ptr<Asset> texture) {
        properties_.SetTexture(name, std::move(texture));
    }
    bool HasProperty(std::string_view name) const { return properties_.HasProperty(name); }

    // Copies shader, queue and values from another material.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    explicit Material(std::string name) : Asset(std::move(name)) {}

    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;
    MaterialProperties properties_;
};

}  // namespace platform
