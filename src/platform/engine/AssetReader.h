// Internal to the engine's sources: reading one of our JSON assets with errors that name the asset
// kind, the asset and the fault.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

struct AssetReader {
    using Json = nlohmann::json;

    const char* kind;  // "Map", "Timeline", "Animator controller"
    std::string asset;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(std::string(kind) + " \"" + asset + "\": " + what);
    }
    const Json& Field(const Json& object, const char* key) const {
        if (!object.is_object() || !object.contains(key)) {
            Fail(std::string("missing field \"") + key + "\"");
        }
        return object[key];
    }
    float Number(const Json& value, const char* what) const {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            Fail(std::string("\"") + what + "\" is not a number");
        }
        return value.get<float>();
    }
};

}  // namespace platform
