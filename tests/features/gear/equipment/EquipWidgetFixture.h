// The equipment widgets on a UI root without a server: the item, gem, buff, equipment and smelt
// sample tables, an empty player store with its guide cache, the sixteen equipment red points
// (off), a red-point service and a panel the widgets are built on. Local stores live in a
// folder of their own.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../../../ui/menu/MenuFixture.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SmeltTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTools.h"
#include "state/local/LocalSettings.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserData.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/RedPointManager.h"

namespace Orvex::Equipment::Test {

using Data::RedPointCondition;
using Data::UserData;

// Prepares the state that equipment widgets read, and gives tests helpers to click, read and
// snapshot them. SetUp works from the base outwards: menus and tables first, then the singleton
// player store and its red-point subjects, then the scene objects under Root. The store outlives a
// single test, so it is cleared on both sides of each one. A fixture that extends this one must
// call this SetUp before its own additions and this TearDown after its own cleanup.
class EquipWidgetFixture : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        UI::PopupMenus::RegisterAll();
        UserData::Instance().Clear();
        tables.LoadSample<Config::ItemTable>();
        tables.LoadSample<Config::GemTable>();
        tables.LoadSample<Config::BuffsPropertyTable>();
        tables.LoadSample<Config::EquipTable>();
        tables.LoadSample<Config::EquipBasicTable>();
        tables.LoadSample<Config::EquipUpgradeTable>();
        tables.LoadSample<Config::EquipEvolveTable>();
        tables.LoadSample<Config::SmeltTable>();
        tables.LoadSample<Config::BattlePointTable>();
        UserData& user = UserData::Instance();
        user.InitGuideCache();
        // Each base covers eight consecutive conditions, 1101 to 1108 and 1111 to 1118; base 1111
        // with slot 2 gives 1113. The entries must exist before SetRedPoint looks one up.
        for (std::uint32_t base : {1101u, 1111u}) {
            for (std::uint32_t slot = 0; slot < 8; ++slot)
                user.RedPointSubjects()[static_cast<RedPointCondition>(base + slot)] =
                    Data::MakeReactive<bool>(false);
        }
        platform::GameObject::Create("RedPointManager")->AddComponent<UI::RedPointManager>();
        canvas = platform::ui::UiTools::AddPanel(Root, "Canvas")->GetGameObject();
    }
    void TearDown() override {
        // The settings go while their folder still exists, since the folder member is destroyed
        // only after TearDown has returned.
        Data::LocalSettings::Unload();
        UserData::Instance().Clear();
        MenuFixture::TearDown();
    }

    // Uses at(), so it changes a subject that SetUp has made and does not add a new one.
    static void SetRedPoint(RedPointCondition condition, bool on) {
        UserData::Instance().RedPointSubjects().at(condition)->SetValue(on);
    }
    static std::string Text(const platform::ui::UiLabel* label) {
        return label ? label->Text() : "<none>";
    }
    // False for a null object, and also when the object is active but a parent is not; a false
    // result does not tell these cases apart.
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // Builds the path from the object up to its topmost parent: a button "Ok" under "Box" under
    // "Canvas" is clicked as "Canvas/Box/Ok". The driver gets names only, so siblings that share a
    // name give the same path. The object must not be null.
    static void Click(platform::GameObject* go) {
        std::string path = go->Name();
        for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        platform::ui::UiDriver::Click(path);
    }
    // Writes what the camera shows to the snapshot folder.
    void Snapshot(const std::string& name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::Options options;
        options.Camera = Camera;
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                           platform::ui::UiSnapshot::Render(options));
    }

    Data::ModelTest::PersistentFolder folder{"features_equipment_widgets"};
    TestSupport::TableRows tables;
    // Null until the end of SetUp, then the parent that tests pass to the layout builders.
    platform::GameObject* canvas = nullptr;
};

}  // namespace Orvex::Equipment::Test
