// TextureMemory: frees a UI texture's pixels once no screen uses it, for the texture use counts of
// RecycleAtlas and Recycle2DSprite. The widget toolkit holds textures as shared pictures and has no
// unload of its own yet; this drops the picture's pixels (its name and size stay) and counts the unloads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {
struct UiImage;
}

namespace Flint {

class TextureMemory {
public:
    // Drops the texture's pixels; nothing for an absent texture.
    static void Unload(const std::shared_ptr<platform::ui::UiImage>& texture);

    // How often textures of that name were unloaded since start-up or ClearStats.
    static std::int32_t UnloadCount(std::string_view name);
    static void ClearStats();

private:
    static std::map<std::string, std::int32_t, std::less<>>& Unloads();
};

}  // namespace Flint
