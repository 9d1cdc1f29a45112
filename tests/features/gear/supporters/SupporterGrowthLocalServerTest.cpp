// The detail's skill-upgrade and passive panels, the sale and the hero exchange signed in to the
// local server with the sample gear, each checked against the stored record; a forged sale of a
// limited supporter and an exchange outside the table or its limit store nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "SupporterServerFixture.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "devserver/gear/InheritDraws.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SellSupporterMenu.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/gear/supporters/SupporterEvolveMenu.h"
#include "features/gear/supporters/SupporterPassive.h"
#include "features/gear/supporters/SupporterUpgradeMenu.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/UpgradeSupporterSkillMenu.h"
#include "framework/ClientTime.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "state/records/SupporterData.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/UITab.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;

// The sale pays out the first item. The two books teach skills of different families: the
// inheritance case is offered 12340 by the first and 22340 by the second.
constexpr std::uint32_t kTicket = 108001, kSkillBook = 107001, kSkillBook2 = 107002;

// Each case edits the sample record in SignIn, opens a menu under main, acts on it and waits with
// StepUntil for the stored record. The client's own data is waited for separately, because it may
// follow the stored change by some frames.
class SupporterGrowthLocalServerTest : public SupporterServer {
protected:
    void SetUp() override {
        devserver::InheritDraws::Seed = 9;  // its first draw, 0.01, succeeds at the chance of 0.5
        SupporterServer::SetUp();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        main = MakeMenuRoot();
        UI::PopupMenus::RegisterAll();
        // Every frame counts as a thirtieth of a second, so Step(10) stands for a third of a
        // second however fast the test runs.
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        SupporterCardSeams::Reset();
        SupporterCardLayouts::Install();
        // The recorder goes in last, after Reset and Install, so neither of them can replace it.
        // It keeps the id a widget was last given, which lets a case compare skill ids instead of
        // translated text.
        SupporterCardSeams::Current().SkillBoxSetDescription =
            [this](platform::GameObject* widget, std::uint32_t id, std::uint32_t) {
                skills[widget] = id;
            };
    }
    void TearDown() override {
        UI::MenuSeams::Reset();
        // The hook captures this fixture, so it is dropped while the fixture still exists; a later
        // call would write into a destroyed map.
        SupporterCardSeams::Reset();
        SupporterServer::TearDown();
        // The seed is static and would otherwise carry over into later tests of the same process.
        devserver::InheritDraws::Seed = 0;
    }

    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // The driver finds its target by path, so the names of all parents are put in front, up to the
    // root. Objects that share a path cannot be told apart this way; for those, call OnClick on
    // the button itself, as the material boxes do.
    static void Click(platform::GameObject* go) {
        std::string path = go->Name();
        for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        platform::ui::UiDriver::Click(path);
    }
    // The spare copies and the skill book of the cases, and supporter 1006 (its skill can be
    // raised with coins).
    static void Spares(Data::CharacterDataProto& r) {
        // The order matters: the skill-upgrade case removes the last two entries to be rid of 1005
        // and 1006. The counts are used too: three copies of 1004 sell for 6 tickets, and the four
        // of 1005 must survive the forged sale.
        for (auto [id, count] : {std::pair{1004u, 3}, {1006u, 2}, {1005u, 4}}) {
            auto* copies = r.add_superfluoussupporters();
            copies->set_id(id);
            copies->set_count(count);
        }
        for (std::uint32_t id : {kSkillBook, kSkillBook2}) {
            auto* book = r.add_items();
            book->set_id(id);
            book->set_count(1);
        }
        auto* s = r.add_supporters();
        s->set_id(1006);
        s->set_level(1);
        s->set_skilllevel(1);
        // The 150 diamonds pay for one exchange at 100 and leave 50.
        r.set_coin(7);
        r.set_diamond(150);
    }
    // Ten frames give the menu time to open and build its panels. The result can be null, so
    // callers assert on it before they use the detail.
    SupporterDetailMenuLogic* OpenById(std::uint32_t id) {
        main->popMenu<SupporterDetailMenuLogic>("SupporterDetailMenu", {}, true,
                                                UI::MenuBase::Param{id});
        Step(10);
        return main->getMenu<SupporterDetailMenuLogic>();
    }
    UI::WhetherMenu* Question() const { return main->getMenu<UI::WhetherMenu>(); }
    // Reads the record afresh on every call, so it can serve as the condition of a wait. A
    // supporter that is not held gives an empty message with all fields zero; passiveskills(0) may
    // be read only once the list is known to hold an entry.
    Data::SupporterProto StoredSupporter(std::uint32_t id) {
        const Data::CharacterDataProto r = Stored();
        for (const auto& s : r.supporters()) {
            if (s.id() == id)
                return s;
        }
        return {};
    }
    // No entry and an entry with count 0 both give 0, so a case does not depend on which of the
    // two the server leaves behind after the last copy is spent.
    std::int32_t StoredCopies(std::uint32_t id) {
        const Data::CharacterDataProto r = Stored();
        for (const auto& s : r.superfluoussupporters()) {
            if (s.id() == id)
                return s.count();
        }
        return 0;
    }
    std::int64_t StoredItem(std::uint32_t id) {
        const Data::CharacterDataProto r = Stored();
        for (const auto& item : r.items()) {
            if (item.id() == id)
                return item.count();
        }
        return 0;
    }
    // The select button of the material box of `id` once the list holds it (the boxes share one
    // name, so a click goes to the button itself).
    platform::ui::UiButton* Material(SupporterPassive* passive, std::uint32_t id) {
        platform::ui::UiButton* found = nullptr;
        StepUntil([&] {
            Step();
            for (auto* box : passive->SupporterBoxes()) {
                if (box->Id() == id && box->GetGameObject()->ActiveSelf())
                    found = box->btnArrange.Get(box->GetGameObject());
            }
            for (auto* box : passive->ItemBoxes()) {
                if (box->Id() == id && box->GetGameObject()->ActiveSelf())
                    found = box->_btnArrange.Get();
            }
            return found != nullptr;
        });
        return found;
    }

    UI::MainMenuUIGroupManager* main = nullptr;
    std::map<platform::GameObject*, std::uint32_t> skills;  // what each skill widget shows
};

TEST_F(SupporterGrowthLocalServerTest, InheritancesAddReplaceOrKeepPassivesAsAnswered) {
    SignIn("93", [](Data::CharacterDataProto& r) {
        Spares(r);
        for (auto& s : *r.mutable_supporters()) {
            if (s.id() == 1002)
                s.clear_passiveskills();  // its slot free for the inheritance
        }
    });
    auto* detail = OpenById(1002);  // epic at skill level 1: one open slot, none filled
    ASSERT_NE(detail, nullptr);
    SupporterDetail* view = detail->Detail();
    ASSERT_TRUE(view->_upgrade && view->_evolve && view->_skillUpgrade && view->_passive);
    ASSERT_TRUE(view->TabDetail() && view->TabUpgrade());
    EXPECT_TRUE(view->_passive->GetGameObject()->ActiveInHierarchy());  // the detail tab's panel
    SupporterPassive* passive = view->_passive.Get();
    platform::GameObject* go = passive->GetGameObject();
    Click(go->Find("btnShowInherit"));

    // A new skill in the free slot: code 11. The sample talents 5004 and 5006 are of family 500.
    platform::ui::UiButton* legend = Material(passive, 1004);
    ASSERT_NE(legend, nullptr);
    legend->OnClick();
    // The size is awaited first; only then may index 0 be read below.
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1002).passiveskills_size() == 1; }));
    ASSERT_TRUE(StepUntil([&] { return go->Find("Inherit/GetTalent")->ActiveSelf(); }));
    // The last digit is the level within the family: the skill enters as 5000, not as the
    // material's own 5004, and the next material of family 500 lifts it to 5001.
    EXPECT_EQ(StoredSupporter(1002).passiveskills(0), 5000u);
    EXPECT_EQ(StoredCopies(1004), 2);
    // This one object is read to the end of the case, so the replies have to update it in place
    // rather than put a new one in the client's store.
    const auto sd = UserData::Instance().GetSupporter(1002);
    EXPECT_EQ(sd->PassiveSkills()->Count(), 1);
    Click(go->Find("Inherit/GetTalent"));

    // The same family again raises it: code 1.
    Material(passive, 1006)->OnClick();
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1002).passiveskills(0) == 5001u; }));
    ASSERT_TRUE(StepUntil([&] { return go->Find("Inherit/UpgradeTalent")->ActiveSelf(); }));
    EXPECT_EQ(skills[go->Find("Inherit/UpgradeTalent/Skill")], 5001u);
    Click(go->Find("Inherit/UpgradeTalent"));

    // No free slot for a skill book's family: code 7 offers a replacement; refusing keeps the skill.
    Material(passive, kSkillBook)->OnClick();
    ASSERT_TRUE(StepUntil([&] { return go->Find("Inherit/ReplaceTalent")->ActiveSelf(); }));
    // The field holds the id of the spent material even when that is an item and not a supporter.
    // The book is already gone while the answer is pending, as the item count below shows.
    EXPECT_EQ(StoredSupporter(1002).targetsupporter(), kSkillBook);
    EXPECT_EQ(sd->TargetSkill()->Value(), 12340u);
    EXPECT_EQ(StoredItem(kSkillBook), 0);
    Click(go->Find("Inherit/ReplaceTalent/btnRefuse"));
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1002).targetsupporter() == 0; }));
    ASSERT_TRUE(StepUntil([&] { return !go->Find("Inherit/ReplaceTalent")->ActiveSelf(); }));
    EXPECT_EQ(StoredSupporter(1002).passiveskills(0), 5001u);

    // The other book the same way; accepting takes its skill.
    Material(passive, kSkillBook2)->OnClick();
    ASSERT_TRUE(StepUntil([&] { return go->Find("Inherit/ReplaceTalent")->ActiveSelf(); }));
    Click(go->Find("Inherit/ReplaceTalent/btnConfirm"));
    // The replacement takes over slot 0, so 5001 is gone and the list does not grow.
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1002).passiveskills(0) == 22340u; }));
    ASSERT_TRUE(StepUntil([&] { return (*sd->PassiveSkills())[0] == 22340u; }));
    EXPECT_EQ(StoredSupporter(1002).targetsupporter(), 0u);
}

TEST_F(SupporterGrowthLocalServerTest, TheSkillUpgradeSpendsTheReplacementItemAfterTheQuestion) {
    // Five coins are exactly the price for 1006, so the upgrade must end at 0. With no copies
    // left, the coins are the only way to pay.
    SignIn("94", [](Data::CharacterDataProto& r) {
        Spares(r);
        r.mutable_superfluoussupporters()->RemoveLast();  // 1005
        r.mutable_superfluoussupporters()->RemoveLast();  // 1006: no copy of it held
        r.set_coin(5);
    });
    auto* detail = OpenById(1006);
    ASSERT_NE(detail, nullptr);
    UI::UITab* tab = detail->Detail()->TabUpgrade();
    // The upgrade panel is on the second tab and has to be brought up before its button can be
    // clicked.
    Click(tab->TabButton.Get()->GetGameObject());
    Step(3);
    UpgradeSupporterSkillMenu* panel = detail->Detail()->_skillUpgrade.Get();
    ASSERT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(panel->_btnUpgrade->IsEnabled());
    Click(panel->_btnUpgrade->GetGameObject());
    Step(3);
    UI::WhetherMenu* question = Question();
    ASSERT_NE(question, nullptr);
    // The right button says yes; until it is clicked the upgrade is only a question.
    Click(question->btnRight);
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1006).skilllevel() == 2; }));
    EXPECT_EQ(Stored().coin(), 0);
    ASSERT_TRUE(StepUntil([&] { return panel->GetGameObject()->Find("Result")->ActiveSelf(); }));
    EXPECT_EQ(UserData::Instance().GetSupporter(1006)->SkillLevel()->Value(), 2u);
}

TEST_F(SupporterGrowthLocalServerTest,
       TheTavernsSaleSellsEveryCopyForTicketsAndAForgedOneIsRefused) {
    SignIn("95", Spares);
    // Read before the sale, so the result does not depend on how many tickets the sample record
    // holds.
    const std::int64_t tickets = StoredItem(kTicket);
    main->popMenu<TavernMenuLogic>("TavernMenu", {}, true);
    Step(10);
    auto* tavern = main->getMenu<TavernMenuLogic>();
    ASSERT_NE(tavern, nullptr);
    AllSupporterMenu* all = tavern->_supporter.Get();
    all->_btnSell.Get(all->GetGameObject())->OnClick();  // the panel's own sell button
    Step(10);
    auto* sale = main->getMenu<SellSupporterMenu>();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->Boxes().count(1005), 0u);        // limited
    sale->OnBoxClick(sale->Boxes().at(1004).Get());  // legendary, three copies
    // Three copies at two tickets each make 6; one click on the box selects all of them.
    EXPECT_EQ(sale->TicketCount(), 6);
    sale->Submit();
    Step(3);
    ASSERT_NE(Question(), nullptr);
    Click(Question()->btnRight);
    ASSERT_TRUE(StepUntil([&] { return StoredCopies(1004) == 0; }));
    EXPECT_EQ(StoredItem(kTicket), tickets + 6);
    // 1006 could be sold but was not selected, so its copies stay.
    EXPECT_EQ(StoredCopies(1006), 2);
    ASSERT_TRUE(
        StepUntil([&] { return UserData::Instance().GetItemCount(kTicket) == tickets + 6; }));

    // Sent directly, since the menu offers no box for 1005. The sellable 1006 is in the same
    // request and must stay at 2 as well: the sale is refused as a whole, not carried out in part.
    Supporters::SellSupporters(*rest, {1006, 1005});  // a limited supporter in a forged sale
    // A refusal changes nothing that could be waited for, so a fixed second of frames runs before
    // the record is read.
    Step(30);
    EXPECT_EQ(StoredCopies(1005), 4);
    EXPECT_EQ(StoredCopies(1006), 2);
}

TEST_F(SupporterGrowthLocalServerTest, AnExchangeTakesItsOfferToTheLimitAndNoFurther) {
    SignIn("96", Spares);
    // The sign-in reply would carry it: the server opened a day before it started.
    Flint::ClientTime::ServerOpenTime = platform::DateTime::UtcNow().AddDays(-1);
    main->popMenu<ExchangeHeroMenu>("ExchangeHero", {}, true);
    Step(10);
    auto* menu = main->getMenu<ExchangeHeroMenu>();
    ASSERT_NE(menu, nullptr);
    ExchangeHeroBox* first = menu->_boxes[0].Get();  // supporter 1002 for 100 diamonds, once
    ASSERT_TRUE(first->_btnExchange->IsEnabled());
    Click(first->_btnExchange->GetGameObject());
    // The size is tested first, because index 0 may not be read while the list is empty.
    ASSERT_TRUE(StepUntil([&] {
        const auto r = Stored();
        return r.exchangedheros_size() == 1 && r.exchangedheros(0).count() == 1;
    }));
    EXPECT_EQ(Stored().diamond(), 50);
    EXPECT_EQ(StoredCopies(1002), 1);  // owned already: a surplus copy
    ASSERT_TRUE(StepUntil([&] { return first->_limit->ActiveSelf(); }));
    EXPECT_FALSE(first->_btnExchange->GetGameObject()->ActiveSelf());

    // The button is hidden by now, so both requests go out without the menu. Waiting for each
    // reply ensures that the record below is read after the server has decided.
    for (std::int32_t index : {0, 9}) {  // past its limit; outside the table
        auto call = Supporters::ExchangeHero(*rest, index);
        ASSERT_TRUE(StepUntil([&] { return call.IsCompleted(); }));
        EXPECT_FALSE(call.Result().success()) << index;
    }
    EXPECT_EQ(Stored().exchangedheros(0).count(), 1);
    EXPECT_EQ(Stored().diamond(), 50);
}

}  // namespace
}  // namespace Orvex::Supporters::test
