// The guide manager over the menu framework's world: the local server's guide, route and story
// rows (those the tests lead through pointed at this world's buttons, with a guide and a story
// whose resource names leave their folder), a main menu with its
// buttons "BtnBattle" and "BtnOther", a battle menu with "BtnFight", a menu "OtherMenu" with
// "BtnOk" and a back button, the overlay and story templates, and a player with a fresh local
// store. Each button records the notifications it receives.
#pragma once

#include <string>
#include <vector>

#include "Configs/GuideEntryConfig.pb.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/MenuRouteTable.h"
#include "data/progression/StoryTable.h"
#include "features/progression/guide/GuideDialogMenu2.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/StoryManager.h"
#include "features/progression/guide/StoryMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventHandler.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "support/TableRows.h"
#include "ui/menu/GuideTargets.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Guide::test {

using Data::UserData;

// Records what reaches its object, in order ("OnClick", "OnPress:1", "OnPress:0").
class PressRecorder : public platform::Behaviour, public platform::ui::UiEventHandler {
public:
    PressRecorder() = default;
    PressRecorder(const PressRecorder&) = default;
    PLATFORM_CLONABLE(PressRecorder)
    void OnClick() override { Seen.push_back("OnClick"); }
    void OnPress(bool pressed) override { Seen.push_back(pressed ? "OnPress:1" : "OnPress:0"); }
    std::vector<std::string> Seen;
};

inline platform::GameObject* GuideButton(platform::GameObject& menu, const char* name, float x,
                                         float y, int w = 120, int h = 40) {
    auto* widget = platform::ui::UiTools::AddWidget<platform::ui::UiWidget>(&menu, name, 5);
    widget->SetDimensions(w, h);
    widget->GetTransform()->SetLocalPosition({x, y, 0});
    platform::ui::UiTools::AddWidgetCollider(widget->GetGameObject());
    widget->GetGameObject()->AddComponent<platform::ui::UiButton>();
    widget->GetGameObject()->AddComponent<PressRecorder>();
    return widget->GetGameObject();
}

// Guides the sample world has no use for, which the rules are shown on: a dialog that hands on to
// the battle's boss guide, a guide whose route the route table lacks, and a dialog whose mask is
// named "null".
constexpr std::uint32_t kDialogThenBossGuide = 9010;
constexpr std::uint32_t kMissingRouteGuide = 9030;
// A blocking dialog whose mask names the menu "null".
constexpr std::uint32_t kNullMaskGuide = 9021;

// The local server's guide, route and story rows, with the guides and routes the tests lead through
// pointed at this world's buttons (the client's way into the battle is the bottom bar's fight
// button, this world's main menu has "BtnBattle"), and this world's "OtherMenu" with its route 20
// and its two guides (2032 blocking, 2033 not), with the two guides above.
inline void LoadGuideRows(TestSupport::TableRows& rows) {
    Config::GuideEntryConfig guides = rows.LoadSample<Config::GuideEntryConfigTable>()->Data();
    const auto guide = [&guides](std::uint32_t id) -> Config::OneGuideEntry& {
        for (auto& entry : *guides.mutable_contents()) {
            if (entry.key() == id)
                return *entry.mutable_value();
        }
        auto* entry = guides.add_contents();
        entry->set_key(id);
        Config::OneGuideEntry& row = *entry->mutable_value();
        row.set_id(id);
        row.set_priority(10);
        row.set_storyid(-1);
        return row;
    };
    const auto finger = [&guide](std::uint32_t id, const char* menu, const char* button) {
        guide(id).mutable_finger()->set_menuname(menu);
        guide(id).mutable_finger()->set_btnname(button);
    };
    for (std::uint32_t id : {2001u, 2034u, 2035u, 2040u, 2060u, 2061u, 2062u})
        finger(id, "MainMenu", "BtnBattle");
    guide(2020).mutable_mask()->set_menuname("MainMenu");
    guide(2020).mutable_mask()->set_widgetname("BtnBattle");
    finger(2031, "BattleMenu", "BtnFight");
    for (std::uint32_t id : {2032u, 2033u}) {
        guide(id).set_targetrouteid(20);
        guide(id).set_block(id == 2032);
        finger(id, "OtherMenu", "BtnOk");
    }
    // A special scene whose name leaves its folder.
    guide(10003).set_priority(5);
    finger(10003, "..", "x");
    Config::OneGuideEntry& dialogThenBoss = guide(kDialogThenBossGuide);
    dialogThenBoss.set_block(true);
    dialogThenBoss.set_targetrouteid(-1);
    dialogThenBoss.set_nextguide(2011);
    dialogThenBoss.mutable_dialog()->set_dialogcontent("第一层的怪物都被打倒了，去挑战下一层吧！");
    dialogThenBoss.mutable_dialog()->set_position(1);
    Config::OneGuideEntry& nullMask = guide(kNullMaskGuide);
    nullMask.set_block(true);
    nullMask.mutable_mask()->set_menuname("null");
    nullMask.mutable_mask()->set_widgetname("BtnBattle");
    nullMask.mutable_dialog()->set_dialogcontent("点击战斗按钮，向更高的楼层进发！");
    nullMask.mutable_dialog()->set_position(1);
    guide(kMissingRouteGuide).set_block(true);
    guide(kMissingRouteGuide).set_targetrouteid(77);
    finger(kMissingRouteGuide, "MainMenu", "BtnBattle");
    rows.Load<Config::GuideEntryConfigTable>(guides);

    Config::MenuRoute routes = rows.LoadSample<Config::MenuRouteTable>()->Data();
    for (auto& entry : *routes.mutable_contents()) {
        if (entry.key() == 2)
            entry.mutable_value()->set_prebtn("BtnBattle");
    }
    auto* other = routes.add_contents();
    other->set_key(20);
    other->mutable_value()->set_menu("OtherMenu");
    other->mutable_value()->set_preid(1);
    other->mutable_value()->set_prebtn("BtnOther");
    rows.Load<Config::MenuRouteTable>(routes);

    // Story 3: a line with the player's name and a break, and a portrait that leaves its folder.
    Config::Story stories = rows.LoadSample<Config::StoryTable>()->Data();
    auto* story = stories.add_contents();
    story->set_key(3);
    auto* line = story->mutable_value()->add_dialogue();
    line->set_text("{0}\\nwelcome");
    line->set_heroimg("../x");
    line->set_heroname("name_guide");
    line->set_position(1);
    line->set_voice("null");
    rows.Load<Config::StoryTable>(stories);
}

// The test menus with their guide targets, and the overlay and story templates.
inline void RegisterGuideMenus() {
    ORVEX_MENU("MainMenu", UI::test::TestMainMenu,
               [](platform::GameObject& root, UI::test::TestMainMenu&) {
                   UI::GuideTargets::List(root, {GuideButton(root, "BtnBattle", -200, -500),
                                                 GuideButton(root, "BtnOther", 200, -500)});
               });
    ORVEX_MENU("BattleMenu", UI::test::TestBattleMenu,
               [](platform::GameObject& root, UI::test::TestBattleMenu&) {
                   UI::GuideTargets::List(root, {GuideButton(root, "BtnFight", 0, -400)});
               });
    ORVEX_MENU("OtherMenu", UI::test::TestMenu,
               [](platform::GameObject& root, UI::test::TestMenu& menu) {
                   UI::GuideTargets::List(root, {GuideButton(root, "BtnOk", 0, 0)});
                   menu.BackButton = GuideButton(root, "BtnBack", -300, 560, 60, 60);
               });
    GuideDialogMenu2::Register();
    StoryMenu::Register();
}

class GuideManagerWorld : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LoadGuideRows(rows);
        UI::PopupMenus::RegisterAll();
        RegisterGuideMenus();
        manager = platform::GameObject::Create("GuideManager2")->AddComponent<GuideManager2>();
        stories = platform::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        manager->Init();
    }
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        UserData::Instance().Clear();
        MenuFixture::TearDown();
    }

    UI::MenuBase* OpenMainMenu() { return Open<UI::test::TestMainMenu>(Main, "MainMenu"); }

    GuideDialogMenu2* Overlay() { return manager->GuideMenu(); }
    std::uint32_t CurrentId() const {
        return manager->CurrentGuide() ? manager->CurrentGuide()->id() : 0;
    }
    static bool Shown(const platform::WeakRef<platform::GameObject>& part) {
        return part && part->ActiveSelf();
    }
    static bool Unfinished(std::uint32_t id) {
        const auto& open = UserData::Instance()._cachedUnFinishedGuides();
        return open && open->contains(id);
    }
    static bool Finished(std::uint32_t id) { return UserData::Instance().IsGuideFinished(id); }
    // A button of an open menu.
    platform::GameObject* Button(UI::MenuBase* menu, const char* name) const {
        return menu ? menu->GetGameObject()->Find(name) : nullptr;
    }
    static std::vector<std::string> SeenBy(platform::GameObject* button) {
        auto* recorder = button ? button->GetComponent<PressRecorder>() : nullptr;
        return recorder ? recorder->Seen : std::vector<std::string>{};
    }

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"guide_manager"};
    GuideManager2* manager = nullptr;
    StoryManager* stories = nullptr;
};

}  // namespace Orvex::Guide::test
