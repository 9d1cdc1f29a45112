// The sample guides lead somewhere: every widget a guide row points its finger or mask at is found on
// the menu it names, searched as the overlay searches an open menu; every scene a row places exists;
// every route a row walks exists, down to the town, with the button that leads on to its next step.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Configs/GuideEntryConfig.pb.h"
#include "Configs/MenuRoute.pb.h"
#include "battle/hud/BattleMenuLogic.h"
#include "features/modes/vitality/VitalityMenuLogic.h"
#include "data/core/ItemTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/GuideTexts.h"
#include "data/progression/MenuRouteTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/StoryTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/shop/DrawPoolSettings.h"
#include "features/modes/duel/DuelFeature.h"
#include "features/progression/guide/GuideDialogMenu2.h"
#include "features/progression/guide/GuideFeature.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/hero/HeroFeature.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/HubFeature.h"
#include "features/shop/blackmarket/BlackMarketFeature.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/idle/tower/TowerLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/io/Files.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiWidget.h"
#include "support/CheckoutPaths.h"
#include "support/TableRows.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Guide::test {
namespace {

using platform::GameObject;

// Checks the sample guide and route tables against the menus that the code really builds, without
// opening any of them. SetUp loads the tables, registers the menus and makes an inactive holder;
// Menu then builds a named menu under it on first use and remembers the result, and Widget and
// RouteButton search those trees with the overlay's own finders. Registration has to come before
// the first lookup, because a name that is not registered is remembered as null. The tests use
// expectations that do not stop the run, so several broken rows can show up in one go.
class SampleGuideTargetsTest : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Config::InstallProgressionSources();
        UI::PopupMenus::RegisterAll();
        tables.LoadSample<Config::ItemTable>();
        tables.LoadSample<Config::BuildingTable>();
        tables.LoadSample<Config::SystemUnlockConfigTable>();
        // The three tables the tests walk are kept as members, while the others are loaded just to
        // be in place.
        guides = tables.LoadSample<Config::GuideEntryConfigTable>();
        routes = tables.LoadSample<Config::MenuRouteTable>();
        stories = tables.LoadSample<Config::StoryTable>();
        // The areas whose menus the sample guides and routes name, as the executable installs them.
        Hub::HubFeature::Install();
        Data::BattleMenuLogic::RegisterTemplate();
        Vitality::VitalityMenuLogic::Register();
        Duel::DuelFeature::Install();
        BlackMarket::BlackMarketFeature::Install();
        // The draw settings are read from the checkout's asset file and installed ahead of the
        // draw menus' registration, so the test needs the source tree at run time.
        Draw::DrawPoolSettings::Install(Draw::DrawPoolSettings::Parse(platform::Files::ReadAllText(
            ::TestSupport::SourceDir() + "/assets/Resources/ScriptableObjects/DrawPools.json")));
        Draw::DrawLayouts::RegisterMenus();
        Hero::HeroFeature::Install();
        Tower::TowerLayouts::RegisterMenus();
        GuideFeature::Install();
        // Menus are built under a hidden holder: their own start-up never runs.
        holder = GameObject::Create("Holder");
        holder->SetActive(false);
    }
    // The guide goes first and the hub second, the reverse of their installation, and both before
    // the base fixture is taken down.
    void TearDown() override {
        GuideFeature::Uninstall();
        Hub::HubFeature::Uninstall();
        MenuFixture::TearDown();
    }

    // The menu's objects as its resource builds them; null for a name no area registers.
    GameObject* Menu(const std::string& name) {
        // The search is for the key and not for a non-null value, so a menu that failed once is
        // not built again and its failure is reported once.
        if (auto built = menus.find(name); built != menus.end())
            return built->second;
        const std::string path = std::string(UI::MenuResourcePrefix) + name;
        GameObject* root = nullptr;
        // An unregistered name gives null without a failure here, and the callers report it
        // together with the row that named it. A registered menu that does not build is a failure
        // of its own, with the loader's reason in the message.
        if (platform::Resources::IsRegistered(path)) {
            auto prefab = platform::Resources::Load<platform::Prefab>(path);
            root = prefab ? prefab->Instantiate(holder) : nullptr;
            EXPECT_NE(root, nullptr)
                << name << " does not build: " << platform::Resources::FailureText(path);
        }
        menus[name] = root;
        return root;
    }

    // The overlay's search of an open menu: the menu's own, then the bottom bar shown over it.
    platform::ui::UiWidget* Widget(const std::string& menu, const std::string& name) {
        // A missing menu ends the search even if the bar has a widget of that name. When both have
        // it, the menu's own widget wins.
        GameObject* root = Menu(menu);
        if (root == nullptr)
            return nullptr;
        if (auto* found = GuideDialogMenu2::WidgetIn(*root, name))
            return found;
        GameObject* bar = Menu(Hub::BottomBarLogic::MenuName);
        return bar != nullptr ? GuideDialogMenu2::WidgetIn(*bar, name) : nullptr;
    }

    // The route step's test of the button that leads on: a collider, or a widget that is a button.
    bool RouteButton(const std::string& menu, const std::string& name) {
        // Here a missing owner is skipped, unlike in Widget, so a button on the bar counts even if
        // the menu itself is absent. The missing menu is reported when the route loop reaches its
        // row.
        for (const std::string& owner : {menu, std::string(Hub::BottomBarLogic::MenuName)}) {
            GameObject* root = Menu(owner);
            if (root == nullptr)
                continue;
            // A collider with this name is enough by itself, whatever else its object carries.
            if (GuideDialogMenu2::ColliderIn(*root, name) != nullptr)
                return true;
            if (auto* widget = GuideDialogMenu2::WidgetIn(*root, name)) {
                GameObject* go = widget->GetGameObject();
                // A widget found by name must be a button and also have a collider. A plain
                // picture of that name does not count, and the search goes on to the bar.
                if (go->GetComponent<platform::ui::UiButton>() != nullptr &&
                    go->GetComponent<platform::ui::UiCollider>() != nullptr)
                    return true;
            }
        }
        return false;
    }

    // A row may leave out both names, which means it has no target and passes. One name without
    // the other fails: a menu with no widget gives the finger nothing to point at.
    void ExpectTarget(const std::string& what, const std::string& menu, const std::string& widget) {
        if (Config::IsNullText(menu) || Config::IsNullText(widget)) {
            EXPECT_TRUE(Config::IsNullText(menu) && Config::IsNullText(widget))
                << what << " names half a target: \"" << menu << "\" \"" << widget << "\"";
            return;
        }
        // The check ends here, so a missing menu is not reported a second time as a missing
        // widget.
        if (Menu(menu) == nullptr) {
            ADD_FAILURE() << what << ": no menu " << menu;
            return;
        }
        EXPECT_NE(Widget(menu, widget), nullptr) << what << ": " << menu << " has no " << widget;
    }

    Orvex::TestSupport::TableRows tables;
    std::shared_ptr<const Config::GuideEntryConfigTable> guides;
    std::shared_ptr<const Config::MenuRouteTable> routes;
    std::shared_ptr<const Config::StoryTable> stories;
    GameObject* holder = nullptr;
    // A null value means the name was tried and gave no menu, while an absent key means it has not
    // been tried yet.
    std::map<std::string, GameObject*> menus;
};

TEST_F(SampleGuideTargetsTest, EveryFingerAndMaskPointsAtAWidgetOfItsMenu) {
    for (const auto& entry : guides->Contents()) {
        const Config::OneGuideEntry& row = entry.value();
        const std::string id = "guide " + std::to_string(row.id());
        // From this id on, the finger's two names form the path of a scene and not a menu and its
        // widget, so such rows are left to the scene test.
        if (row.id() >= GuideManager2::FirstSceneGuideId)
            continue;
        if (row.has_finger())
            ExpectTarget(id + " finger", row.finger().menuname(), row.finger().btnname());
        if (row.has_mask())
            ExpectTarget(id + " mask", row.mask().menuname(), row.mask().widgetname());
        // Zero or less means the row has no story. The test comes before the cast because a
        // negative number would turn into a very large id.
        if (row.storyid() > 0) {
            EXPECT_NE(stories->GetStory(static_cast<std::uint32_t>(row.storyid())), nullptr)
                << id << " story " << row.storyid();
        }
    }
}

TEST_F(SampleGuideTargetsTest, EverySceneAGuidePlacesExists) {
    const std::filesystem::path timelines =
        std::filesystem::path(::TestSupport::SourceDir()) / "assets" / "Resources" / "Timelines";
    for (const auto& entry : guides->Contents()) {
        const Config::OneGuideEntry& row = entry.value();
        // The opposite of the finger test's condition, so each row is handled by exactly one of
        // the two.
        if (row.id() < GuideManager2::FirstSceneGuideId)
            continue;
        // The two names are joined with a slash: menu name "a" and button name "b" place the scene
        // "a/b".
        const std::string scene = row.finger().menuname() + "/" + row.finger().btnname();
        // A scene may be a JSON file below the timelines folder or a registered resource. The
        // resource is looked up by the bare path, without folder or file ending.
        EXPECT_TRUE(std::filesystem::exists(timelines / (scene + ".json")) ||
                    platform::Resources::IsRegistered(scene))
            << "guide " << row.id() << " places " << scene;
    }
}

// A route is walked from the player's screen back towards the town: each step's menu exists and
// holds the button that opens the step after it.
TEST_F(SampleGuideTargetsTest, EveryRouteAGuideWalksLeadsFromTheTownToItsMenu) {
    // A set, so a route shared by several guides is checked once, and in ascending order of id.
    std::set<std::uint32_t> walked;
    for (const auto& entry : guides->Contents()) {
        const std::int32_t target = entry.value().targetrouteid();
        if (target <= 0)
            continue;
        const std::string id = "guide " + std::to_string(entry.value().id());
        const Config::OneMenu* route =
            routes->GetMenuConfigById(static_cast<std::uint32_t>(target));
        EXPECT_NE(route, nullptr) << id << ": no route " << target;
        // Only ids found in the table go in, which is what lets the loop below use the looked-up
        // route without a null check.
        if (route != nullptr)
            walked.insert(static_cast<std::uint32_t>(target));
    }
    // Adding every key of the table brings in routes that no guide names. It also covers whole
    // chains: a route's predecessor is a key as well and gets its own turn, so looking one step
    // back from each route is enough.
    for (const auto& entry : routes->Contents())
        walked.insert(entry.key());
    for (std::uint32_t id : walked) {
        const Config::OneMenu& route = *routes->GetMenuConfigById(id);
        const std::string what = "route " + std::to_string(id);
        EXPECT_NE(Menu(route.menu()), nullptr) << what << ": no menu " << route.menu();
        // A predecessor of 0 marks the start of a chain, which needs no button leading to it.
        if (route.preid() == 0)
            continue;
        const Config::OneMenu* before = routes->GetMenuConfigById(route.preid());
        if (before == nullptr) {
            ADD_FAILURE() << what << ": no route " << route.preid() << " before it";
            continue;
        }
        // The button's name is in the later route's row, but the button itself must be on the menu
        // of the route before it.
        EXPECT_TRUE(RouteButton(before->menu(), route.prebtn()))
            << what << ": " << before->menu() << " has no button " << route.prebtn();
    }
}

}  // namespace
}  // namespace Orvex::Guide::test
