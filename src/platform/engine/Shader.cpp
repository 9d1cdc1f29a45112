/*
 * Keeps two tables: the shaders known by name and the global textures. A built-in name starts
 * without an object; Find makes it on first request and returns the same one from then on, while
 * Register enters a finished shader. An engine reset clears the textures but leaves the shaders,
 * registered ones included.
 */
#include "platform/engine/Shader.h"

#include <map>

#include "platform/engine/Engine.h"

namespace platform {

namespace {

using Known = std::map<std::string, std::shared_ptr<Shader>, std::less<>>;

// The client's own shaders and the stock ones its materials name.
constexpr const char* BuiltIn[] = {
    "Standard",
    "Unlit/Texture",
    "Unlit/Transparent",
    "Unlit/MosaicVF",
    "Sprites/Default",
    "Particles/Additive",
    "Particles/Alpha Blended",
    "Flint/FlintOutline",
    "Flint/Transparent",
    "Flint/Ghost",
    "Flint/XRayRim",
    "Custom/CustomDepth",
    "Hidden/BlurEffect",
    "Hidden/ScreenSpotEffect",
    "Hidden/ColorGrading",
    "Projector/Multiply",
};

// The static flag exists for its initialiser, which adds the reset hook on the first call only.
// The hook can name globals without a capture because it is static.
std::map<std::string, std::shared_ptr<Asset>, std::less<>>& Globals() {
    static std::map<std::string, std::shared_ptr<Asset>, std::less<>> globals;
    static const bool hooked = (Engine::Instance().AddResetHook([] { globals.clear(); }), true);
    (void)hooked;
    return globals;
}

Known& KnownShaders() {
    static Known known = [] {
        Known k;
        for (const char* name : BuiltIn) {
            // A null value means known but not made yet, unlike a missing key, which means
            // unknown.
            k.emplace(name, nullptr);
        }
        return k;
    }();
    return known;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& known = KnownShaders();
    // std::less<> lets the map compare with a string_view, so no string is built.
    const auto it = known.find(name);
    if (it == known.end()) {
        return nullptr;
    }
    if (!it->second) {
        // The name alone picks the queue: "Unlit/Transparent" and "Particles/Additive" get 3000,
        // "Standard" gets 2000. Registered shaders never come here and keep the queue they were
        // given.
        const bool transparent = name.find("Transparent") != std::string_view::npos ||
                                 name.find("Particles") != std::string_view::npos ||
                                 name.find("Ghost") != std::string_view::npos;
        // The constructor is private, which rules out std::make_shared.
        it->second =
            std::shared_ptr<Shader>(new Shader(it->first, true, transparent ? 3000 : 2000));
    }
    return it->second;
}

void Shader::Register(std::string name, bool supported, int renderQueue) {
    auto& known = KnownShaders();
    // Copies the name, which the next line moves into the key.
    auto shader = std::shared_ptr<Shader>(new Shader(name, supported, renderQueue));
    // Only the table entry changes: whoever holds the earlier shader keeps that object with its
    // old values.
    known[std::move(name)] = std::move(shader);
}

void Shader::SetGlobalTexture(std::string_view property, std::shared_ptr<Asset> texture) {
    Globals()[std::string(property)] = std::move(texture);
}

std::shared_ptr<Asset> Shader::GetGlobalTexture(std::string_view property) {
    const auto it = Globals().find(property);
    // An unset property and one set to null both answer nullptr.
    return it == Globals().end() ? nullptr : it->second;
}

}  // namespace platform
