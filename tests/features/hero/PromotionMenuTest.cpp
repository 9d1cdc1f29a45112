// The promotion menu and the level-up pop-up: the condition rows' order, progress and go-to
// buttons, the action word and the upgrade button, the confirmed step sent with its type and the
// pop-up it opens, the reborn effect's guide after the big pop-up closes, and the pop-up's fields.
#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "ui/localization/TranslationManager.h"
#include "data/progression/MenuRouteTable.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/LevelUpMenu.h"
#include "features/hero/PromotionMenuLogic.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "ui/popups/CommonMenuLogic.h"

namespace Orvex::Hero::Test {
namespace {

// Level 1: a stage with three conditions (floor 50 with a go-to behind system 3, rank 5, stage 9
// without a go-to), then one without conditions. Level 2: two stages without conditions.
constexpr const char* kStages = R"({"Contents":{
  "1":{"Param":[
    {"BestRank":3,"NextProfession":"Squire","NewFunction":[{"Description":"Ability_Attack",
      "Icon":"lv2","Type":2}],
     "TaskCondition":[{"TaskId":1160,"TaskData":50},{"TaskId":1000,"TaskData":5},
                      {"TaskId":1010,"TaskData":9}]},
    {"BestRank":5,"NextProfession":"Knight","NewFunction":[
      {"Description":"Slash-Strike-Extra","Icon":"icon_skill","Type":3},
      {"Description":"More health","Icon":"icon_health","Type":2}]}]},
  "2":{"Param":[{"BestRank":3,"NextProfession":"Paladin"},{"BestRank":5,"NextProfession":"Lord"}]},
  "3":{"Param":[{"BestRank":3,"NextProfession":"Hero","NewFunction":[{"Description":"Plain",
      "Icon":"icon_plain","Type":3}]},{"BestRank":5,"NextProfession":"Legend"}]}}})";
// Keyed by the TaskId used in the stages, with TaskData put in place of {0}: 1160 with 50 reads
// "floor 50". The last entry has no GuideToMenu, which is what leaves its row without a go-to
// button.
constexpr const char* kConditions = R"({"Contents":{
  "1160":{"Description":"floor {0}","Relation":4,"GuideToMenu":2,"System":3},
  "1000":{"Description":"rank {0}","Relation":4,"GuideToMenu":1,"System":0},
  "1010":{"Description":"stage {0}","Relation":4}}})";

// Guide starts are caught in a list instead of being run, so a test can check which guide was
// asked for and when. Menus open on Main, while the confirm dialog is looked up on Global.
class PromotionMenuTest : public HeroScreenFixture {
protected:
    // The base set-up comes first because the tables it provides are used here. The seams are
    // reset before TriggerGuide is replaced; the other way round, the reset would drop the
    // recorder.
    void SetUp() override {
        HeroScreenFixture::SetUp();
        HeroFeature::Install();
        tables.LoadSample<Config::MenuRouteTable>();
        Guide::GuideSeams::Reset();
        Guide::GuideSeams::Current().TriggerGuide = [this](std::uint32_t id) {
            guides.push_back(id);
        };
    }
    // TriggerGuide holds this fixture's address, so it is dropped before the fixture goes away.
    void TearDown() override {
        Guide::GuideSeams::Reset();
        HeroScreenFixture::TearDown();
    }
    // Has to run before the menu or pop-up opens. A test that does not call it works on the sample
    // tables.
    void CustomStages() {
        tables.Load<Config::PromotionConfigTable>(kStages);
        tables.Load<Config::UnlockConditionsTable>(kConditions);
    }
    // The steps give the menu time to draw its rows. The result can be null, so callers check it
    // before use.
    PromotionMenuLogic* OpenMenu() {
        auto* menu = Open<PromotionMenuLogic>(Main, PromotionMenuLogic::MenuName);
        Step(3);
        return menu;
    }
    // The names are taken in the order of the grid's child list, so comparing the whole vector
    // checks the sorting as well as the content.
    static std::vector<std::string> RowNames(const PromotionMenuLogic& menu) {
        std::vector<std::string> names;
        for (platform::Transform* row : menu.ConditionGrid->GetChildList())
            names.push_back(row->GetGameObject()->Name());
        return names;
    }
    static platform::GameObject* Row(const PromotionMenuLogic& menu, const std::string& name) {
        return menu.ConditionGrid->GetGameObject()->Find(name);
    }
    // A missing object or one without a UiButton also counts as not enabled, so a false result
    // alone says nothing about whether the button is shown; ActiveSelf tells that.
    static bool Enabled(platform::GameObject* button) {
        auto* b = button ? button->GetComponent<platform::ui::UiButton>() : nullptr;
        return b && b->IsEnabled();
    }
    // The ASSERT leaves only this helper, not the test that called it, so a test goes on after a
    // missing dialog with the failure recorded.
    void ConfirmDialog() {
        auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
        ASSERT_NE(dialog, nullptr);
        dialog->BtnOKClicked(nullptr);
    }
    std::vector<std::uint32_t> guides;
};

TEST_F(PromotionMenuTest, UnmetRowsStandFirstWithTheirProgressAndGoToButtons) {
    CustomStages();
    SignIn([](CharacterDataProto& r) {
        r.set_level(1);
        r.set_internallevel(1);
        // Floor 10 is below the 50 asked for and hero level 30 above the 5, which gives one unmet
        // and one met row. The zero mask further down keeps system 3 closed.
        r.set_floor(10);
        r.set_currentlevel(30);
        r.set_systemunlock(0);
    });
    PromotionMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // A row's name is 1000 plus the condition's index while unmet and 9000 plus it when met.
    // Floor, rank and stage have the indexes 0, 1 and 2; only rank is met, so it becomes 9001 and
    // sorts last. These names are not task ids, although "1000" is also one.
    EXPECT_EQ(RowNames(*menu), (std::vector<std::string>{"1000", "1002", "9001"}));
    EXPECT_EQ(Text(Row(*menu, "1000")->Find("desc")->GetComponent<platform::ui::UiLabel>()),
              "floor 50");
    // Progress above the total: the total on both sides, the bar the plain quotient.
    platform::GameObject* met = Row(*menu, "9001");
    EXPECT_EQ(Text(met->Find("progress/txt")->GetComponent<platform::ui::UiLabel>()), "5/5");
    EXPECT_TRUE(met->Find("finish")->ActiveSelf());
    EXPECT_FALSE(met->Find("btnGoto")->ActiveSelf());
    // A met condition's bar is full and reads so: its fill stands out brighter than the track
    // (the pictures drawn in their stand-in colours, tinted by the widgets).
    EXPECT_FLOAT_EQ(met->Find("progress")->GetComponent<platform::ui::UiProgressBar>()->Value(), 1);
    // Brightness as a weighted sum of red, green and blue, after the picture's colour is
    // multiplied by the widget's tint. The weights add up to 1, so the margin of 0.1 below is a
    // tenth of the full range.
    const auto drawn = [met](const char* part) {
        const auto* sprite =
            met->Find(std::string("progress/") + part)->GetComponent<platform::ui::UiSprite>();
        const platform::Color c =
            platform::ui::UiSnapshot::ColorForName(sprite->SpriteName()) * sprite->GetColor();
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    EXPECT_GT(drawn("Fill"), drawn("Bg") + 0.1f);
    EXPECT_EQ(Text(Row(*menu, "1000")->Find("progress/txt")->GetComponent<platform::ui::UiLabel>()),
              "10/50");
    EXPECT_FALSE(Row(*menu, "1002")->Find("btnGoto")->ActiveSelf());  // no menu route
    platform::GameObject* locked = Row(*menu, "1000")->Find("btnGoto");
    // A closed system leaves the button visible but not clickable, whereas a condition without a
    // route hides it.
    EXPECT_TRUE(locked->ActiveSelf());
    EXPECT_FALSE(Enabled(locked));
    // One unmet condition is enough to keep the upgrade button off.
    EXPECT_FALSE(Enabled(menu->BtnUpgrade.Get()));

    // The system opens while the menu is open: the go-to becomes clickable.
    UserData::Instance().SystemUnlock()->SetValue(std::int64_t{1} << 3);
    EXPECT_TRUE(Enabled(locked));
    EXPECT_EQ(menu->ActionWord(), UI::TranslationManager::GetTransResultById(10925));

    // The go-to takes route 2's battle display on the battle side and closes the promotion menu.
    Click(locked);
    Step(30);
    EXPECT_EQ(Main->getMenu<PromotionMenuLogic>(), nullptr);
    EXPECT_EQ(Main->getMenu("BattleMenu"), nullptr);  // no battle display stacked in the town
}

TEST_F(PromotionMenuTest, AMissingPromotionRowEndsTheDrawingWithTheTablesError) {
    CustomStages();
    // The custom stages end at level 3, so no row exists for 9.
    SignIn([](CharacterDataProto& r) { r.set_level(9); });
    OpenMenu();
    EXPECT_TRUE(Logged("没有晋升等级为9的配置"));
}

TEST_F(PromotionMenuTest, TheActionWordAndTheTypeFollowTheStageAndTheStepOpensThePopUp) {
    CustomStages();
    struct Case {
        std::int32_t internal;
        std::int32_t word;
        const char* type;
    };
    // Level 2 has two stages. At the first, the step stays inside the level and is sent as type 0;
    // at the second, the last one, it is a profession change and is sent as type 1 under another
    // word.
    for (const Case& c : {Case{1, 10925, "type=0"}, Case{2, 10530, "type=1"}}) {
        SCOPED_TRACE(c.internal);
        SignIn([&c](CharacterDataProto& r) {
            r.set_level(2);
            r.set_internallevel(c.internal);
            r.set_currentlevel(60);  // the sample stages' conditions met
            r.set_floor(10);
        });
        PromotionMenuLogic* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ActionWord(), UI::TranslationManager::GetTransResultById(c.word));
        for (const std::string& row : RowNames(*menu))
            EXPECT_EQ(row.rfind("900", 0), 0u) << row;
        // The custom stages of level 2 have no conditions, so nothing may hold the button back.
        ASSERT_TRUE(Enabled(menu->BtnUpgrade.Get()));  // every condition met
        Click(menu->BtnUpgrade.Get());
        ConfirmDialog();
        // The requests of both passes are counted together, so the first pass waits for one answer
        // and the second for two; the internal level happens to be that number.
        ASSERT_TRUE(Replied("/Promotion/Promote", static_cast<std::size_t>(c.internal)));
        EXPECT_NE(server.Requests().back().Body.find(c.type), std::string::npos);
        Step(5);
        // Only the inner step opens the small pop-up. The second pass is a rebirth, whose big
        // pop-up has a test of its own.
        if (c.internal == 1) {
            auto* popup = Main->getMenu<LevelUpMenu>();
            ASSERT_NE(popup, nullptr);
            // Only the start of the name is compared, so a suffix on the created object does no
            // harm.
            EXPECT_EQ(popup->GetGameObject()->Name().find(LevelUpMenu::SmallMenuName), 0u);
            popup->unpopMe();
            Step(30);
        }
        menu->unpopMe();
        Step(30);
    }
}

TEST_F(PromotionMenuTest, TheRebornGuideStartsOnlyAfterTheBigPopUpCloses) {
    SignIn([](CharacterDataProto& r) {
        r.set_level(2);
        r.set_internallevel(2);
        r.set_currentlevel(60);
        r.set_floor(10);
    });
    PromotionMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The sample stage asks for hero level 60 and floor 10, both met: the step can be taken.
    EXPECT_EQ(RowNames(*menu), (std::vector<std::string>{"9000", "9001"}));
    EXPECT_TRUE(Enabled(menu->BtnUpgrade.Get()));
    // Called directly, which skips the confirm dialog that a click on the button would open.
    menu->Upgrade();
    ASSERT_TRUE(Replied("/Promotion/Promote"));
    Step(10);
    auto* big = Main->getMenu<LevelUpMenu>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetGameObject()->Name().find(LevelUpMenu::BigMenuName), 0u);
    // A further wait with the pop-up still open shows that closing it starts the guide, not the
    // passing of time.
    Step(30);
    EXPECT_TRUE(guides.empty());
    big->unpopMe();
    Step(3);
    // The whole list is compared, so the guide must have started exactly once.
    EXPECT_EQ(guides, (std::vector<std::uint32_t>{2210}));
    EXPECT_EQ(UserData::Instance().Level()->Value(), 3u);
}

TEST_F(PromotionMenuTest, ThePopUpShowsTheNextLevelIconTheEntryAndTheLevel) {
    CustomStages();
    SignIn([](CharacterDataProto& r) {
        r.set_level(1);
        r.set_internallevel(2);
    });
    // Registered before the pop-up opens, so that the icon is there when it asks for "lv2".
    platform::Resources::Register("lv2", [] { return platform::Texture2D::Create("lv2", 4, 4); });
    // Level, internal level and the number to show. Level 1 with internal level 2 picks the second
    // stage, "Knight", and 57 ends up behind text 10463.
    UI::MenuBase::Param param{std::uint32_t{1}, std::int32_t{2}, std::uint32_t{57}};
    LevelUpMenu* popup = nullptr;
    Main->popMenu<LevelUpMenu>(
        LevelUpMenu::SmallMenuName, [&popup](LevelUpMenu* m) { popup = m; }, true,
        std::move(param));
    Step(10);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->_lvIcon->Sprite2D());
    EXPECT_EQ(popup->_lvIcon->Sprite2D()->Name, "lv2");
    EXPECT_EQ(Text(popup->_lvName.Get()), "Knight");
    // Three "-" parts: the first two shown.
    EXPECT_EQ(Text(popup->_newSkillDes1.Get()), "Slash");
    EXPECT_EQ(Text(popup->_newSkillDes2.Get()), "Strike");
    EXPECT_EQ(popup->_newSkillIcon->SpriteName(), "icon_skill");
    // The stage's entry of Type 2 fills this label, while the one of Type 3 went to the skill icon
    // and its two labels.
    EXPECT_EQ(Text(popup->_maxLevelDes.Get()), "More health");
    EXPECT_EQ(Text(popup->_currentLv.Get()),
              UI::TranslationManager::GetTransResultById(10463) + "57");

    // Experience at the stage's maximum: a full bar and the tag.
    popup->ShowExp(Config::PromotionConfigTable::Instance()->GetMaxExp(1, 2));
    EXPECT_FLOAT_EQ(popup->_expSlider->Value(), 1.0f);
    EXPECT_TRUE(popup->_maxLevelTag->ActiveSelf());

    popup->unpopMe();
    bool ended = false;
    // The lambda is kept in a named local because a lambda coroutine reads its captures from the
    // lambda object, which has to outlive the coroutine. The wait starts after unpopMe and must
    // still end instead of waiting for a closing that has already begun.
    auto wait = [&ended, popup]() -> platform::Routine {
        co_await popup->WaitUnpop();
        ended = true;
    };
    platform::RoutineRunner::Main().StartCoroutine(wait());
    Step(1);
    EXPECT_TRUE(ended);
}

TEST_F(PromotionMenuTest, ADescriptionWithoutADashLeavesBothLabelsAsLaidOut) {
    CustomStages();
    SignIn();
    // Level 3, stage 1 is the one whose description is the single word "Plain".
    UI::MenuBase::Param param{std::uint32_t{3}, std::int32_t{1}, std::uint32_t{4}};
    LevelUpMenu* popup = nullptr;
    Main->popMenu<LevelUpMenu>(
        LevelUpMenu::SmallMenuName, [&popup](LevelUpMenu* m) { popup = m; }, true,
        std::move(param));
    Step(10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->_lvName.Get()), "Hero");
    EXPECT_EQ(popup->_newSkillIcon->SpriteName(), "icon_plain");
    EXPECT_EQ(Text(popup->_newSkillDes1.Get()), "");
    EXPECT_EQ(Text(popup->_newSkillDes2.Get()), "");
}

TEST_F(PromotionMenuTest, AnInternalLevelOutsideTheStageGivesAnEmptyPopUp) {
    CustomStages();
    SignIn();
    // Internal levels count from 1 and level 1 has two stages, so 0 and 3 lie just outside either
    // end.
    for (std::int32_t internal : {0, 3}) {
        SCOPED_TRACE(internal);
        UI::MenuBase::Param param{std::uint32_t{1}, internal, std::uint32_t{4}};
        LevelUpMenu* popup = nullptr;
        Main->popMenu<LevelUpMenu>(
            LevelUpMenu::SmallMenuName, [&popup](LevelUpMenu* m) { popup = m; }, true,
            std::move(param));
        Step(5);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Logged("Level up Menu Init Err:1," + std::to_string(internal)));
        // Empty although 4 was passed as the number to show: the error stops the filling before
        // this label.
        EXPECT_EQ(Text(popup->_currentLv.Get()), "");
        popup->unpopMe();
        // Lets the closed pop-up go before the next pass opens its own.
        Step(30);
    }
}

}  // namespace
}  // namespace Orvex::Hero::Test
