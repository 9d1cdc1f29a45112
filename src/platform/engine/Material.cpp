/*
 * Builds materials from a shader, from another material or from a resource path, and settles which
 * render queue one uses. A path may yield a finished material or JSON text; the text goes through
 * Create and then has its queue, floats and colours set. A missing asset, an unknown shader or a
 * bad field is logged and ends in null.
 */
#include "platform/engine/Material.h"

#include <nlohmann/json.hpp>

#include "platform/engine/EngineLog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace platform {

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
    // Has to come before the shader is moved away, as an empty name falls back to the shader's
    // name.
    auto material = std::shared_ptr<Material>(
        new Material(name.empty() && shader ? shader->Name() : std::move(name)));
    material->shader_ = std::move(shader);
    return material;
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::shared_ptr<Material>(new Material(source.Name() + " (Instance)"));
    copy->CopyPropertiesFromMaterial(source);
    return copy;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    const auto asset = Resources::Load(path);
    if (auto material = std::dynamic_pointer_cast<Material>(asset)) {
        return material;
    }
    const auto text = std::dynamic_pointer_cast<TextAsset>(asset);
    if (!text) {
        EngineLog::Error("Material not found: " + std::string(path));
        return nullptr;
    }
    try {
        const auto doc = nlohmann::json::parse(text->Text());
        const std::string shaderName = doc.at("shader").get<std::string>();
        auto shader = Shader::Find(shaderName);
        if (!shader) {
            EngineLog::Error("Material " + std::string(path) + ": unknown shader " + shaderName);
            return nullptr;
        }
        auto material = Create(std::move(shader), text->Name());
        material->renderQueue_ = doc.value("renderQueue", -1);
        if (doc.contains("floats")) {
            for (const auto& [k, v] : doc["floats"].items()) {
                material->SetFloat(k, v.get<float>());
            }
        }
        if (doc.contains("colors")) {
            for (const auto& [k, v] : doc["colors"].items()) {
                const auto c = v.get<std::vector<float>>();
                // Alpha is optional: [1, 0, 0] gives an opaque red, while two numbers make at()
                // throw and the whole load return null.
                material->SetColor(k, Color(c.at(0), c.at(1), c.at(2), c.size() > 3 ? c[3] : 1.0f));
            }
        }
        return material;
    } catch (const std::exception& e) {
        EngineLog::Error("Material " + std::string(path) + " cannot be read: " + e.what());
        return nullptr;
    }
}

int Material::renderQueue() const {
    // A negative queue means unset, so 0 counts as set and storing -1 hands the choice back to the
    // shader.
    if (renderQueue_ >= 0) {
        return renderQueue_;
    }
    return shader_ ? shader_->renderQueue() : 2000;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    shader_ = other.shader_;
    renderQueue_ = other.renderQueue_;
    // Replaces the whole set, so values only this material had are gone; textures are shared
    // pointers and stay shared.
    properties_ = other.properties_;
}

}  // namespace platform
