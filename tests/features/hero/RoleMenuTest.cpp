// The role menu on small tables without a server: the attribute texts, the page cycle with and
// without promotion skills, the artifact button, turning and animating the model, the creation's
// buff watch ending at the first hide, the refine cap and the one-key refine, the gem hole looks
// and the slot clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../ui/menu/MenuFixture.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/hero/BuffData.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/equipment/EquipmentSeam.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/RoleMenuLogic.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ItemData.h"
#include "state/model/UserData.h"
#include "state/records/ArtifactData.h"
#include "state/records/EquipData.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/UIPopMenuManager.h"

namespace Orvex::Hero::test {
namespace {

using Data::UserData;
using platform::GameObject;

// Wraps a plain value in a coroutine, so that an override which is not a coroutine itself can
// still return a Task.
platform::Task<bool> Ready(bool value) {
    co_return value;
}

// The equipment feature's requests, counted; an upgrade runs `onUpgrade` as the server's reply
// would change the state.
class CountingSeam final : public Equipment::EquipmentSeam {
public:
    // The callback is left unrun: a test sees that the request was made, but no reply follows it.
    void OneKeyEquip(std::function<void(const Message::EquipMsg&)>) override { ++equips; }
    // Not a coroutine: the body runs in full at the call, so the count and the state change of
    // `onUpgrade` are in place before the caller awaits the returned task.
    platform::Task<bool> OneKeyUpgrade() override {
        ++upgrades;
        // Calling an empty std::function throws, and tests that do not care about the reply leave
        // it unset.
        if (onUpgrade)
            onUpgrade();
        return Ready(true);
    }
    int equips = 0;
    int upgrades = 0;
    std::function<void()> onUpgrade;
};

// One table entry with levels 1 to 60 at 10 gold each. The top level, 60, lies above every cap the
// refine tests expect (30 and 23), so there the table is not the limit that decides.
std::string UpgradeRows() {
    std::string param;
    // The std::string in the second operand matters: two bare literals cannot be joined with +.
    // The comma goes in front from level 2 on, which keeps the JSON free of a trailing one.
    for (int level = 1; level <= 60; ++level)
        param += (level > 1 ? "," : "") + std::string(R"({"Level":)") + std::to_string(level) +
                 R"(,"Gold":10})";
    return R"({"Contents":{"1":{"Param":[)" + param + "]}}}";
}

// Rows 1 to 24 are eight slots times three holes, numbered hole by hole: hole * 8 + slot + 1. Hole
// 1 of slot 0 is therefore row 9.
std::string OpenHoles() {
    std::string rows = R"({"Contents":{)";
    for (int k = 1; k <= 24; ++k)
        rows += (k > 1 ? "," : "") + ("\"" + std::to_string(k) + R"(":{"Unlock":0})");
    return rows + "}}";
}

// Opens the role menu over the process-wide user state, with the equipment requests replaced by a
// counting seam. Both the user state and the installed seam outlive a test, so SetUp and TearDown
// reset them around each one.
class RoleMenuTest : public UI::test::MenuFixture {
protected:
    // The seam, the tables and the user state are all set before a test opens the menu. A test
    // that needs further table rows loads them itself before its own OpenRole().
    void SetUp() override {
        MenuFixture::SetUp();
        HeroFeature::Install();
        seam = std::make_shared<CountingSeam>();
        // The fixture keeps its own reference to the seam, which is how a test reads the counters
        // and sets the reply.
        Equipment::EquipmentSeam::Install(seam);
        rows.Load<Config::EquipUpgradeTable>(UpgradeRows());
        rows.Load<Config::GemPositionTable>(OpenHoles());
        rows.Load<Config::UnlockConditionsTable>(
            R"({"Contents":{"1000":{"Description":"unlock_rank","Relation":4}}})");
        UserData& user = UserData::Instance();
        // Cleared first, so that the red point subjects and the level below are set up on an
        // emptied state.
        user.Clear();
        user.InitRedPointSubjects();
        // Above the next ten of the levels worn in the refine tests, so the hero level limits the
        // cap only where a test lowers it.
        user.CurrentLevel()->SetValue(45);
    }
    // The seam and the user state go before the base fixture is taken down; left in place, they
    // would carry over into the next test.
    void TearDown() override {
        Equipment::EquipmentSeam::Install(nullptr);
        UserData::Instance().Clear();
        MenuFixture::TearDown();
    }
    RoleMenuLogic* OpenRole() { return Open<RoleMenuLogic>(Main, RoleMenuLogic::MenuName); }
    // A fatal assertion leaves this helper alone, not the calling test: after a dead reference the
    // click is skipped, the failure is recorded and the test goes on.
    static void Click(const platform::WeakRef<GameObject>& go) {
        ASSERT_NE(go.Get(), nullptr);
        platform::ui::UiEventListener::Get(go.Get())->OnClick();
    }
    // Sends the press or the release and no click. A full tap is therefore written as Press(true),
    // Press(false) and Click. The target must be alive.
    static void Press(const platform::WeakRef<GameObject>& go, bool pressed) {
        platform::ui::UiEventListener::Get(go.Get())->OnPress(pressed);
    }
    static std::string Label(GameObject* parent, const char* path) {
        GameObject* go = parent ? parent->Find(path) : nullptr;
        auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // `slot` counts from 0. Equip and Upgrade count from 1, while the evolve list is indexed from
    // 0: Wear(0, 25, 2) writes Equip(1), Upgrade(1) = 25 and EquipEvolves()[0] = 2.
    static void Wear(int slot, std::uint32_t level, std::uint32_t evolve) {
        auto worn = std::make_shared<Data::EquipData>();
        worn->SetID(static_cast<std::uint32_t>(slot + 1));
        worn->SetEID(1);
        UserData& user = UserData::Instance();
        user.Equip(slot + 1)->SetValue(worn);
        user.Upgrade(slot + 1)->SetValue(level);
        user.EquipEvolves()[static_cast<std::size_t>(slot)]->SetValue(evolve);
    }
    // Publishes a change that carries an empty list, not a null one. The tests read the labels
    // straight after it without stepping a frame, so the redraw has to happen within Publish.
    static void BuffChange(bool tower) {
        Data::MessageParamBuffChange m;
        m.newBuff = std::make_shared<std::vector<Data::BuffData>>();
        m.IsTowerBuff = tower;
        platform::rx::MessageBroker::Default().Publish(m);
    }

    TestSupport::TableRows rows;
    std::shared_ptr<CountingSeam> seam;
};

// AttrText is static and takes the buffs as a map, so this needs neither a menu nor the fixture.
TEST(RoleMenuAttrText, RoundsUpWithThePagesSuffixAndMarksMissingAndEmptyRows) {
    const std::map<std::uint32_t, float> buffs{
        {101, 0.125f}, {100, 1234.2f}, {110, 3.0f}, {113, 0.07f}};
    struct Case {
        std::uint32_t id;
        int page;
        const char* text;
    };
    // Page 1 prints percent: 0.125 gives 12.5 and rounds up to 13%. Page 0 prints the plain
    // number, 1234.2 as 1235. Id 105 is not in the map and reads "0"; id 0 stands for an empty row
    // and reads as nothing. The 0.07 case guards the rounding: 0.07f lies slightly above 0.07, so
    // a product taken in double precision would round up to 8%.
    for (const Case c : {Case{101, 1, "13%"}, Case{100, 0, "1235"}, Case{110, 0, "3"},
                         Case{113, 1, "7%"}, Case{105, 0, "0"}, Case{0, 1, ""}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RoleMenuLogic::AttrText(buffs, c.id, c.page), c.text);
    }
}

TEST_F(RoleMenuTest, TheArrowCyclesThroughTheSkillPageOnlyWhenThereArePromotionSkills) {
    // Opens a new menu for each count, so the page starts from 0 again. It checks with EXPECT
    // because the fatal ASSERT forms return void and cannot be used in a lambda that returns a
    // value.
    const auto pageAfterClicks = [&](int clicks) {
        RoleMenuLogic* menu = OpenRole();
        EXPECT_NE(menu, nullptr);
        for (int i = 0; i < clicks; ++i)
            Click(menu->BtnArrow);
        // Both values are read before the menu is closed below; the frames stepped after that let
        // the closing finish before the next opening.
        const int page = menu->Page();
        const bool skills = menu->GetGameObject()->Find("SkillPanel")->ActiveSelf();
        menu->unpopMe(false);
        Step(30);
        return std::pair{page, skills};
    };
    // No promotion row: pages 0 and 1 only.
    EXPECT_EQ(pageAfterClicks(2), (std::pair{0, false}));

    // Loaded between two openings, so the next menu is built with promotion skills. The 0 in Buff
    // is dropped and the buffs come before the skills, which gives the ids 501 and 502 checked
    // further down.
    rows.Load<Config::PromotionConfigTable>(
        R"({"Contents":{"1":{"Param":[{"BestRank":10,"Buff":[0,501],"ProSkill":[502]}]}}})");
    EXPECT_EQ(pageAfterClicks(1), (std::pair{1, false}));
    EXPECT_EQ(pageAfterClicks(2), (std::pair{2, true}));
    EXPECT_EQ(pageAfterClicks(3), (std::pair{0, false}));

    // A buff change on page 1 draws page 0 and keeps the counter: the next click shows the skills.
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->SkillIds(), (std::vector<std::uint32_t>{501, 502}));
    GameObject* row0 = menu->Attrs[0].Get();
    Click(menu->BtnArrow);
    EXPECT_EQ(Label(row0, "name"), UI::TranslationManager::GetTransResultById(10551));
    // The tower flag is set here and clear in the test of the creation's buff watch; the page is
    // redrawn in both cases.
    BuffChange(true);
    EXPECT_EQ(Label(row0, "name"), UI::TranslationManager::GetTransResultById(10542));
    EXPECT_EQ(menu->Page(), 1);
    Click(menu->BtnArrow);
    EXPECT_TRUE(menu->GetGameObject()->Find("SkillPanel")->ActiveSelf());
    EXPECT_FALSE(menu->GetGameObject()->Find("AttrPanel")->ActiveSelf());
}

TEST_F(RoleMenuTest, TheArtifactButtonWaitsForTheFirstArtifactAndCountsLevelsAboveOne) {
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    GameObject* button = menu->BtnArtifact.Get();
    EXPECT_FALSE(button->ActiveSelf());
    // The same object is put in the list and then worn, so the level set on it later is the one
    // the button shows.
    auto artifact = std::make_shared<Data::ArtifactData>();
    artifact->SetID(1);
    UserData::Instance().Artifacts()->Add(artifact);
    EXPECT_TRUE(button->ActiveSelf());
    UserData::Instance().Artifact()->SetValue(artifact);
    EXPECT_TRUE(button->Find("bg_lv")->ActiveSelf());
    // A new artifact prints no mark at all, not "+0". The mark is the level minus one, so level 3
    // reads "+2".
    EXPECT_EQ(Label(button, "count"), "");
    artifact->Level()->SetValue(3);
    EXPECT_EQ(Label(button, "count"), "+2");
}

// Press and click arrive as separate events: a click turns by 30 degrees, while a hold starts a
// routine that waits half a second before it turns.
TEST_F(RoleMenuTest, ArrowClicksStepThirtyAHoldTurnsTheOtherWayAfterHalfASecondAndTapsAnimate) {
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    // Held under 0.5 s: only the click of the release.
    Press(menu->ArrowRight, true);
    Step(10);
    Press(menu->ArrowRight, false);
    Click(menu->ArrowRight);
    Step(30);  // the first hold's routine ends once its half second is over
    EXPECT_FLOAT_EQ(menu->TotalTurn().y, 30);
    // Held a second: 2 degrees back per frame once the half second is over.
    Press(menu->ArrowRight, true);
    Step(30);
    Press(menu->ArrowRight, false);
    Step(2);
    // Thirty frames make the second, about fifteen of them after the wait, at 2 degrees each: some
    // 30 degrees back from 30. The bounds of 10 and -10 accept between ten and twenty turning
    // frames, which leaves room for the frames around the press and the release.
    EXPECT_LT(menu->TotalTurn().y, 30 - 2 * 10);
    EXPECT_GT(menu->TotalTurn().y, 30 - 2 * 20);
    Click(menu->ArrowLeft);
    // The drag is mostly vertical, yet x stays 0: dragging does not tilt the model.
    menu->RotatePlayerUIOnDrag(nullptr, {5, 40});
    EXPECT_FLOAT_EQ(menu->TotalTurn().x, 0);

    // Successive taps on the model step through its animations, attack1 first and Run after it.
    Click(menu->ViewCollider);
    EXPECT_EQ(menu->CurrentAnimation(), "attack1");
    Click(menu->ViewCollider);
    EXPECT_EQ(menu->CurrentAnimation(), "Run");
}

TEST_F(RoleMenuTest, TheCreationsBuffWatchEndsAtTheFirstHideWhileThePagesStillRedraw) {
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    // One hide is enough to end the watch, and showing the menu again does not bring it back.
    menu->GetGameObject()->SetActive(false);
    menu->GetGameObject()->SetActive(true);
    EXPECT_FALSE(menu->HasCreationObserver());
    auto* value = menu->Attrs[0].Get()->Find("txt")->GetComponent<platform::ui::UiLabel>();
    // With no buffs the row reads "0" before the change as well. The marker text makes the redraw
    // visible: if no redraw came, "stale" would remain.
    value->SetText("stale");
    BuffChange(false);
    EXPECT_EQ(value->Text(), "0");
}

// RefineCap returns the cap and reports through its second argument whether the slot can be
// refined at all.
TEST_F(RoleMenuTest, TheRefineCapIsTheLeastOfTableHeroAndNextTenAndAnEvolveTakesTheSlotOut) {
    struct Case {
        std::uint32_t level, evolve, hero;
        bool takesPart;
        std::int64_t cap;
    };
    // Levels 20 and 29 at evolve level 2 both stop at 30. At level 30 with the same evolve level
    // the slot must evolve first and drops out. With the hero at 23 the cap is 23, although the
    // slot already stands at 25: it still takes part.
    for (const Case c : {Case{20, 2, 45, true, 30}, Case{29, 2, 45, true, 30},
                         Case{30, 2, 45, false, 0}, Case{25, 2, 23, true, 23}}) {
        SCOPED_TRACE(c.level);
        UserData::Instance().CurrentLevel()->SetValue(c.hero);
        Wear(0, c.level, c.evolve);
        bool takesPart = false;
        const std::int64_t cap = RoleMenuLogic::RefineCap(0, takesPart);
        EXPECT_EQ(takesPart, c.takesPart);
        // For a slot that drops out the cap is not compared, so the 0 in that row is a filler.
        if (c.takesPart) {
            EXPECT_EQ(cap, c.cap);
        }
    }
    // Nothing worn: no part.
    bool takesPart = true;
    // `takesPart` goes in as true, so the false read afterwards must have been written by the
    // call. Slot 3 has nothing worn in this test.
    RoleMenuLogic::RefineCap(3, takesPart);
    EXPECT_FALSE(takesPart);
}

TEST_F(RoleMenuTest, OneKeyRefineShowsOnlyBelowACapAndWithEnoughGoldSendsOnceWithoutADialog) {
    UserData& user = UserData::Instance();
    // A hero at 23 caps the slot below its level of 25, so there is nothing to refine and the
    // button stays hidden.
    user.CurrentLevel()->SetValue(23);
    Wear(0, 25, 2);
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->btnOneKeyRefine->ActiveSelf());

    // The cap rises to 30 and five levels at 10 gold are well within 1000. The button follows both
    // values while the menu stays open.
    user.CurrentLevel()->SetValue(45);
    user.Gold()->SetValue(1000);
    EXPECT_TRUE(menu->btnOneKeyRefine->ActiveSelf());
    // Stands in for the reply by raising slot 0 to its cap. At 30 with evolve level 2 the slot
    // drops out, which is why the remaining cost is 0.
    seam->onUpgrade = [&] { user.Upgrade(1)->SetValue(30); };
    Click(menu->btnOneKeyRefine);
    Step(5);
    EXPECT_EQ(seam->upgrades, 1);
    EXPECT_EQ(RoleMenuLogic::RefineCost(), 0);
}

TEST_F(RoleMenuTest, HoleLooksFollowTheSocketBitsAndTheGemOfEachFlatNumber) {
    UserData& user = UserData::Instance();
    Wear(0, 1, 0);
    user.Gem(1)->SetValue(7);  // hole 0 of slot 0, not punched
    // The bits count from 0 and the gems from 1, in the same order. Bit 8 is 1 * 8 + 0, hole 1 of
    // slot 0, and its gem is number 9.
    user.EquipSocket()->SetValue(1 << 8);
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    GameObject* grid = menu->BtnBodyParts[0]->Find("face/Grid");
    ASSERT_EQ(grid->GetTransform()->ChildCount(), 3);
    // Collects the names of all active parts, so a result of "0" also proves that the other two
    // are hidden; two looks shown at once would read "01".
    const auto look = [&](int hole) {
        GameObject* h = grid->GetTransform()->GetChild(hole)->GetGameObject();
        std::string shown;
        for (const char* part : {"0", "1", "2"})
            if (h->Find(part)->ActiveSelf())
                shown += part;
        return shown;
    };
    EXPECT_EQ(look(0), "0");  // a gem in an unpunched hole still looks locked
    EXPECT_EQ(look(1), "1");  // bit 8: hole 1 of slot 0, punched and empty
    // Hole 1 is punched, so its gem shows, and it does so without reopening the menu. Hole 2, bit
    // 16, stays locked.
    user.Gem(9)->SetValue(5);
    EXPECT_EQ(look(1), "2");
    EXPECT_EQ(look(2), "0");
}

TEST_F(RoleMenuTest, SlotClicksShareTheOpenPartAndAnEmptySlotWithNothingFittingShowsTheModel) {
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    // Nothing is worn in slot 2 and no equipment is held, so the model stays in view, though the
    // slot still becomes the open one.
    Click(menu->BtnBodyParts[2]);
    EXPECT_EQ(menu->BodyPart(), 2);
    EXPECT_TRUE(menu->ViewHolder->ActiveSelf());
    EXPECT_EQ(menu->state, 0);
    Click(menu->BtnFashion);
    // Fashion slots write the same BodyPart() as equipment slots: the index moves from 2 to 1.
    Click(menu->BtnFashionParts[1]);
    EXPECT_EQ(menu->BodyPart(), 1);
    EXPECT_TRUE(menu->FashionUI->ActiveSelf());
    EXPECT_FALSE(menu->EquipUI->ActiveSelf());
}

// Slot 0 at level 30 with evolve level 2 must evolve first; the evolve steps at 30 and 40 cost
// item 7. While the evolve guide is unfinished each level value of such a slot (the current one
// included) adds one watch of the item; slot 1 at level 5 needs no evolve and adds none. Once the
// items are held the guide points at the slot.
TEST_F(RoleMenuTest, EachLevelChangeBeforeTheEvolveGuideIsDoneAddsOneWatchOfTheEvolveItems) {
    // Loaded before the menu opens, because the first watch comes from the level the slot already
    // has at opening.
    rows.Load<Config::EquipEvolveTable>(R"({"Contents":{"1":{"Param":[
        {"Level":30,"Cost1id":7,"Cost1":2},{"Level":40,"Cost1id":7,"Cost1":2}]}}})");
    Wear(0, 30, 2);
    Wear(1, 5, 0);
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->EvolveWatches(), 1);
    // Upgrade counts from 1: these two changes belong to slot 0 and the next one to slot 1. The
    // total is 1 from the opening, 2 from here and 0 from slot 1, which makes 3.
    UserData::Instance().Upgrade(1)->SetValue(40);
    UserData::Instance().Upgrade(1)->SetValue(30);
    UserData::Instance().Upgrade(2)->SetValue(6);
    EXPECT_EQ(menu->EvolveWatches(), 3);
    EXPECT_EQ(menu->targetEquip.Get(), nullptr);  // item 7 not held
    // Two pieces meet the cost of the step at 30, and the waiting watches react to the count
    // without another level change.
    UserData::Instance().GetItemSafely(7)->Count()->SetValue(2);
    EXPECT_EQ(menu->targetEquip.Get(), menu->BtnBodyParts[0].Get());
}

// Two internal stages at promotion level 1: promote while below the second, then change job.
TEST_F(RoleMenuTest, ThePromotionButtonSaysPromoteBelowTheLastInternalStageElseChangeJob) {
    rows.Load<Config::PromotionConfigTable>(
        R"({"Contents":{"1":{"Param":[{"BestRank":10},{"BestRank":20}]}}})");
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    GameObject* button = menu->BtnTransfer.Get();
    EXPECT_EQ(Label(button, "Label"), UI::TranslationManager::GetTransResultById(10925));
    // The second of the two rows is the last stage, so the caption changes, again while the menu
    // stays open.
    UserData::Instance().InternalLevel()->SetValue(2);
    EXPECT_EQ(Label(button, "Label"), UI::TranslationManager::GetTransResultById(10530));
}

// The role menu hides itself only once the menu a button opens is there; without the vault the
// artifact button only tells so.
TEST_F(RoleMenuTest, ButtonsOpenTheirMenusByNameAndTheVaultButtonNeedsTheVault) {
    RoleMenuLogic* menu = OpenRole();
    ASSERT_NE(menu, nullptr);
    Click(menu->BtnBless);
    Step(30);
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf()) << "no blessing suit menu in this test";

    Click(menu->BtnTransfer);
    Step(30);
    EXPECT_NE(Main->getMenu("PromotionMenu"), nullptr);
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    // Shown again by hand, since opening the other menu has hidden it and the next button is to be
    // tried from a visible menu.
    menu->GetGameObject()->SetActive(true);

    // Registers a bare test menu under the name the config button asks for. It must come before
    // the click, because the role menu stays visible when there is no such menu, as with the
    // blessing button above.
    ORVEX_MENU("ConfigEditorMenu", UI::test::TestMenu);
    Click(menu->BtnConfig);
    Step(30);
    EXPECT_NE(Main->getMenu("ConfigEditorMenu"), nullptr);
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    menu->GetGameObject()->SetActive(true);

    Click(menu->BtnArtifact);
    Step(5);
    UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetGameObject()->Find("Content")->GetComponent<platform::ui::UiLabel>()->Text(),
              UI::TranslationManager::GetTransResultById(RoleMenuLogic::kVaultLockedText));
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Hero::test
