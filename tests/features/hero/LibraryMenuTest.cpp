// The library menu on small tables without a server: learning cells in unlock order and gone once
// learned, the upgrade display at the library's cap, slot selection with the rune row, the choice
// window's swap, rune choice on a slot, the artifact cell, paging the rune page, masked runes, the
// research countdown's early-finish price and the time texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../ui/menu/MenuFixture.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/hero/AllotSkillBox.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/LibraryMenuLogic.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillLearnBox.h"
#include "framework/ClientTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ModelFixture.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "state/records/RuneData.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"

namespace Orvex::Hero::test {
namespace {

using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

// Skills 1 to 6 with three levels; runes 11 to 13 of skill 1 (12 and 13 behind rank 9), 21 of 2,
// 31, 41, 51, 61 of 3 to 6.
std::string SkillRows() {
    // The table is assembled as JSON text. Each id gets the same three levels with values 10, 20
    // and 30, so a drawn text tells the level it was drawn at: "hit 20" is level 2.
    std::string rows = R"({"Contents":{)";
    const auto row = [](int id, const std::string& name, const std::string& description) {
        return "\"" + std::to_string(id) + R"(":{"SkillId":)" + std::to_string(id) +
               R"(,"Icon":"icon)" + std::to_string(id) + R"(","Name":")" + name +
               R"(","Description":")" + description +
               R"(","Properties":[{"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[10]}]},
                 {"SkillLevel":2,"SkillValue":[{"Order":1,"Value":[20]}]},
                 {"SkillLevel":3,"SkillValue":[{"Order":1,"Value":[30]}]}]})";
    };
    // Skill 7 gets a row here but none in kLearning or kRunes, so it can be learned in a test
    // without a learning cell or a rune of its own.
    for (int id = 1; id <= 7; ++id)
        rows += row(id, "S" + std::to_string(id), "hit {0}") + ",";
    for (int id : {11, 12, 13, 21, 31, 41, 51, 61})
        rows += row(id, "R" + std::to_string(id), "rune {0}") + ",";
    // Every row ends in a comma. The last one is overwritten with the brace that closes
    // "Contents", and the return adds the brace of the outer object. Appending rows after this
    // point would break the JSON.
    rows.back() = '}';
    return rows + "}";
}

// A row with no UnlockID counts as met whatever its UnlockValue: skill 6 asks for 9 and is still
// listed among the met ones. UpgradeCost holds one price per step, so with [5,6] raising level 1
// costs 5 and level 2 costs 6. The Order values run against the ids, so sorting by id would fail
// the checks.
constexpr const char* kLearning = R"({"Contents":{
  "1":{"SkillID":1,"UnlockValue":1,"UnlockCost":10,"Order":6,"UpgradeCost":[5,6]},
  "2":{"SkillID":2,"UnlockValue":1,"UnlockCost":10,"Order":5,"UpgradeCost":[5,6]},
  "3":{"SkillID":3,"UnlockID":1000,"UnlockValue":5,"UnlockCost":10,"Order":1,"UpgradeCost":[5]},
  "4":{"SkillID":4,"UnlockID":1000,"UnlockValue":3,"UnlockCost":10,"Order":2,"UpgradeCost":[5]},
  "5":{"SkillID":5,"UnlockID":1000,"UnlockValue":1,"UnlockCost":10,"Order":3,"UpgradeCost":[5]},
  "6":{"SkillID":6,"UnlockValue":9,"UnlockCost":10,"Order":4,"UpgradeCost":[5]}}})";

// The runes of one skill keep this table's order in the cells that show them: 11, 12, 13 for skill
// 1. ResearchTime is in hours, and rune 21 has 2 so that a part-run research can leave more than
// one hour.
constexpr const char* kRunes = R"({"Contents":{
  "1":{"SkillID":11,"RelatedSkill":1,"ResearchCost":5,"ResearchTime":1},
  "2":{"SkillID":12,"RelatedSkill":1,"UnlockID":1000,"UnlockValue":9,"ResearchCost":5,"ResearchTime":1},
  "3":{"SkillID":13,"RelatedSkill":1,"UnlockID":1000,"UnlockValue":9,"ResearchCost":5,"ResearchTime":1},
  "4":{"SkillID":21,"RelatedSkill":2,"ResearchCost":5,"ResearchTime":2},
  "5":{"SkillID":31,"RelatedSkill":3,"ResearchCost":5,"ResearchTime":1},
  "6":{"SkillID":41,"RelatedSkill":4,"ResearchCost":5,"ResearchTime":1},
  "7":{"SkillID":51,"RelatedSkill":5,"ResearchCost":5,"ResearchTime":1},
  "8":{"SkillID":61,"RelatedSkill":6,"ResearchCost":5,"ResearchTime":1}}})";

// Library levels 1 and 2 allow skill levels 2 and 3.
constexpr const char* kLimits = R"({"Contents":{"1":{"MaxLibraryLevel":2,
  "SkillLevelLimit":[{"BuildingLevel":1,"Level":2},{"BuildingLevel":2,"Level":3}]}}})";

// Each test seeds the shared UserData, opens the menu and then changes the same data or clicks its
// widgets. Changes made after opening must reach the cells through the data alone, since no test
// reopens the menu to refresh it.
class LibraryMenuTest : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The clock is set before any test data is built, because research start times are counted
        // back from ClientTime::Now().
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        HeroFeature::Install();
        rows.Load<Config::SkillTable>(SkillRows());
        rows.Load<Config::SkillUnlockTable>(kLearning);
        rows.Load<Config::RuneUnlockTable>(kRunes);
        rows.Load<Config::SystemLimitTable>(kLimits);
        // Condition 1000 is the one the UnlockID fields of kLearning and kRunes point to. Its
        // Relation compares with the row's UnlockValue, so changing it shifts which skills and
        // runes are met.
        rows.Load<Config::UnlockConditionsTable>(
            R"({"Contents":{"1000":{"Description":"unlock_rank","Relation":4}}})");
        Texts();
        UserData& user = UserData::Instance();
        // UserData is one instance for the whole process, so it is emptied before seeding as well
        // as in TearDown; skills or runes left from another test would change the lists.
        user.Clear();
        user.InitRedPointSubjects();
        // Level 2 lies between skill 5's UnlockValue of 1 and skill 4's of 3: 5 is met, while 4, 3
        // and the runes asking for 9 are not. Another value here changes the expected cell orders.
        user.CurrentLevel()->SetValue(2);
        library = std::make_shared<Data::BuildingData>();
        // Building id 5 is the one whose level the menu takes as the library's. At level 1 the cap
        // from kLimits is skill level 2.
        library->SetID(5);
        library->Level()->SetValue(1);
        user.Buildings()->Add(library);
    }
    void TearDown() override {
        // The user data and the localization sources outlive the fixture object, so both are reset
        // here; otherwise these English words would still apply in the next test.
        UserData::Instance().Clear();
        platform::Localization::ClearSources();
        platform::Localization::SetCurrentLanguage("");
        MenuFixture::TearDown();
    }
    // English words with their placeholders for the texts these screens choose by id.
    static void Texts() {
        // The keys are the texts the screens look up, so they must match character for character.
        // The placeholders stay in the English side and are filled at drawing time: a slot waiting
        // for library level 2 reads "library 2".
        auto source = std::make_shared<platform::LanguageSourceData>();
        source->ImportCsv({},
                          "Key,Type,Desc,English(United States)\n"
                          "图书馆{0}级后可继续升级,Text,,library {0}\n"
                          "已满级,Text,,max\n"
                          "{0}天{1}小时,Text,,{0}d {1}h\n"
                          "{0}小时{1}分,Text,,{0}h {1}m\n"
                          "{0}分{1}秒,Text,,{0}m {1}s\n"
                          "秒,Text,,s\n"
                          "无神器技能,Text,,no artifact skill\n",
                          platform::SpreadsheetUpdateMode::Replace);
        platform::Localization::AddSource(source);
        platform::Localization::SetCurrentLanguage("English(United States)");
    }
    // Adds a learned skill, which does not place it in a slot; a test does that with the returned
    // pointer. A rune of 0 means none is equipped.
    static std::shared_ptr<Data::SkillData> Learn(std::uint32_t id, std::uint32_t level = 1,
                                                  std::uint32_t rune = 0) {
        auto sd = std::make_shared<Data::SkillData>();
        sd->SetID(id);
        sd->Level()->SetValue(level);
        sd->Rune()->SetValue(rune);
        // Added last, with id, level and rune already set, because an open menu reacts to the list
        // change and would otherwise draw a half-filled skill.
        UserData::Instance().Skills()->Add(sd);
        return sd;
    }
    // A rune not yet done is also set as the one being researched, and both places share one
    // object. The start time matters for that running rune; a finished one can leave it at its
    // default.
    static void Hold(std::uint32_t rune, bool done, platform::DateTime start = {}) {
        auto r = std::make_shared<Data::RuneData>();
        r->SetID(rune);
        r->SetIsDone(done);
        r->SetStartTime(start);
        UserData::Instance().Runes()->Add(r);
        if (!done)
            UserData::Instance().ResearchingRune()->SetValue(r);
    }
    static void OpenRunes() {
        // This replaces the whole flag value instead of adding a bit, so runes are the one system
        // open afterwards.
        UserData::Instance().SystemUnlock()->SetValue(
            static_cast<std::int64_t>(Config::SystemUnlockType::Rune));
    }
    LibraryMenuLogic* OpenLibrary() {
        return Open<LibraryMenuLogic>(Main, LibraryMenuLogic::MenuName);
    }
    // Maps each shown skill id to its cell's place in the list, skipping entries without a cell.
    // Comparing the whole map also catches a cell that is missing or one too many.
    std::map<std::uint32_t, int> Orders(LibraryMenuLogic* menu) {
        std::map<std::uint32_t, int> orders;
        for (const auto& [id, cell] : menu->ShowedSkills())
            if (cell)
                orders[id] = cell->Order;
        return orders;
    }
    template <class T>
    static std::string Text(const platform::ui::ChildRef<T>& ref, const GameObject* owner) {
        // The reference is resolved below `owner`, so pass the object of the cell that holds the
        // label; the menu's own object fits only for the menu's labels.
        return ref.Get(owner)->Text();
    }
    static void ClickOn(GameObject* go) {
        // A fatal assertion in a helper leaves just the helper, so the calling test runs on after
        // a null object. The click goes straight to the listener with no check that the object is
        // shown.
        ASSERT_NE(go, nullptr);
        platform::ui::UiEventListener::Get(go)->OnClick();
    }
    // Learning cells, slots, rune cells and the rows of the choice window are all skill boxes, so
    // this one helper clicks the button of each.
    static void ClickButton(SkillBox* box) {
        ClickOn(box->Button.Get(box->GetGameObject())->GetGameObject());
    }

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"features_hero_library"};
    // The same object sits in the user's building list, so setting its level in a test is what an
    // open menu sees as a library upgrade.
    std::shared_ptr<Data::BuildingData> library;
};

TEST_F(LibraryMenuTest, LearningCellsFollowTheLibraryLevelAndLeaveOnceLearned) {
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    // Level 1: met first (by Order), then unmet by their unlock value.
    using Orders = std::map<std::uint32_t, int>;
    // The local alias hides the fixture's method of the same name, hence `this->`. Skills 5, 6, 2
    // and 1 are met and have Order 3 to 6; then come 4 and 3, with unlock values 3 and 5.
    EXPECT_EQ(this->Orders(menu), (Orders{{5, 0}, {6, 1}, {2, 2}, {1, 3}, {4, 4}, {3, 5}}));
    // The guide's button is that of the cell in place 0, here skill 5.
    EXPECT_EQ(menu->btnGuideStudy.Get(),
              menu->ShowedSkills().at(5)->Button.Get(menu->ShowedSkills().at(5)->GetGameObject()));
    EXPECT_FALSE(menu->noSkillItem.Get(menu->GetGameObject())->ActiveSelf());
    // Level 3: the unmet ones by Order alone.
    library->Level()->SetValue(3);
    // Skills 3 and 4 change places, as their Order is 1 and 2. Skill 4 asks for 3 and still stays
    // behind the met ones: the library's level changes the sorting, not whether the condition is
    // met.
    EXPECT_EQ(this->Orders(menu), (Orders{{5, 0}, {6, 1}, {2, 2}, {1, 3}, {3, 4}, {4, 5}}));

    // Learned while the menu is open, so the cell has to go by the list change itself.
    Learn(5);
    EXPECT_FALSE(menu->ShowedSkills().count(5));
    // 5 learned goes behind the met ones; the cells keep their places in the whole list.
    EXPECT_EQ(this->Orders(menu), (Orders{{6, 0}, {2, 1}, {1, 2}, {3, 4}, {4, 5}}));
}

TEST_F(LibraryMenuTest, EverythingLearnedLeavesOnlyTheNoSkillObject) {
    // These six are all the rows of kLearning, so no cell is left to show; skill 7 has no learning
    // row and need not be learned.
    for (std::uint32_t id = 1; id <= 6; ++id)
        Learn(id);
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ShowedSkills().empty());
    EXPECT_TRUE(menu->noSkillItem.Get(menu->GetGameObject())->ActiveSelf());
}

TEST_F(LibraryMenuTest, ASlotShowsTheUpgradeUpToTheLibrarysCap) {
    auto skill = Learn(1, 2);
    UserData::Instance().Skill(1)->SetValue(skill);
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    AllotSkillBox* slot = menu->Slot(1);
    GameObject* go = slot->GetGameObject();
    // Level 2 at library level 1 (cap 2), below the highest library's cap of 3.
    EXPECT_EQ(Text(slot->SkillName, go), "S1 Lv.2");
    // The icon's level is the heading's, not the level 1 the description was first drawn at.
    EXPECT_EQ(Text(slot->SkillLevel, go), "Lv.2");
    EXPECT_EQ(Text(slot->SkillDescription, go), "hit 20");
    EXPECT_FALSE(slot->Button.Get(go)->GetGameObject()->ActiveSelf());
    // The text names the building level that lifts the cap: level 2 of the library allows skill
    // level 3.
    EXPECT_EQ(Text(slot->FullLevelLabel, go), "library 2");

    // The cap is now 3, so the open slot previews the next level: value 20 becomes 30, at the
    // second entry of UpgradeCost [5,6].
    library->Level()->SetValue(2);
    EXPECT_EQ(Text(slot->SkillName, go), "S1 Lv.2→Lv.3");
    EXPECT_EQ(Text(slot->SkillDescription, go), "hit 20→30");
    EXPECT_EQ(Text(slot->LearnCost, go), "6");
    EXPECT_TRUE(slot->Button.Get(go)->GetGameObject()->ActiveSelf());

    // Level 3 is the cap of the highest library level, so the label says "max" and names no
    // further library level.
    skill->Level()->SetValue(3);
    EXPECT_EQ(Text(slot->SkillName, go), "S1 Lv.3");
    EXPECT_EQ(Text(slot->SkillLevel, go), "Lv.3");
    EXPECT_EQ(Text(slot->FullLevelLabel, go), "max");

    // Emptied, the slot has nothing to raise; given a raisable skill again, its button is back.
    skill->Level()->SetValue(2);
    // The button must be seen shown first; otherwise the check that emptying the slot hides it
    // would pass without proving anything.
    ASSERT_TRUE(slot->Button.Get(go)->GetGameObject()->ActiveSelf());
    UserData::Instance().Skill(1)->SetValue(nullptr);
    EXPECT_FALSE(slot->Button.Get(go)->GetGameObject()->ActiveSelf());
    UserData::Instance().Skill(1)->SetValue(skill);
    EXPECT_TRUE(slot->Button.Get(go)->GetGameObject()->ActiveSelf());
    // Neither does the artifact's cell, whose skill goes with the artifact.
    AllotSkillBox* artifact = menu->ArtifactSkill.Get(menu->GetGameObject());
    EXPECT_FALSE(artifact->Button.Get(artifact->GetGameObject())->GetGameObject()->ActiveSelf());
}

TEST_F(LibraryMenuTest, SlotSelectionOpensTheRuneRowOnlyWithRunesOpen) {
    for (int k = 1; k <= 3; ++k)
        UserData::Instance().Skill(k)->SetValue(Learn(static_cast<std::uint32_t>(k)));
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    // The drag handle is also what takes the click that selects a slot.
    const auto handle = [menu](int k) {
        return menu->Slot(k)->DragDrop.Get(menu->Slot(k)->GetGameObject());
    };
    GameObject* row = menu->AllotRune.Get(menu->GetGameObject())->GetGameObject();
    GameObject* arrow = menu->Slot(1)->arrow.Get(menu->Slot(1)->GetGameObject())->GetGameObject();
    // Locked: no arrows, and a click opens nothing.
    EXPECT_FALSE(arrow->ActiveSelf());
    ClickOn(handle(1));
    // 0 stands for no slot selected; the slots count from 1.
    EXPECT_EQ(menu->Selected(), 0);
    EXPECT_FALSE(row->ActiveSelf());

    // Opened with the menu already up: the arrows must appear without reopening it.
    OpenRunes();
    EXPECT_TRUE(arrow->ActiveSelf());
    ClickOn(handle(1));
    EXPECT_EQ(menu->Selected(), 1);
    EXPECT_TRUE(row->ActiveSelf());
    // Clicking another slot moves the selection in one step and the row stays open. Clicking the
    // selected slot again, as below, clears it and closes the row.
    ClickOn(handle(2));
    EXPECT_EQ(menu->Selected(), 2);
    EXPECT_TRUE(row->ActiveSelf());
    ClickOn(handle(2));
    EXPECT_EQ(menu->Selected(), 0);
    EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(LibraryMenuTest, ChoosingAndRunesOnASlot) {
    OpenRunes();
    // The skill carries rune 11 and the user holds it as researched, so the slot starts with the
    // rune equipped.
    auto first = Learn(1, 1, 11);
    Hold(11, true);
    UserData& user = UserData::Instance();
    user.Skill(1)->SetValue(first);
    user.Skill(3)->SetValue(Learn(3));
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    AllotSkillBox* slot = menu->Slot(1);
    GameObject* go = slot->GetGameObject();
    // The equipped rune: both names, the skill's icon, the rune's description.
    EXPECT_EQ(Text(slot->SkillName, go), "S1 - R11");
    EXPECT_EQ(slot->SkillIcon.Get(go)->SpriteName(), "icon1");
    EXPECT_EQ(Text(slot->runeDescription, go), "rune 10");
    EXPECT_TRUE(slot->runeMark.Get(go)->ActiveSelf());

    // The row's cell 0 is the skill itself: choosing it takes the rune off.
    ClickOn(slot->DragDrop.Get(go));
    RuneDetailRow* row = menu->AllotRune.Get(menu->GetGameObject());
    // Cells 1 and up are the skill's runes in table order, so cell 1 is rune 11 and cell 2 is rune
    // 12.
    EXPECT_TRUE(row->Rune(1)->Selected());
    ClickButton(row->Rune(0));
    EXPECT_EQ(first->Rune()->Value(), 0u);
    EXPECT_TRUE(row->Rune(0)->Selected());
    EXPECT_FALSE(row->Rune(1)->Selected());
    // With the rune off, the heading goes back from the two names to the upgrade preview; level 1
    // is below the cap of 2.
    EXPECT_EQ(Text(slot->SkillName, go), "S1 Lv.1→Lv.2");
    EXPECT_FALSE(slot->runeMark.Get(go)->ActiveSelf());
    // Rune 12 is not researched: masked, its click does nothing.
    EXPECT_TRUE(row->Rune(2)->Mask.Get(row->Rune(2)->GetGameObject())->ActiveSelf());

    // Slot 1 choosing slot 3's skill: the two swap.
    AllotSkillMenu* window = menu->ChooseSkillWindow.Get(menu->GetGameObject());
    // The window is opened for slot 1 directly. It takes the place of the allot page, which comes
    // back once a row is chosen.
    window->Init(1);
    EXPECT_FALSE(menu->AllotPage()->ActiveSelf());
    ClickButton(window->Row(3));
    // Skill 1 moves to slot 3, where skill 3 came from, so neither skill ends up in two slots.
    EXPECT_EQ(user.Skill(1)->Value()->ID(), 3u);
    EXPECT_EQ(user.Skill(3)->Value()->ID(), 1u);
    EXPECT_TRUE(menu->AllotPage()->ActiveSelf());

    // The default equipment: the artifact cell's empty look with its text.
    AllotSkillBox* artifact = menu->ArtifactSkill.Get(menu->GetGameObject());
    EXPECT_TRUE(artifact->NoSkillMask.Get(artifact->GetGameObject())->ActiveSelf());
    EXPECT_EQ(Text(artifact->NoSkillHint, artifact->GetGameObject()), "no artifact skill");
}

TEST_F(LibraryMenuTest, TheRunePagePagesByDragAndGrowsWithLearnedSkills) {
    OpenRunes();
    for (std::uint32_t id = 1; id <= 6; ++id)
        Learn(id);
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ShowedRuneIds(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    const auto select = [menu](std::uint32_t skill) { ClickButton(menu->PageCell(skill)); };
    // One move and a release make a drag. The release picks the page from the horizontal distance;
    // the constant 3 upwards must not count, as the drag with dx 0 shows.
    const auto dragBy = [menu](float dx) {
        menu->OnDrag(nullptr, {dx, 3});
        menu->OnDragEnd(nullptr);
    };
    // A page holds four skills: 1 to 4, then 5 and 6. A page change selects the first skill of the
    // new page, which is why 5 is expected here.
    select(1);
    dragBy(-40);  // left from page 1: the first of page 2
    EXPECT_EQ(menu->CurrentSelectedRune(), 5u);
    select(6);
    dragBy(0);  // no move: the first of its own page
    EXPECT_EQ(menu->CurrentSelectedRune(), 5u);
    // Selecting 2 goes back to page 1 and off its first cell, so the result 1 shows that the
    // release chose anew and not that nothing happened.
    select(2);
    dragBy(40);  // right on page 1 stays there
    EXPECT_EQ(menu->CurrentSelectedRune(), 1u);

    Learn(7);  // no runes, still a page cell at once
    ASSERT_NE(menu->PageCell(7), nullptr);
    EXPECT_EQ(menu->ShowedRuneIds().back(), 7u);

    // Skill 1's runes 12 and 13 wait for rank 9: masked with the hint; 11 is open and chosen.
    select(1);
    RuneBox* open = menu->ResearchCell(0);
    RuneBox* locked = menu->ResearchCell(1);
    EXPECT_EQ(open->SkillId(), 11u);
    EXPECT_TRUE(open->Selected());
    EXPECT_FALSE(open->Mask.Get(open->GetGameObject())->ActiveSelf());
    EXPECT_TRUE(locked->Mask.Get(locked->GetGameObject())->ActiveSelf());
    const std::string hint = Text(locked->UnlockHint, locked->GetGameObject());
    // Both sides use the same formatter, so this alone would pass if the number were lost from the
    // text; the search for '9' covers that.
    EXPECT_EQ(hint, TranslationManager::FormatById(RuneBox::kUnlockHintText, 9));
    EXPECT_NE(hint.find('9'), std::string::npos);
    // Skill 1 has three runes in cells 0 to 2; the cell after them is hidden.
    EXPECT_FALSE(menu->ResearchCell(3)->GetGameObject()->ActiveSelf());

    // A research figure shows its caption only while it says something: a rune's price and time,
    // never a skill's cell nor the countdown of a research not running.
    const auto captioned = [](RuneBox* cell,
                              const platform::ui::ChildRef<platform::ui::UiLabel>& figure) {
        // A figure without a caption object counts as not captioned, so the false checks hold for
        // either case, while the true ones need the object to exist and be active.
        const platform::GameObject* caption =
            figure.Get(cell->GetGameObject())->GetGameObject()->Find("Caption");
        return caption != nullptr && caption->ActiveSelf();
    };
    EXPECT_TRUE(captioned(open, open->cost));
    EXPECT_TRUE(captioned(open, open->researchTime));
    EXPECT_FALSE(captioned(open, open->leftTime));
    RuneBox* page = menu->PageCell(1);
    EXPECT_FALSE(captioned(page, page->cost));
    EXPECT_FALSE(captioned(page, page->researchTime));
}

TEST_F(LibraryMenuTest, TheRunningResearchPricesItsEarlyFinishAgainstDiamonds) {
    OpenRunes();
    Learn(2);
    UserData& user = UserData::Instance();
    // 100 diamonds cover the price of 90 and the single coin does not, which tells the button's
    // check apart from the payment's.
    user.Diamond()->SetValue(100);
    user.Coin()->SetValue(1);
    UI::PopupMenus::RegisterAll();
    // The shortage message takes the coin's name from this item row; "Coins" is what the bar's
    // text is searched for below.
    rows.Load<Config::ItemTable>(R"({"Contents":{"100002":{"Name":"Coins","Type":2}}})");
    // Rune 21 takes 2 hours; begun 40 minutes ago, 1 h 20 min are left: 3 half hours.
    Hold(21, false, Flint::ClientTime::Now() - platform::TimeSpan::FromMinutes(40));
    LibraryMenuLogic* menu = OpenLibrary();
    ASSERT_NE(menu, nullptr);
    // Rune 21 belongs to skill 2, so the menu opens with the skill of the running research
    // selected.
    EXPECT_EQ(menu->CurrentSelectedRune(), 2u);
    // 120 minutes less 40 leave 80; 80 / 30 is 2.67, rounded up to 3 half hours at 30 each, which
    // makes 90.
    EXPECT_EQ(menu->DiamondCost(), 90);
    EXPECT_EQ(Text(menu->researchCostLabel, menu->GetGameObject()), "90");
    auto* finish = menu->btnFinish.Get(menu->GetGameObject());
    EXPECT_TRUE(finish->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(finish->IsEnabled());  // diamonds enough, while the payment asks for coins
    EXPECT_FALSE(menu->btnResearch.Get(menu->GetGameObject())->GetGameObject()->ActiveSelf());

    // Paying asks the gate for coins: one coin held, none to buy with, the coins' shortage shown.
    ClickOn(finish->GetGameObject());
    Step(5);
    UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(
        bar->GetGameObject()->Find("Content")->GetComponent<platform::ui::UiLabel>()->Text().find(
            "Coins"),
        std::string::npos);
    // The refused payment must leave the research running.
    EXPECT_NE(user.ResearchingRune()->Value(), nullptr);

    // One diamond short of 90. The second that passes does not lower the price, as the time left
    // still rounds up to 3 half hours, so it is the diamonds that disable the button.
    user.Diamond()->SetValue(89);
    StepSeconds(1.1f);
    EXPECT_FALSE(finish->IsEnabled());
}

// A plain test without the fixture, so it loads its own time texts and clears them itself.
TEST(LibraryTimesTest, EarlyFinishPricesAndTimeTexts) {
    using platform::TimeSpan;
    struct Price {
        TimeSpan Left;
        std::int32_t Cost;
    };
    // Each begun half hour costs 30: 200 minutes are 6.67 half hours, charged as 7, or 210.
    // Exactly 3 hours are 6 with nothing added, one second already costs a full 30, and no time
    // left costs 0.
    for (const Price& p :
         {Price{TimeSpan::FromMinutes(200), 210}, Price{TimeSpan::FromHours(3), 180},
          Price{TimeSpan::FromSeconds(1), 30}, Price{TimeSpan(), 0}})
        EXPECT_EQ(LibraryMenuLogic::FinishCost(p.Left), p.Cost) << p.Left.TotalMinutes();

    auto source = std::make_shared<platform::LanguageSourceData>();
    source->ImportCsv(
        {},
        "Key,Type,Desc,English(United States)\n"
        "{0}天{1}小时,Text,,{0}d {1}h\n{0}小时{1}分,Text,,{0}h {1}m\n{0}分{1}秒,Text,,{0}m {1}s\n"
        "秒,Text,,s\n",
        platform::SpreadsheetUpdateMode::Replace);
    platform::Localization::AddSource(source);
    platform::Localization::SetCurrentLanguage("English(United States)");
    struct Case {
        TimeSpan Span;
        const char* Text;
    };
    // Two units are shown, and the smaller one is rounded with a carry: 47.5 hours become 48 and
    // read "2d 0h", not "1d 24h"; 2 h 59 min 30 s become 180 minutes and read "3h 0m". Below an
    // hour the seconds are shown as they are.
    for (const Case& c : {Case{TimeSpan::FromMinutes(47 * 60 + 30), "2d 0h"},
                          Case{TimeSpan::FromSeconds(59 * 60 + 30), "59m 30s"},
                          Case{TimeSpan::FromSeconds(45), "45s"},
                          Case{TimeSpan::FromSeconds(2 * 3600 + 59 * 60 + 30), "3h 0m"}})
        EXPECT_EQ(LibraryMenuLogic::TimeSpanToText(c.Span), c.Text) << c.Text;
    // The checks above are EXPECT, not ASSERT, so a failed one still lets this cleanup run.
    platform::Localization::ClearSources();
    platform::Localization::SetCurrentLanguage("");
}

}  // namespace
}  // namespace Orvex::Hero::test
