#include "framework/AtlasManager.h"

#include <stdexcept>
#include <utility>

#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "framework/ChildRefList.h"
#include "framework/RecycleAtlas.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSprite.h"

namespace Flint {

using Orvex::Config::ItemType;
using platform::ui::UiAtlas;
using platform::ui::UiSprite;

namespace {

template <class Table>
std::shared_ptr<const Table> Loaded(const char* name) {
    auto table = Table::Instance();
    if (!table)
        throw std::logic_error(std::string(name) + " is not loaded");
    return table;
}

}  // namespace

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
    return ref.Get(GetGameObject());
}

void AtlasManager::Awake() {
    cachedAtlas.clear();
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
    return it == cachedAtlas.end() ? nullptr : it->second.Get();
}

UiAtlas* AtlasManager::GetAtlas(std::string_view atlasName, std::string_view type) const {
    UiAtlas* atlas = Cached(std::string(type) + std::string(atlasName));
    return atlas ? atlas : Resolve(ItemAtlas);
}

UiAtlas* AtlasManager::GetAtlasByItemType(const Orvex::Config::OneItem& itemCfg) const {
    const std::string& ani = itemCfg.ani();
    switch (static_cast<ItemType>(itemCfg.type())) {
        case ItemType::BuildArtifactMaterial:
        case ItemType::RandomGodWord:
        case ItemType::StoryItem:
        case ItemType::FriendCoin:
        case ItemType::Coin_Rebirth:
        case ItemType::GemBox:
            return GetAtlas("ItemAtlas2");
        case ItemType::Gem:
            return GetAtlas(ani, GEM);
        case ItemType::BlessSuit:
            return GetAtlas(ani, BLESS);
        case ItemType::GodWordEntry:
            return GetAtlas(ani, GODWORDENTRY);
        case ItemType::ActivityItem:
        case ItemType::SupporterChip:
        case ItemType::ActivityBox:
            return GetAtlas("ItemAtlas3");
        case ItemType::SupporterPassiveItem:
            return GetAtlas(ani, SUPPORTER_PASSIVE_ITEM);
        default:
            return GetAtlas("ItemAtlas");
    }
}

UiAtlas* AtlasManager::GetAtlasByItemId(std::uint32_t id) const {
    if (const auto items = Orvex::Config::ItemTable::Instance(); items && items->ContainsItem(id)) {
        return GetAtlasByItemType(items->GetItemById(id));
    }
    if (const auto equips = Orvex::Config::EquipTable::Instance();
        equips && equips->Contents().Contains(id)) {
        return GetAtlas("EquipAtlas");
    }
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
    if (previous == atlas)
        return;
    target->SetAtlas(atlas);
    RecycleAtlas::ChangeAtlas(previous, atlas);
}

void AtlasManager::SetSpriteByItemId(std::uint32_t id, UiSprite* target) const {
    if (!target)
        return;
    SwapAtlas(target, GetAtlasByItemId(id));
    target->SetSpriteName(Loaded<Orvex::Config::ItemTable>("ItemTable")->GetItemById(id).ani());
}

void AtlasManager::SetSpirteByEquipId(std::uint32_t id, UiSprite* target) const {
    if (!target)
        return;
    SwapAtlas(target, GetAtlasByItemId(id));
    target->SetSpriteName(Loaded<Orvex::Config::EquipTable>("EquipTable")->Contents().At(id).ani());
}

void AtlasManager::SetSpriteBySkillSpriteName(const std::string& spriteName,
                                              UiSprite* target) const {
    if (!target)
        return;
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
    SwapAtlas(target, GetAtlas("bless_unknown", BLESS));
    target->SetSpriteName("bless_unknown");
}

void AtlasManager::SetSupporterArtifactShadow(std::uint32_t id, UiSprite* target) const {
    if (!target)
        return;
    const auto artifacts = Loaded<Orvex::Config::SupportArtifactTable>("SupportArtifactTable");
    const std::uint32_t slot = artifacts->GetSupporterArtifactConfig(id).slot();
    if (slot == 0 || slot > SupporterArtifactAtlasShadow.size()) {
        throw std::out_of_range("no shadow atlas for supporter-artifact slot " +
                                std::to_string(slot));
    }
    UiAtlas* atlas = Resolve(SupporterArtifactAtlasShadow[slot - 1]);
    if (atlas == target->Atlas())
        return;
    SwapAtlas(target, atlas);
    target->SetSpriteName(atlas ? atlas->Name() : std::string());
}

}  // namespace Flint
