// AtlasManager: knows every sprite atlas of the item, equipment, gem, skill, blessing, god-word,
// supporter and artifact icons, and sets a sprite widget to the right atlas and sprite for one of
// them. A widget whose atlas really changes reports the swap to the texture use counts (RecycleAtlas).
//
// The atlases are assigned to the manager before its creation (a scene or template sets them); at
// creation it files them by key: an array's prefix and the atlas's object name, then "ItemAtlas",
// "ItemAtlas2", "ItemAtlas3", "EquipAtlas", "SupporterAtlas" and "Show" for the single ones. The
// look-ups read the item, equipment and supporter-artifact tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/FlintSingleton.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiAtlas;
class UiSprite;
}  // namespace platform::ui

namespace Flint {

class AtlasManager : public FlintSingleton<AtlasManager> {
public:
    using AtlasRef = platform::ui::ChildRef<platform::ui::UiAtlas>;

    // Where an item's icon lives: the atlas array key (type prefix and atlas name, as GetAtlas takes
    // them) and the sprite.
    struct ItemIcon {
        std::string Atlas;
        std::string Type;
        std::string Sprite;
    };
    // The config tables the item, equipment and supporter-artifact setters read. The tables install
    // these as they are linked (the framework sits below them). Uninstalled, an id is no item and
    // no equipment, and the throwing entries say "<table> is not loaded".
    struct TableLookups {
        std::function<std::optional<ItemIcon>(std::uint32_t id)> Item;  // none: no such item
        std::function<bool(std::uint32_t id)> IsEquip;
        std::function<std::string(std::uint32_t id)> ItemSprite;   // throws for an unknown id
        std::function<std::string(std::uint32_t id)> EquipSprite;  // throws for an unknown id
        std::function<std::uint32_t(std::uint32_t id)> SupporterArtifactSlot;  // throws likewise
    };
    static TableLookups& Tables() {
        static TableLookups tables;
        return tables;
    }
    using AtlasRefs = std::vector<AtlasRef>;

    // Key prefixes of the atlas arrays.
    static constexpr const char* GEM = "Gem_";
    static constexpr const char* SKILL = "Skill_";
    static constexpr const char* BLESS = "Bless_";
    static constexpr const char* S_ARTIFACT = "SupporterArtifact_";
    static constexpr const char* GODWORDENTRY = "GodWordEntry_";
    static constexpr const char* SUPPORTER_PASSIVE_ITEM = "SupporterPassiveItem_";

    // Scene settings: the atlas arrays ...
    AtlasRefs GemAtlas;
    AtlasRefs SkillAtlas;
    AtlasRefs BlessAtlas;
    AtlasRefs SupporterArtifactAtlas;
    AtlasRefs GodWordEntryAtlas;
    AtlasRefs SupporterArtifactAtlasShadow;  // one per supporter-artifact slot, slot 1 first
    AtlasRefs SupporterPassiveSkillItem;
    // ... and the single atlases (ItemAtlas is also the fallback).
    AtlasRef ItemAtlas;
    AtlasRef EquipAtlas;
    AtlasRef SupporterAtlas;
    AtlasRef ItemAtlas2;
    AtlasRef ItemAtlas3;
    AtlasRef ShowAtlas;

    AtlasManager() = default;
    AtlasManager(const AtlasManager& other);
    PLATFORM_CLONABLE(AtlasManager)

    // References for the settings above.
    static AtlasRef Ref(platform::ui::UiAtlas* atlas);
    static AtlasRefs Refs(std::initializer_list<platform::ui::UiAtlas*> atlases);

    // The atlas filed under type + atlasName; ItemAtlas when there is none.
    platform::ui::UiAtlas* GetAtlas(std::string_view atlasName, std::string_view type = {}) const;
    // The item's atlas; "EquipAtlas" for an equipment id; nullptr for neither.
    platform::ui::UiAtlas* GetAtlasByItemId(std::uint32_t id) const;
    // The atlas filed under "Skill_" / "SupporterArtifact_" + name; nullptr (no fallback) when none.
    platform::ui::UiAtlas* GetAtlasBySkillSpriteName(std::string_view name) const;
    platform::ui::UiAtlas* GetAtlasBySupporterArtifactName(std::string_view name) const;

    // The setters choose the atlas, swap it in when it differs (moving one texture use), then set the
    // sprite name. An id of neither table leaves the widget without an atlas and throws the table's
    // look-up error.
    void SetSpriteByItemId(std::uint32_t id, platform::ui::UiSprite* target) const;
    void SetSpirteByEquipId(std::uint32_t id, platform::ui::UiSprite* target) const;
    void SetSpriteBySkillSpriteName(const std::string& spriteName,
                                    platform::ui::UiSprite* target) const;
    void SetSpriteBySupporterArtifactName(const std::string& name,
                                          platform::ui::UiSprite* target) const;
    void SetSpriteBySupporterName(const std::string& name, platform::ui::UiSprite* target) const;
    void SetSpriteByShowName(const std::string& name, platform::ui::UiSprite* target) const;
    void SetUnknownBlessSprite(platform::ui::UiSprite* target) const;
    // The shadow atlas of the artifact's slot, the sprite named after that atlas; nothing at all when
    // the widget has that atlas already.
    void SetSupporterArtifactShadow(std::uint32_t id, platform::ui::UiSprite* target) const;

    // Builds the map of atlases.
    void Awake() override;

private:
    platform::ui::UiAtlas* Cached(const std::string& key) const;
    platform::ui::UiAtlas* Resolve(const AtlasRef& ref) const;
    // Gives the widget the atlas when it differs, moving one use of its textures.
    static void SwapAtlas(platform::ui::UiSprite* target, platform::ui::UiAtlas* atlas);

    std::unordered_map<std::string, platform::WeakRef<platform::ui::UiAtlas>>
        cachedAtlas;  // by key
};

}  // namespace Flint
