// Named shader values ("_ApplyColor", "_BlendAmount", "_Emission", "_FogColor", "_CosAngle", "_FanMask")
// as a material or a per-renderer property block holds them: floats, ints, colours, vectors, textures.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/Color.h"
#include "platform/base/Vector4.h"
#include "platform/engine/Asset.h"

namespace platform {

class MaterialProperties {
public:
    using Value = std::variant<float, int, Color, Vector4, std::shared_ptr<Asset>>;

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Asset> value) {
        Set(name, std::move(value));
    }

    // The value, or the kind's zero (a null texture) when absent or of another kind.
    float GetFloat(std::string_view name) const { return Get<float>(name); }
    int GetInt(std::string_view name) const { return Get<int>(name); }
    Color GetColor(std::string_view name) const { return Get<Color>(name); }
    Vector4 GetVector(std::string_view name) const { return Get<Vector4>(name); }
    std::shared_ptr<Asset> GetTexture(std::string_view name) const {
        return Get<std::shared_ptr<Asset>>(name);
    }

    bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

private:
    void Set(std::string_view name, Value value) { values_[std::string(name)] = std::move(value); }
    template <class T>
    T Get(std::string_view name) const {
        const auto it = values_.find(name);
        if (it == values_.end()) {
            return T{};
        }
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : T{};
    }

    std::map<std::string, Value, std::less<>> values_;
};

// Values set on one renderer over its shared materials, leaving the materials as they are.
using MaterialPropertyBlock = MaterialProperties;

}  // namespace platform
