// The sample world's icon atlases: the atlas manager the login instantiates from its template finds
// a sprite for every icon the sample tables name, as the HUD, the item cells and the supporter and
// artifact screens look them up.
#include <gtest/gtest.h>

#include <string>

#include "app/SampleAtlases.h"
#include "battle/hud/HudLook.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/SkillTable.h"
#include "framework/AtlasManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSprite.h"
#include "support/TableRows.h"

namespace Orvex::App::test {
namespace {

using platform::ui::UiSprite;

// Loads the sample tables, instantiates the atlas manager from its template and then runs row
// after row through the lookups on one shared widget. A row passes when the widget carries the
// expected sprite name and its atlas really holds that sprite.
class SampleAtlasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty engine, so that an atlas manager or resource of an earlier test is
        // not found instead.
        platform::Engine::Instance().Reset();
        items = rows.LoadSample<Config::ItemTable>();
        equips = rows.LoadSample<Config::EquipTable>();
        skills = rows.LoadSample<Config::SkillTable>();
        supporters = rows.LoadSample<Config::SupportTable>();
        artifacts = rows.LoadSample<Config::SupportArtifactTable>();
        // The tests do not loop over these rows, so the result is not kept.
        rows.LoadSample<Config::ShowTable>();
        SampleAtlases::Register();
        // As the login does: the loaded template's copy is the scene's manager.
        const auto prefab = platform::Resources::Load<platform::Prefab>(SampleAtlases::Path);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may use the
        // manager and the widget without checking for null.
        ASSERT_NE(prefab, nullptr);
        ASSERT_NE(prefab->Instantiate(platform::GameObject::Create("AppManager")), nullptr);
        // Read after the instantiation, since the copy in the scene is what Instance returns.
        manager = Flint::AtlasManager::Instance();
        ASSERT_NE(manager, nullptr);
        sprite = platform::GameObject::Create("Icon")->AddComponent<UiSprite>();
    }
    // Clears the scene along with the manager and the widget; both pointers are invalid from here
    // on.
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // The widget shows `name` from an atlas that holds it.
    void ExpectShown(const std::string& name, const std::string& what) const {
        // A fatal assertion leaves this function alone, so the caller's loop goes on with the next
        // row. `what` names the row in the failure message.
        ASSERT_NE(sprite->Atlas(), nullptr) << what;
        EXPECT_EQ(sprite->SpriteName(), name) << what;
        // A widget can carry a name that its atlas does not know, so the atlas is asked as well.
        EXPECT_NE(sprite->Atlas()->GetSprite(name), nullptr) << what << " " << name;
    }

    TestSupport::TableRows rows;
    std::shared_ptr<const Config::ItemTable> items;
    std::shared_ptr<const Config::EquipTable> equips;
    std::shared_ptr<const Config::SkillTable> skills;
    std::shared_ptr<const Config::SupportTable> supporters;
    std::shared_ptr<const Config::SupportArtifactTable> artifacts;
    // The scene owns this component and the widget below; the fixture merely points at them.
    Flint::AtlasManager* manager = nullptr;
    UiSprite* sprite = nullptr;
};

// Goes through all skill rows and asks for each icon the way the HUD does.
TEST_F(SampleAtlasesTest, TheHudFindsEverySkillsIconInTheSkillAtlases) {
    // Counts the rows really checked. Without the final comparison a table with no icons at all
    // would pass unnoticed.
    int icons = 0;
    for (const auto& e : skills->Contents()) {
        const std::string& icon = Config::SkillTable::GetIconName(e.value());
        // A skill may have no icon, and there is nothing to look up for it.
        if (icon.empty())
            continue;
        ++icons;
        // The widget is reused, so the atlas of the previous skill is taken off; otherwise it
        // could stand in for one the lookup failed to set.
        sprite->SetAtlas(nullptr);
        EXPECT_TRUE(Data::HudLook::SetSkillIcon(sprite, icon)) << "skill " << e.key();
        ExpectShown(icon, "skill " + std::to_string(e.key()));
    }
    EXPECT_GT(icons, 0);
}

// Four loops with the same pattern: ask the manager, then compare with the row's own sprite name.
// Items and equipment are looked up by id, supporters and artifacts by the name itself.
TEST_F(SampleAtlasesTest, ItemsEquipmentSupportersAndArtifactsShowTheirOwnSprites) {
    for (const auto& e : items->Contents()) {
        manager->SetSpriteByItemId(e.key(), sprite);
        // The expected name comes from the row, so a widget still showing a differently named
        // sprite of the row before fails.
        ExpectShown(e.value().ani(), "item " + std::to_string(e.key()));
    }
    for (const auto& e : equips->Contents()) {
        manager->SetSpirteByEquipId(e.key(), sprite);
        ExpectShown(e.value().ani(), "equipment " + std::to_string(e.key()));
    }
    for (const auto& e : supporters->Contents()) {
        manager->SetSpriteBySupporterName(e.value().ani(), sprite);
        ExpectShown(e.value().ani(), "supporter " + std::to_string(e.key()));
    }
    for (const auto& e : artifacts->Contents()) {
        manager->SetSpriteBySupporterArtifactName(e.value().ani(), sprite);
        ExpectShown(e.value().ani(), "artifact " + std::to_string(e.key()));
    }
}

}  // namespace
}  // namespace Orvex::App::test
