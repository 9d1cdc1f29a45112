/*
 * Keeps a shared count of uses per texture name for the atlases that sprite widgets draw with.
 * Awake adds one use per widget and texture, ChangeAtlas moves uses when an atlas is swapped, and
 * OnDestroy gives back those of the atlases shown at that time. TexturesOf decides what counts, so
 * adding and giving back cover the same textures. Release works on whichever count table it is
 * handed.
 */
#include "framework/RecycleAtlas.h"

#include "framework/ChildRefList.h"
#include "framework/TextureMemory.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSprite.h"

namespace Flint {

using platform::ui::UiAtlas;
using platform::ui::UiImage;
using platform::ui::UiSprite;

RecycleAtlas::RecycleAtlas(const RecycleAtlas& other)
    : platform::Behaviour(other),
      _sprites(ChildRefList<UiSprite>::Copy(other._sprites, other.GetGameObject())) {}

std::vector<std::shared_ptr<UiImage>> RecycleAtlas::TexturesOf(const UiAtlas* atlas) {
    std::vector<std::shared_ptr<UiImage>> textures;
    if (!atlas || atlas->MaterialName().empty())
        return textures;
    if (atlas->Texture())
        textures.push_back(atlas->Texture());
    if (atlas->AlphaTexture())
        textures.push_back(atlas->AlphaTexture());
    return textures;
}

void RecycleAtlas::Release(std::unordered_map<std::string, std::int32_t>& counts,
                           const std::shared_ptr<UiImage>& texture) {
    // Entries stay in the table at 0, so a missing entry means that the name was never counted;
    // such a texture is left loaded.
    auto it = counts.find(texture->Name);
    if (it == counts.end())
        return;
    // A release without a use stays at 0: a count below 0 would unload a texture a later user still shows.
    if (it->second > 0)
        --it->second;
    if (it->second == 0)
        TextureMemory::Unload(texture);
}

void RecycleAtlas::ChangeAtlas(const UiAtlas* previousAtlas, const UiAtlas* currentAtlas) {
    if (previousAtlas && !previousAtlas->MaterialName().empty()) {
        // Only the main texture reports a texture nobody counted.
        const auto release = [](const std::shared_ptr<UiImage>& texture, bool logUntracked) {
            if (!texture)
                return;
            auto it = ReferenceCount.find(texture->Name);
            if (it == ReferenceCount.end()) {
                if (logUntracked)
                    platform::EngineLog::Error(texture->Name + "未进入统计");
            } else if (it->second > 0 && --it->second == 0) {
                TextureMemory::Unload(texture);
            }
        };
        release(previousAtlas->Texture(), true);
        release(previousAtlas->AlphaTexture(), false);
    }
    for (const auto& texture : TexturesOf(currentAtlas))
        ++ReferenceCount[texture->Name];
}

void RecycleAtlas::SetSprites(const std::vector<UiSprite*>& sprites) {
    _sprites = ChildRefList<UiSprite>::Of(sprites);
}

std::vector<UiSprite*> RecycleAtlas::Sprites() const {
    return ChildRefList<UiSprite>::Live(_sprites, GetGameObject());
}

void RecycleAtlas::Awake() {
    if (_sprites.empty())
        SetSprites(GetGameObject()->GetComponentsInChildren<UiSprite>(true));
    for (UiSprite* sprite : Sprites()) {
        // Three widgets on one atlas with a main and an alpha texture add 3 to each of the two
        // names.
        for (const auto& texture : TexturesOf(sprite->Atlas()))
            ++ReferenceCount[texture->Name];
    }
    _inited = true;
}

void RecycleAtlas::OnDestroy() {
    if (!_inited)
        return;
    _inited = false;
    // Holds one entry per widget and texture, duplicates included, because each use added in Awake
    // has to be given back separately.
    std::vector<std::shared_ptr<UiImage>> textures;
    for (UiSprite* sprite : Sprites()) {
        for (auto& texture : TexturesOf(sprite->Atlas()))
            textures.push_back(std::move(texture));
    }
    for (const auto& texture : textures)
        Release(ReferenceCount, texture);
}

}  // namespace Flint
