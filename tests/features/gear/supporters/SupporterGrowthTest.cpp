// The detail's skill-upgrade and passive panels: the cost display and its gate in both editions,
// the item confirmation, the after-upgrade view; passive slots by quality and skill level, the
// material list's filter, order and reuse, the outcome codes and the pending replacement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DetailFixture.h"
#include "Messages/TavernMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/InheritParamTable.h"
#include "features/gear/supporters/SupporterDetailLayouts.h"
#include "features/gear/supporters/SupporterEdition.h"
#include "features/gear/supporters/SupporterPassive.h"
#include "features/gear/supporters/UpgradeSupporterSkillMenu.h"
#include "platform/io/Files.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ModelFixture.h"
#include "state/records/SuperfluousSupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;
using UI::TranslationManager;

// Supporter 1006 can be raised with 5 coins (item 100002).
void HoldCoins(std::int64_t coins) {
    Data::UserData::Instance().Coin()->SetValue(coins);
}

// The cases put a single panel under Cards, without the detail menu around it, and feed it a
// record from Own. Counts and edition are set directly, so each rule of the panel can be tried
// alone.
class SupporterGrowthTest : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        // The sample rows are changed as JSON after the base has set up, so these are the rows the
        // cases see.
        auto rows = nlohmann::json::parse(
            platform::Files::ReadAllText(TestSupport::TableRows::SampleFile("Support")));
        auto& c = rows["Contents"];
        c["1001"]["SkillLevel"] = 3;
        c["1006"]["SkillLevel"] = 3;
        // Two spare supporters teaching the same skill: an epic one with the lower id.
        for (auto [id, quality] : {std::pair{"20", 4}, std::pair{"25", 3}}) {
            // The whole row of 1001 is copied, so fields not named here stay valid. The key and
            // the ID field must agree. Id 20 gets the higher quality, so ordering by id and
            // ordering by quality give opposite results for the pair.
            c[id] = c["1001"];
            c[id]["ID"] = std::stoi(id);
            c[id]["Quality"] = quality;
            c[id]["Skill"]["TalentSkill"] = 3001;
        }
        Tables.Load<Config::SupportTable>(rows.dump());
        auto items = nlohmann::json::parse(UI::test::kItemRows);
        items["Contents"]["107001"] = {
            {"Name", "技能书"}, {"Ani", "book"}, {"Type", 19}, {"Rank", 4}};
        Tables.Load<Config::ItemTable>(items.dump());
        // Row 2 gives experience by the quality of the material: supporter 20 has quality 4 and
        // yields 200, the figure the pending replacement shows.
        Tables.Load<Config::InheritParamTable>(R"({"Contents": {
            "2": {"Params": [{"Quality": 3, "Value": 100}, {"Quality": 4, "Value": 200}]},
            "40010": {"Params": [{"Quality": 3, "Value": 107001}]}}})");
        // The edition is a static switch that several cases change; its value is kept here and put
        // back in TearDown, so no later test inherits it.
        japanese = SupporterEdition::Japanese;
    }
    void TearDown() override {
        SupporterEdition::Japanese = japanese;
        DetailFixture::TearDown();
    }

    // Writes the observable the panels listen to, so a panel already on screen follows the new
    // count without being shown again.
    static void Copies(std::uint32_t id, std::int32_t count) {
        UserData::Instance().GetSuperfluousSupporterCountObservable(id)->SetValue(count);
    }
    // Init comes before Show, and one frame runs before the panel is handed out. A case that
    // builds several panels destroys each before the next, as they all get the same name.
    UpgradeSupporterSkillMenu* SkillPanel(const std::shared_ptr<Data::SupporterData>& sd) {
        auto* panel = SupporterDetailLayouts::AddSkillUpgradePanel(Cards, "SkillUpgrade");
        panel->Init();
        panel->Show(sd);
        Step();
        return panel;
    }
    // Here the record goes in with Init, which starts the material list. The list grows by one box
    // a frame, so ten frames are enough for the handful of materials a case holds.
    SupporterPassive* PassivePanel(const std::shared_ptr<Data::SupporterData>& sd) {
        auto* panel = SupporterDetailLayouts::AddPassivePanel(Cards, "Passive");
        panel->Init(sd);
        Step(10);
        return panel;
    }
    // A wrong path gives null rather than a failure here, so callers must pass a path that exists
    // in the layout.
    static platform::ui::UiButton* ButtonAt(platform::GameObject* root, const std::string& path) {
        platform::GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiButton>() : nullptr;
    }
    // Sprite names in child order, hidden stars included. imgStar_1 is a reached star and
    // imgStar_2 one still missing: three of five reached read as three times imgStar_1, then twice
    // imgStar_2. Every child must carry a sprite.
    static std::vector<std::string> Stars(platform::GameObject* row) {
        std::vector<std::string> names;
        for (platform::Transform* t : row->GetTransform()->Children())
            names.push_back(
                t->GetGameObject()->GetComponent<platform::ui::UiSprite>()->SpriteName());
        return names;
    }
    // The ids of the visible boxes, supporters first and items after them, each group in its list
    // order. Hidden boxes are left out because the panel keeps boxes for reuse.
    static std::vector<std::uint32_t> Listed(SupporterPassive* panel) {
        std::vector<std::uint32_t> ids;
        for (auto* box : panel->SupporterBoxes()) {
            if (box->GetGameObject()->ActiveSelf())
                ids.push_back(box->Id());
        }
        for (auto* box : panel->ItemBoxes()) {
            if (box->GetGameObject()->ActiveSelf())
                ids.push_back(box->Id());
        }
        return ids;
    }
    UI::WhetherMenu* Question() const { return Main->getMenu<UI::WhetherMenu>(); }
    // The outcome code travels as text in the message field; success stays true, so the cases
    // differ by that code alone.
    static Message::TavernMsg Reply(const std::string& message) {
        Message::TavernMsg msg;
        msg.set_success(true);
        msg.set_message(message);
        return msg;
    }

    bool japanese = false;
};

// ---- Skill upgrade ----

TEST_F(SupporterGrowthTest, AtTheHighestSkillLevelNoCostButtonOrTargetIsShown) {
    auto* panel = SkillPanel(Own(1001, 5));
    platform::GameObject* go = panel->GetGameObject();
    EXPECT_FALSE(Active(go, "Normal/Count"));
    EXPECT_FALSE(Active(go, "Normal/btnUpgrade"));
    // The stars and rows are still there as objects at level 5; what counts is that every one of
    // them is hidden.
    for (platform::Transform* star : go->Find("Normal/TargetStars")->GetTransform()->Children())
        EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
    for (platform::Transform* row : go->Find("Normal/TargetEntries")->GetTransform()->Children())
        EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
}

// Paging from an owned supporter to one not owned: the page shows the new one, and its button no
// longer raises the one shown before.
TEST_F(SupporterGrowthTest, ASupporterNotOwnedOffersNoUpgradeOfTheOneShownBefore) {
    auto* panel = SkillPanel(Own(1001, 2));
    platform::GameObject* go = panel->GetGameObject();
    EXPECT_TRUE(Active(go, "Normal/btnUpgrade"));
    // Shown by id, as there is no record for a supporter that is not owned. The panel must let go
    // of the record of 1001, or a tap would still raise that one.
    panel->Show(1003u);
    Step();
    EXPECT_EQ(panel->Supporter(), nullptr);
    EXPECT_FALSE(Active(go, "Normal/btnUpgrade"));
    EXPECT_FALSE(Active(go, "Normal/Count"));
    // Back to the owned one: what the page before has hidden must be shown again.
    panel->Show(Own(1001, 2));
    Step();
    EXPECT_TRUE(Active(go, "Normal/btnUpgrade"));
}

TEST_F(SupporterGrowthTest, TheCostLabelAndButtonFollowTheCopiesHeldAndTheEdition) {
    // The expected label is two colour tags and then the figures. The first tag is white in both
    // checks; the second is red while copies are short, as with 1/3, and white once 3/3 is
    // reached.
    const std::string normal = UI::KZExtensions::Color2String({1, 1, 1, 1});
    const std::string shortTag = UI::KZExtensions::Color2String({1, 0, 0, 1});
    // The items column is the coins held, against a price of 5: in the edition 4 keep the button
    // closed and 5 open it. The item text stays hidden in all four rows, where one copy is held;
    // the case after this one holds none and sees it.
    struct Case {
        std::uint32_t id;
        bool japanese;
        std::int64_t items;
        bool enabled, itemTextShown;
    } cases[] = {
        {1001, false, 0, false, false},  // no replacement item: one copy of three is short
        {1006, false, 0, true, false},   // outside the edition the item is offered on the tap
        {1006, true, 4, false, false},   // in the edition only a held amount opens it
        {1006, true, 5, true, false},
    };
    for (const Case& c : cases) {
        // Edition, coins and copies are set before the panel is built, so its first display
        // already reflects them.
        SupporterEdition::Japanese = c.japanese;
        HoldCoins(c.items);
        Copies(c.id, 1);
        auto* panel = SkillPanel(Own(c.id, 2));
        platform::GameObject* go = panel->GetGameObject();
        EXPECT_EQ(Text(go, "Normal/Count"), normal + shortTag + "1/3") << c.id;
        EXPECT_EQ(ButtonAt(go, "Normal/btnUpgrade")->IsEnabled(), c.enabled)
            << c.id << " " << c.japanese << " " << c.items;
        EXPECT_EQ(Active(go, "Normal/ItemCount"), c.itemTextShown) << c.id;
        // The target of skill level 2 is level 3: three stars reached and two missing.
        EXPECT_EQ(Stars(go->Find("Normal/TargetStars")),
                  (std::vector<std::string>{"imgStar_1", "imgStar_1", "imgStar_1", "imgStar_2",
                                            "imgStar_2"}));
        // No frame runs between this change and the checks, so the panel has to react to the count
        // itself.
        Copies(c.id, 3);  // enough copies open the button in every case
        EXPECT_TRUE(ButtonAt(go, "Normal/btnUpgrade")->IsEnabled());
        EXPECT_EQ(Text(go, "Normal/Count"), normal + normal + "3/3");
        // The next row builds a panel of the same name; the extra frame lets the removal take
        // effect first.
        platform::GameObject::Destroy(go);
        Step();
    }
}

TEST_F(SupporterGrowthTest, WithoutCopiesTheItemIsOfferedAndATapAsksFirst) {
    // Fewer than the price of 5 on purpose: the question is asked all the same, and it names both
    // the price and the 2 held.
    HoldCoins(2);
    auto* panel = SkillPanel(Own(1006, 2));
    platform::GameObject* go = panel->GetGameObject();
    ASSERT_TRUE(Active(go, "Normal/ItemCount"));
    EXPECT_EQ(Text(go, "Normal/ItemCount"), TranslationManager::FormatById(10865, "硬币", 5));
    Click(go->Find("Normal/btnUpgrade"));
    Step(2);
    UI::WhetherMenu* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_THAT(question->Title->Text(),
                testing::HasSubstr(TranslationManager::FormatById(
                    10864, "硬币", 5,
                    Config::SupportTable::Instance()->GetName(
                        Config::SupportTable::Instance()->GetSupporterConfigById(1006)),
                    "硬币", 2)));
    // The left button declines.
    Click(question->btnLeft);  // no: nothing more
    Step(5);
    EXPECT_EQ(Question(), nullptr);
}

TEST_F(SupporterGrowthTest, WithNeitherCopiesNorItemTheButtonIsClosedAndATapDoesNothing) {
    auto* panel = SkillPanel(Own(1001, 2));
    EXPECT_FALSE(ButtonAt(panel->GetGameObject(), "Normal/btnUpgrade")->IsEnabled());
    // A closed button would swallow the click, so the coroutine is started directly to show that
    // it also stops by itself when nothing can pay.
    panel->StartCoroutine(panel->Upgrade());
    Step(2);
    EXPECT_EQ(Question(), nullptr);
}

TEST_F(SupporterGrowthTest, TheAfterUpgradeViewShowsTheStepWithItsVoice) {
    const auto& row = Config::SupportTable::Instance()->GetSupporterConfigById(1001);
    // The voices are references into the table's row, so the table must not be loaded again while
    // the cases run. Reaching level 5 plays vo4; level 2 plays vo3.
    struct Case {
        std::uint32_t level;
        const std::string& voice;
    } cases[] = {{5, row.vo4()}, {2, row.vo3()}};
    for (const Case& c : cases) {
        auto* panel = SkillPanel(Own(1001, c.level));
        panel->ShowAfterUpgrade();
        platform::GameObject* go = panel->GetGameObject();
        EXPECT_EQ(panel->LastVoice(), c.voice) << c.level;
        EXPECT_TRUE(Active(go, "Result"));
        EXPECT_FALSE(Active(go, "Normal"));
        // The record already holds the new level, so the step shown is from 1 to 2: before it the
        // second star is missing, after it the second is reached and the third is missing.
        if (c.level == 2) {
            EXPECT_EQ(Stars(go->Find("Result/PreStars"))[0], "imgStar_1");
            EXPECT_EQ(Stars(go->Find("Result/PreStars"))[1], "imgStar_2");
            EXPECT_EQ(Stars(go->Find("Result/CurStars"))[1], "imgStar_1");
            EXPECT_EQ(Stars(go->Find("Result/CurStars"))[2], "imgStar_2");
        }
        Click(go->Find("Result/btnConfirmAfterUpgrade"));
        EXPECT_TRUE(Active(go, "Normal"));
        platform::GameObject::Destroy(go);
        Step();
    }
}

// ---- Passive skills and inheritance ----

TEST_F(SupporterGrowthTest, PassiveSlotsOpenBySkillLevelAndShowTheQualitysMost) {
    // A rare supporter shows three of the six slots. At skill level 2 only the first is open; the
    // other two are visible but locked and give the hint for their unlocking, and the last three
    // are hidden.
    auto sd = Own(1001, 2);  // rare
    sd->PassiveSkills()->Add(50042);
    auto* panel = PassivePanel(sd);
    const auto& slots = panel->_passiveSkills;
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_TRUE(slots[0]->ActiveSelf());
    EXPECT_TRUE(skills[slots[0].Get()].enabled);
    EXPECT_EQ(skills[slots[0].Get()].id, 50042u);
    for (int i : {1, 2}) {
        EXPECT_TRUE(slots[i]->ActiveSelf()) << i;
        EXPECT_FALSE(skills[slots[i].Get()].enabled) << i;
        EXPECT_EQ(skills[slots[i].Get()].hint, sd->GetUnlockHint(i)) << i;
    }
    for (int i : {3, 4, 5})
        EXPECT_FALSE(slots[i]->ActiveSelf()) << i;
    EXPECT_TRUE(panel->_maxEffect[0]->ActiveSelf());  // a last digit of 2: the highest level
    // The slot follows the list without being shown again: with the last digit down to 1 the mark
    // for the highest level goes and the new id is drawn.
    sd->PassiveSkills()->Set(0, 50041);
    EXPECT_FALSE(panel->_maxEffect[0]->ActiveSelf());
    EXPECT_EQ(skills[slots[0].Get()].id, 50041u);
}

TEST_F(SupporterGrowthTest, TheMaterialListLeavesOutWhatCannotBeSpentAndOrdersByUse) {
    auto sd = Own(1001, 2);
    sd->PassiveSkills()->Add(5002);  // the family of 1004's talent 5004, at its highest level
    // Five counts for five outcomes: 1002 has nothing to spend, 1005 is barred despite its two
    // copies, and 20, 25 and 1004 remain to be ordered.
    for (auto [id, count] : {std::pair{1002u, 0}, {1005u, 2}, {20u, 1}, {25u, 1}, {1004u, 1}})
        Copies(id, count);
    Hold(107001, 0);
    auto* panel = PassivePanel(sd);
    // 1002 holds no copy, 1005 may not be spent, the skill item is not held.
    EXPECT_EQ(Listed(panel), (std::vector<std::uint32_t>{25, 20, 1004}));
    auto* full = panel->SupporterBoxes()[2];
    EXPECT_EQ(TextOf(full, full->_inheritState), TranslationManager::GetTransResultById(10823));
    // SortBox is a comparison: a positive result puts its first argument after the second, a
    // negative one before it.
    EXPECT_GT(panel->SortBox(*full, *panel->SupporterBoxes()[0]), 0);
    EXPECT_LT(panel->SortBox(*panel->SupporterBoxes()[0], *panel->SupporterBoxes()[1]), 0);
    EXPECT_EQ(TextOf(panel->SupporterBoxes()[0], panel->SupporterBoxes()[0]->_inheritState),
              TranslationManager::GetTransResultById(10825));
}

TEST_F(SupporterGrowthTest, OutcomeCodesPickThePanelAndEveryNumberRebuildsTheList) {
    auto sd = Own(1001, 2);
    Copies(20, 1);
    auto* panel = PassivePanel(sd);
    panel->ShowInheritPanel(sd);
    platform::GameObject* go = panel->GetGameObject();
    // A code without a panel of its own, such as 9 or 12, still rebuilds the list, as the material
    // may be spent. Text that is no number leaves the list as it was.
    struct Case {
        const char* message;
        const char* panel;  // shown after, or none
        bool rebuilds;
    } cases[] = {{"0", "Inherit/Fail", true},
                 {"9", nullptr, true},
                 {"12", nullptr, true},
                 {"abc", nullptr, false}};
    std::uint32_t next = 25;
    for (const Case& c : cases) {
        // Clears what the previous row has shown, so a visible result panel can only come from
        // this row's code.
        panel->HideInheritPanel();
        Copies(next, 1);  // a new spare supporter appears only with a rebuild
        panel->ParseMsg(Reply(c.message), {});
        Step(5);
        const auto listed = Listed(panel);
        EXPECT_EQ(std::find(listed.begin(), listed.end(), next) != listed.end(), c.rebuilds)
            << c.message;
        // The null test comes first, because a std::string must not be built from the null of the
        // rows without a panel.
        for (const char* result : {"Inherit/Fail", "Inherit/GetTalent", "Inherit/UpgradeTalent"})
            EXPECT_EQ(Active(go, result), c.panel && std::string(c.panel) == result) << c.message;
        Copies(next, 0);
        // Each row needs an id the list has not shown yet, or a missing rebuild would go
        // unnoticed. The four rows use 25, 1004, 1002 and 1003.
        next = next == 25 ? 1004 : next == 1004 ? 1002 : 1003;
    }
    // The replies came with an empty second argument, so the failure text names 0 experience. It
    // can still be read although later rows have hidden the panel.
    EXPECT_EQ(Text(go, "Inherit/Fail/Exp"),
              TranslationManager::FormatById(10843, UI::MenuBaseExtensions::ToFormattedFigure(0)));
}

TEST_F(SupporterGrowthTest,
       APendingReplacementShowsAgainUntilAnsweredAndAnAnswerWithoutOneSendsNothing) {
    // The pending state is made of three fields: the material 20, the skill 30010 it would bring
    // and the slot it would replace. Index 0 makes 50040 the origin.
    auto sd = Own(1001, 2);
    sd->PassiveSkills()->Add(50040);
    sd->TargetSupporter()->SetValue(20);
    sd->TargetSkill()->SetValue(30010);
    sd->TargetIndex()->SetValue(0);
    auto* panel = PassivePanel(sd);
    platform::GameObject* go = panel->GetGameObject();
    // A click on the trigger only closes the panel and is no answer, so the second opening must
    // show the same offer again.
    for (int open = 0; open < 2; ++open) {
        Click(go->Find("btnShowInherit"));
        EXPECT_TRUE(Active(go, "Inherit/ReplaceTalent")) << open;
        EXPECT_EQ(skills[go->Find("Inherit/ReplaceTalent/Origin")].id, 50040u);
        EXPECT_EQ(skills[go->Find("Inherit/ReplaceTalent/Target")].id, 30010u);
        EXPECT_EQ(
            Text(go, "Inherit/ReplaceTalent/Exp"),
            TranslationManager::FormatById(10843, UI::MenuBaseExtensions::ToFormattedFigure(200)));
        Click(go->Find("Inherit/Trigger"));
        EXPECT_FALSE(Active(go, "Inherit"));
    }
    Click(go->Find("btnShowInherit"));
    sd->TargetSupporter()->SetValue(0);  // answered elsewhere: the buttons only dismiss the panel
    Click(go->Find("Inherit/ReplaceTalent/btnConfirm"));
    Step(2);
    EXPECT_FALSE(Active(go, "Inherit/ReplaceTalent"));
    // With nothing pending the panel falls back to the choice of a material, and the next opening
    // starts there too.
    EXPECT_TRUE(Active(go, "Inherit/Select"));
    Click(go->Find("btnShowInherit"));
    EXPECT_TRUE(Active(go, "Inherit/Select"));
}

TEST_F(SupporterGrowthTest, AReplacementIndexOutsideThePassivesClearsTheOriginAndIsLogged) {
    auto sd = Own(1001, 2);
    sd->PassiveSkills()->Add(50040);
    sd->TargetSupporter()->SetValue(20);
    sd->TargetSkill()->SetValue(30010);
    // Only one passive is held, so index 3 points past the end of the list.
    sd->TargetIndex()->SetValue(3);
    auto* panel = PassivePanel(sd);
    platform::GameObject* origin = panel->GetGameObject()->Find("Inherit/ReplaceTalent/Origin");
    // A mark that no skill uses here: finding 0 afterwards proves that the panel cleared the
    // widget, not that it was never written.
    skills[origin].id = 777;
    Flint::FlintLog::LogErrors = true;
    // Capturing starts once the panel is built, so the single error counted below comes from
    // ShowResultPanel.
    Data::ModelTest::LogCapture log;
    panel->ShowResultPanel(sd);
    EXPECT_EQ(skills[origin].id, 0u);
    EXPECT_EQ(log.Of(platform::LogType::Error).size(), 1u);
}

TEST_F(SupporterGrowthTest, ARebuildDuringARebuildLeavesOneBoxPerMaterial) {
    auto sd = Own(1001, 2);
    // Four supporters and one kind of item: the finished list must have exactly five boxes.
    for (std::uint32_t id : {20u, 25u, 1002u, 1004u})
        Copies(id, 1);
    Hold(107001, 2);
    auto* panel = SupporterDetailLayouts::AddPassivePanel(Cards, "Passive");
    panel->Init(sd);  // adds one box a frame
    // After one frame the first build is still under way when the next begins. Each new build has
    // to end the one before it, or both would go on adding boxes and the counts below would be
    // exceeded.
    Step();
    panel->InitBoxesAsync();  // a reply arrives
    Step();
    panel->InitBoxesAsync();
    Step(10);
    EXPECT_EQ(panel->SupporterBoxes().size(), 4u);
    EXPECT_EQ(panel->ItemBoxes().size(), 1u);
    // 1002 teaches no skill (talent 0): first.
    EXPECT_EQ(Listed(panel), (std::vector<std::uint32_t>{1002, 25, 20, 1004, 107001}));
}

TEST_F(SupporterGrowthTest, OnlyTheJapaneseEditionAsksBeforeSpendingAMaterial) {
    auto sd = Own(1001, 2);
    Copies(20, 1);
    for (bool edition : {false, true}) {
        SupporterEdition::Japanese = edition;
        auto* panel = PassivePanel(sd);
        // The click handler is called directly with the only material, supporter 20; in the other
        // edition no question may come up.
        panel->OnBoxClick(panel->SupporterBoxes()[0]);
        Step(2);
        UI::WhetherMenu* question = Question();
        EXPECT_EQ(question != nullptr, edition);
        if (question) {
            EXPECT_THAT(
                question->Title->Text(),
                testing::HasSubstr(TranslationManager::FormatById(
                    30015, Config::SupportTable::Instance()->GetName(
                               Config::SupportTable::Instance()->GetSupporterConfigById(20)))));
            // Declined, and the question is given time to close before the panel that asked it is
            // destroyed.
            Click(question->btnLeft);
            Step(5);
        }
        platform::GameObject::Destroy(panel->GetGameObject());
        Step();
    }
}

}  // namespace
}  // namespace Orvex::Supporters::test
