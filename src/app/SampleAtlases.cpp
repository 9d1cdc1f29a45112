#include "app/SampleAtlases.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/SkillTable.h"
#include "framework/AtlasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/io/SafeName.h"
#include "platform/ui/UiAtlas.h"

namespace Orvex::App {

namespace {

using platform::ui::UiAtlas;
using Names = std::set<std::string>;

constexpr int kCell = 8;  // pixels of one icon's cell; the sprite is stretched to its widget
constexpr int kColumns = 16;

// A colour of its own for each name, so neighbouring icons are told apart in a snapshot.
std::uint32_t ColourOf(const std::string& name) {
    const std::size_t h = std::hash<std::string>{}(name);
    const auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(64 + ((h >> shift) & 0xff) % 160);
    };
    return channel(0) | channel(8) << 8 | channel(16) << 16;
}

// An atlas object under the template's root holding one cell per name, the texture named after the
// atlas (texture use counts key on it).
UiAtlas* MakeAtlas(platform::GameObject& root, const std::string& name, const Names& sprites,
                   const std::string& textureName) {
    auto* atlas = platform::GameObject::Create(name, &root)->AddComponent<UiAtlas>();
    const int count = std::max<int>(1, static_cast<int>(sprites.size()));
    const int columns = std::min(count, kColumns);
    const int rows = (count + columns - 1) / columns;
    platform::RgbaImage pixels;
    pixels.Width = static_cast<std::uint32_t>(columns * kCell);
    pixels.Height = static_cast<std::uint32_t>(rows * kCell);
    pixels.Pixels.assign(std::size_t{pixels.Width} * pixels.Height * 4, 0);
    int at = 0;
    for (const std::string& sprite : sprites) {
        const int x0 = at % columns * kCell;
        const int y0 = at / columns * kCell;
        const std::uint32_t colour = ColourOf(sprite);
        for (int y = y0; y < y0 + kCell; ++y) {
            for (int x = x0; x < x0 + kCell; ++x) {
                std::uint8_t* p = &pixels.Pixels[(std::size_t(y) * pixels.Width + x) * 4];
                p[0] = colour & 0xff;
                p[1] = colour >> 8 & 0xff;
                p[2] = colour >> 16 & 0xff;
                p[3] = 0xff;
            }
        }
        platform::ui::UiSpriteData data;
        data.Name = sprite;
        data.X = x0;
        data.Y = y0;
        data.Width = kCell;
        data.Height = kCell;
        atlas->AddSprite(std::move(data));
        ++at;
    }
    atlas->SetMaterialName(textureName);
    atlas->SetTexture(platform::ui::UiImage::FromPixels(textureName, std::move(pixels)));
    return atlas;
}

void Add(Names& names, const std::string& name) {
    if (!name.empty() && platform::SafeName::IsPlainName(name))
        names.insert(name);
}

template <class Table, class Each>
void ForRows(Each each) {
    if (const auto table = Table::Instance())
        for (const auto& entry : table->Contents())
            each(entry.value());
}

void Build(platform::GameObject& root) {
    using Flint::AtlasManager;
    auto* manager = root.AddComponent<AtlasManager>();

    // Items: the shared atlases by name, the per-kind arrays one atlas per sprite.
    std::map<std::string, Names> singles;                        // atlas name -> sprites
    std::map<std::string, std::map<std::string, Names>> arrays;  // prefix -> atlas -> sprites
    const auto& lookups = AtlasManager::Tables();
    ForRows<Config::ItemTable>([&](const auto& row) {
        if (!lookups.Item)
            return;
        const auto id = Config::ItemTable::Instance()->GetId(row);
        const auto icon = lookups.Item(id);
        if (!icon)
            return;
        if (icon->Type.empty())
            Add(singles[icon->Atlas], icon->Sprite);
        else if (platform::SafeName::IsPlainName(icon->Atlas))
            Add(arrays[icon->Type][icon->Atlas], icon->Sprite);
    });
    ForRows<Config::EquipTable>([&](const auto& row) { Add(singles["EquipAtlas"], row.ani()); });

    Names skills;
    ForRows<Config::SkillTable>(
        [&](const auto& row) { Add(skills, Config::SkillTable::GetIconName(row)); });
    Names supporters;
    ForRows<Config::SupportTable>([&](const auto& row) { Add(supporters, row.ani()); });
    Names artifacts;
    ForRows<Config::SupportArtifactTable>([&](const auto& row) { Add(artifacts, row.ani()); });
    Names shows;
    ForRows<Config::ShowTable>([&](const auto& row) { Add(shows, row.ani()); });

    const auto single = [&](const char* name, Names sprites) {
        return AtlasManager::Ref(MakeAtlas(root, name, sprites, name));
    };
    manager->ItemAtlas = single("ItemAtlas", singles["ItemAtlas"]);
    manager->ItemAtlas2 = single("ItemAtlas2", singles["ItemAtlas2"]);
    manager->ItemAtlas3 = single("ItemAtlas3", singles["ItemAtlas3"]);
    manager->EquipAtlas = single("EquipAtlas", singles["EquipAtlas"]);
    manager->SupporterAtlas = single("SupporterAtlas", supporters);
    manager->ShowAtlas = single("Show", shows);

    // One atlas per sprite, named after it, as the arrays are filed ("Skill_" + name); each array
    // under a folder of its own, so equal names of two arrays stay apart.
    const auto perSprite = [&](const char* prefix, const Names& sprites) {
        auto* folder = platform::GameObject::Create(prefix, &root);
        AtlasManager::AtlasRefs refs;
        for (const std::string& sprite : sprites)
            refs.push_back(
                AtlasManager::Ref(MakeAtlas(*folder, sprite, {sprite}, prefix + sprite)));
        return refs;
    };
    manager->SkillAtlas = perSprite(AtlasManager::SKILL, skills);
    manager->SupporterArtifactAtlas = perSprite(AtlasManager::S_ARTIFACT, artifacts);
    const auto array = [&](const char* prefix) {
        auto* folder = platform::GameObject::Create(prefix, &root);
        AtlasManager::AtlasRefs refs;
        for (const auto& [atlas, sprites] : arrays[prefix])
            refs.push_back(AtlasManager::Ref(MakeAtlas(*folder, atlas, sprites, prefix + atlas)));
        return refs;
    };
    manager->GemAtlas = array(AtlasManager::GEM);
    manager->BlessAtlas = array(AtlasManager::BLESS);
    manager->GodWordEntryAtlas = array(AtlasManager::GODWORDENTRY);
    manager->SupporterPassiveSkillItem = array(AtlasManager::SUPPORTER_PASSIVE_ITEM);
}

}  // namespace

void SampleAtlases::Register() {
    if (!platform::Resources::IsRegistered(Path))
        platform::Resources::RegisterPrefab(Path, Build);
}

}  // namespace Orvex::App
