/*
 * Unload releases a texture's pixels and adds one to a per-name tally, which UnloadCount reads and
 * ClearStats empties.
 */
#include "framework/TextureMemory.h"

#include "platform/ui/UiImage.h"

namespace Flint {

std::map<std::string, std::int32_t, std::less<>>& TextureMemory::Unloads() {
    static std::map<std::string, std::int32_t, std::less<>> unloads;
    return unloads;
}

void TextureMemory::Unload(const std::shared_ptr<platform::ui::UiImage>& texture) {
    if (!texture)
        return;
    texture->Pixels.reset();
    ++Unloads()[texture->Name];
}

std::int32_t TextureMemory::UnloadCount(std::string_view name) {
    // The transparent comparator std::less<> lets find take the string_view without building a
    // std::string.
    const auto it = Unloads().find(name);
    return it == Unloads().end() ? 0 : it->second;
}

void TextureMemory::ClearStats() {
    Unloads().clear();
}

}  // namespace Flint
