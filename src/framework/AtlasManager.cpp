/*
 * Chooses the atlas for an icon and puts it, with the sprite name, on a widget. Awake resolves the
 * assigned references into a map keyed by prefix and name; most look-ups read that map, while the
 * supporter, show and shadow setters resolve their references directly. The setters return at once
 * for a null widget and change atlases through SwapAtlas, which keeps the texture use counts in
 * step.
 */
#include "framework/AtlasManager.h"

#include <stdexcept>
#include <utility>

#include "framework/ChildRefList.h"
#include "framework/RecycleAtlas.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSprite.h"

namespace Flint {

using platform::ui::UiAtlas;
using platform::ui::UiSprite;

namespace {

// The installed entry, else the unloaded table's error.
template <class Fn>
const Fn& Need(const Fn& entry, const char* table) {
    // Guards the table hooks that have no fallback. Calling an empty std::function would throw
    // bad_function_call, which would not name the table.
    if (!entry)
        throw std::logic_error(std::string(table) + " is not loaded");
    return entry;
}

}  // namespace

// The references are copied with the other manager's object as their owner. The atlas map is not
// copied: it starts empty and is filled by the copy's own Awake.
AtlasManager::AtlasManager(const AtlasManager& other) : FlintSingleton<AtlasManager>(other) {
    const platform::GameObject* owner = other.GetGameObject();
    using List = ChildRefList<UiAtlas>;
    GemAtlas = List::Copy(other.GemAtlas, owner);
    SkillAtlas = List::Copy(other.SkillAtlas, owner);
    BlessAtlas = List::Copy(other.BlessAtlas, owner);
    SupporterArtifactAtlas = List::Copy(other.SupporterArtifactAtlas, owner);
    GodWordEntryAtlas = List::Copy(other.GodWordEntryAtlas, owner);
    SupporterArtifactAtlasShadow = List::Copy(other.SupporterArtifactAtlasShadow, owner);
    SupporterPassiveSkillItem = List::Copy(other.SupporterPassiveSkillItem, owner);
    ItemAtlas.CopyFrom(other.ItemAtlas, owner);
    EquipAtlas.CopyFrom(other.EquipAtlas, owner);
    SupporterAtlas.CopyFrom(other.SupporterAtlas, owner);
    ItemAtlas2.CopyFrom(other.ItemAtlas2, owner);
    ItemAtlas3.CopyFrom(other.ItemAtlas3, owner);
    ShowAtlas.CopyFrom(other.ShowAtlas, owner);
}

AtlasManager::AtlasRef AtlasManager::Ref(UiAtlas* atlas) {
    AtlasRef ref;
    ref.Set(atlas);
    return ref;
}

AtlasManager::AtlasRefs AtlasManager::Refs(std::initializer_list<UiAtlas*> atlases) {
    return ChildRefList<UiAtlas>::Of(std::vector<UiAtlas*>(atlases));
}

UiAtlas* AtlasManager::Resolve(const AtlasRef& ref) const {
    // References are resolved against this manager's own object.
    return ref.Get(GetGameObject());
}

void AtlasManager::Awake() {
    cachedAtlas.clear();
    // An atlas named "fire" in SkillAtlas is filed as "Skill_fire", so equal names in different
    // arrays do not collide. Within one array, a later atlas of the same name replaces the earlier
    // one. The shadow atlases are left out because they are picked by slot number.
    const std::pair<const AtlasRefs*, const char*> arrays[] = {
        {&GemAtlas, GEM},
        {&SkillAtlas, SKILL},
        {&BlessAtlas, BLESS},
        {&SupporterArtifactAtlas, S_ARTIFACT},
        {&GodWordEntryAtlas, GODWORDENTRY},
        {&SupporterPassiveSkillItem, SUPPORTER_PASSIVE_ITEM},
    };
    for (const auto& [atlases, prefix] : arrays) {
        for (const AtlasRef& ref : *atlases) {
            if (UiAtlas* atlas = Resolve(ref))
                cachedAtlas[prefix + atlas->Name()] = atlas;
        }
    }
    const std::pair<const AtlasRef*, const char*> singles[] = {
        {&ItemAtlas, "ItemAtlas"},           {&ItemAtlas2, "ItemAtlas2"},
        {&ItemAtlas3, "ItemAtlas3"},         {&EquipAtlas, "EquipAtlas"},
        {&SupporterAtlas, "SupporterAtlas"}, {&ShowAtlas, "Show"},
    };
    for (const auto& [ref, key] : singles) {
        if (UiAtlas* atlas = Resolve(*ref))
            cachedAtlas[key] = atlas;
    }
}

UiAtlas* AtlasManager::Cached(const std::string& key) const {
    const auto it = cachedAtlas.find(key);
    // The map holds weak references, so a destroyed atlas gives nullptr just like an unknown key.
    return it == cachedAtlas.end() ? nullptr : it->second.Get();
}

UiAtlas* AtlasManager::GetAtlas(std::string_view atlasName, std::string_view type) const {
    UiAtlas* atlas = Cached(std::string(type) + std::string(atlasName));
    return atlas ? atlas : Resolve(ItemAtlas);
}

UiAtlas* AtlasManager::GetAtlasByItemId(std::uint32_t id) const {
    const TableLookups& tables = Tables();
    // The item table is asked first, so an id known to both tables gets the item's atlas. Since
    // this goes through GetAtlas, an item whose own atlas is not filed gets ItemAtlas.
    if (const auto icon = tables.Item ? tables.Item(id) : std::nullopt)
        return GetAtlas(icon->Atlas, icon->Type);
    if (tables.IsEquip && tables.IsEquip(id))
        return GetAtlas("EquipAtlas");
    return nullptr;
}

UiAtlas* AtlasManager::GetAtlasBySkillSpriteName(std::string_view name) const {
    return Cached(SKILL + std::string(name));
}

UiAtlas* AtlasManager::GetAtlasBySupporterArtifactName(std::string_view name) const {
    return Cached(S_ARTIFACT + std::string(name));
}

void AtlasManager::SwapAtlas(UiSprite* target, UiAtlas* atlas) {
    UiAtlas* previous = target->Atlas();
    // Setting the same atlas again must not move a use count, so nothing happens then. The old
    // atlas is read before SetAtlas because the count has to be taken from it.
    if (previous == atlas)
        return;
    target->SetAtlas(atlas);
    RecycleAtlas::ChangeAtlas(previous, atlas);
}

void AtlasManager::SetSpriteByItemId(std::uint32_t id, UiSprite* target) const {
    if (!target)
        return;
    SwapAtlas(target, GetAtlasByItemId(id));
    // The name is looked up after the swap, so if this throws, the widget already has its new
    // atlas but still its old sprite name.
    target->SetSpriteName(Need(Tables().ItemSprite, "ItemTable")(id));
}

void AtlasManager::SetSpirteByEquipId(std::uint32_t id, UiSprite* target) const {
    if (!target)
        return;
    // Uses the shared id look-up, which reaches the equipment atlas when the item table does not
    // know the id.
    SwapAtlas(target, GetAtlasByItemId(id));
    target->SetSpriteName(Need(Tables().EquipSprite, "EquipTable")(id));
}

void AtlasManager::SetSpriteBySkillSpriteName(const std::string& spriteName,
                                              UiSprite* target) const {
    if (!target)
        return;
    // There is no fallback here: a name without a filed atlas leaves the widget with a null atlas,
    // though the sprite name is still set.
    SwapAtlas(target, GetAtlasBySkillSpriteName(spriteName));
    target->SetSpriteName(spriteName);
}

void AtlasManager::SetSpriteBySupporterArtifactName(const std::string& name,
                                                    UiSprite* target) const {
    if (!target)
        return;
    SwapAtlas(target, GetAtlasBySupporterArtifactName(name));
    target->SetSpriteName(name);
}

void AtlasManager::SetSpriteBySupporterName(const std::string& name, UiSprite* target) const {
    if (!target)
        return;
    SwapAtlas(target, Resolve(SupporterAtlas));
    target->SetSpriteName(name);
}

void AtlasManager::SetSpriteByShowName(const std::string& name, UiSprite* target) const {
    if (!target)
        return;
    SwapAtlas(target, Resolve(ShowAtlas));
    target->SetSpriteName(name);
}

void AtlasManager::SetUnknownBlessSprite(UiSprite* target) const {
    if (!target)
        return;
    // The key is "Bless_bless_unknown", prefix plus name. If no such atlas is filed, the widget
    // gets ItemAtlas.
    SwapAtlas(target, GetAtlas("bless_unknown", BLESS));
    target->SetSpriteName("bless_unknown");
}

void AtlasManager::SetSupporterArtifactShadow(std::uint32_t id, UiSprite* target) const {
    if (!target)
        return;
    // The slot is fetched and checked before the widget is touched, so a throw leaves it
    // unchanged.
    const std::uint32_t slot = Need(Tables().SupporterArtifactSlot, "SupportArtifactTable")(id);
    // Slots count from 1 and the list from 0: with four shadow atlases, slot 3 takes index 2,
    // while slots 0 and 5 throw.
    if (slot == 0 || slot > SupporterArtifactAtlasShadow.size()) {
        throw std::out_of_range("no shadow atlas for supporter-artifact slot " +
                                std::to_string(slot));
    }
    UiAtlas* atlas = Resolve(SupporterArtifactAtlasShadow[slot - 1]);
    if (atlas == target->Atlas())
        return;
    SwapAtlas(target, atlas);
    // An unresolved reference gives a null atlas, and the sprite name is then emptied so that the
    // old one does not linger.
    target->SetSpriteName(atlas ? atlas->Name() : std::string());
}

}  // namespace Flint
