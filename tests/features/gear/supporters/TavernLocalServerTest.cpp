// The tavern signed in to the local server with the sample gear: a choice in the selection menu is
// stored at once, a drag swap only when the tavern closes, closing sends the line-up even unchanged,
// and a line-up naming one supporter twice is refused with the stored one answered back.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "SupporterServerFixture.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/supporters/SelectTeamMemberMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDragDrop.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;
using Line = std::array<std::uint32_t, 7>;  // team 1 to 3, then assist 0 to 3

class TavernLocalServerTest : public TavernServer {
protected:
    void SetUp() override {
        TavernServer::SetUp();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        RecordForm("/Tavern/SetTeam");
    }
    // Opens the selection of `slot` and clicks the card of `id`.
    template <class Slot>
    void Choose(const Slot& slot, std::uint32_t id) {
        SelectTeamMemberMenu* menu = nullptr;
        main->popMenu<SelectTeamMemberMenu>(
            "SelectTeamMemberMenu", [&](SelectTeamMemberMenu* m) { menu = m; }, true,
            UI::MenuBase::Param{slot});
        Step(10);
        ASSERT_NE(menu, nullptr);
        for (auto* card : menu->GetGameObject()->GetComponentsInChildren<SupporterBoxTavern>()) {
            if (card->Id() == id) {
                menu->OnBoxClick(card);
                return;
            }
        }
        FAIL() << "no card of " << id;
    }
    static SupporterDragDrop* DragOf(TeamSupporterBox* card) {
        return card->GetGameObject()->GetComponentInChildren<SupporterDragDrop>();
    }
    Line StoredLine() {
        const Data::CharacterDataProto r = Stored();
        return {r.supporter1(),       r.supporter2(),       r.supporter3(),
                r.assistsupporter0(), r.assistsupporter1(), r.assistsupporter2(),
                r.assistsupporter3()};
    }
    static Line ClientLine() {
        const UserData& user = UserData::Instance();
        const auto team = user.GetSupportersInTeam();
        const auto assists = user.GetAssistSupporters();
        return {team[0], team[1], team[2], assists[0], assists[1], assists[2], assists[3]};
    }
    bool SetTeamSent() { return !FormOf("/Tavern/SetTeam").empty(); }
    void ForgetSetTeam() {
        std::lock_guard lock(formLock);
        forms.erase("/Tavern/SetTeam");
    }
};

TEST_F(TavernLocalServerTest, AChoiceIsStoredAtOnceAndADragSwapWhenTheTavernCloses) {
    SignIn("71", [](Data::CharacterDataProto& record) {
        record.set_supporter2(0);  // the middle slot free for the drag
        auto* joined = record.add_supporters();
        joined->set_id(1003);
        joined->set_exp(0);
    });
    TavernMenuLogic* tavern = OpenTavern();
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(TeamCard(tavern, 1)->Id(), 1001u);
    EXPECT_EQ(TeamCard(tavern, 2)->Id(), 0u);
    EXPECT_EQ(TeamCard(tavern, 3)->Id(), 1002u);

    // 1003 sits in no slot: it takes the empty slot 2. The server knows 1003 further on, so its
    // rank tells when the reply has been applied.
    Data::CharacterDataProto record = Stored();
    for (auto& s : *record.mutable_supporters()) {
        if (s.id() == 1003)
            s.set_exp(600);
    }
    Store(record);
    const auto joined = UserData::Instance().GetSupporter(1003);
    const std::uint32_t rank = joined->Rank()->Value();
    Choose(UserData::Instance().Supporter(2), 1003);
    ASSERT_TRUE(StepUntil([&] { return joined->Rank()->Value() != rank; }));
    EXPECT_EQ(StoredLine(), (Line{1001, 1003, 1002, 1061, 0, 0, 0}));
    EXPECT_EQ(TeamCard(tavern, 2)->Id(), 1003u);

    // Card 3 onto card 2: swapped here, nothing sent until the tavern closes.
    ForgetSetTeam();
    DragOf(TeamCard(tavern, 3))->OnDragDropStart();
    DragOf(TeamCard(tavern, 3))->OnDragDropRelease(TeamCard(tavern, 2)->GetGameObject());
    Step(10);
    EXPECT_EQ(ClientLine(), (Line{1001, 1002, 1003, 1061, 0, 0, 0}));
    EXPECT_FALSE(SetTeamSent());
    EXPECT_EQ(StoredLine(), (Line{1001, 1003, 1002, 1061, 0, 0, 0}));

    tavern->unpopMe();
    ASSERT_TRUE(StepUntil([&] { return StoredLine()[1] == 1002; }));
    EXPECT_EQ(StoredLine(), (Line{1001, 1002, 1003, 1061, 0, 0, 0}));

    // Closing sends the line-up also when nothing changed.
    Step(30);
    ForgetSetTeam();
    tavern = OpenTavern();
    ASSERT_NE(tavern, nullptr);
    tavern->unpopMe();
    EXPECT_TRUE(StepUntil([&] { return SetTeamSent(); }));
}

// The logout closes every menu at once: a drag swap not yet sent reaches the server all the same.
TEST_F(TavernLocalServerTest, ClosingAllMenusAtOnceSendsTheLineUpAsTheTavernsOwnCloseDoes) {
    SignIn("74", [](Data::CharacterDataProto& record) { record.set_supporter2(0); });
    TavernMenuLogic* tavern = OpenTavern();
    ASSERT_NE(tavern, nullptr);
    DragOf(TeamCard(tavern, 3))->OnDragDropStart();
    DragOf(TeamCard(tavern, 3))->OnDragDropRelease(TeamCard(tavern, 2)->GetGameObject());
    Step(10);
    ASSERT_EQ(ClientLine(), (Line{1001, 1002, 0, 1061, 0, 0, 0}));
    EXPECT_FALSE(SetTeamSent());

    main->unpopAll();
    ASSERT_TRUE(StepUntil([&] { return StoredLine()[1] == 1002; }));
    EXPECT_EQ(StoredLine(), (Line{1001, 1002, 0, 1061, 0, 0, 0}));
    EXPECT_EQ(main->getMenuCount(), 0);
}

TEST_F(TavernLocalServerTest, TheThirdSlotsSupporterGoesIntoTheFirstAssistSlot) {
    SignIn("72", [](Data::CharacterDataProto& record) { record.set_supporter2(0); });
    TavernMenuLogic* tavern = OpenTavern();
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(TeamCard(tavern, 1)->Id(), 1001u);
    EXPECT_EQ(TeamCard(tavern, 3)->Id(), 1002u);

    Choose(UserData::Instance().AssistSupporter(1), 1002);
    ASSERT_TRUE(StepUntil([&] { return StoredLine()[4] == 1002; }));
    EXPECT_EQ(StoredLine(), (Line{1001, 0, 0, 1061, 1002, 0, 0}));
    EXPECT_EQ(ClientLine(), StoredLine());
}

TEST_F(TavernLocalServerTest, ALineUpNamingOneSupporterTwiceIsRefusedAndTheStoredOneComesBack) {
    SignIn("73", [](Data::CharacterDataProto& record) { record.set_supporter2(0); });
    UserData& user = UserData::Instance();
    const Line stored = StoredLine();
    ASSERT_EQ(stored, (Line{1001, 0, 1002, 1061, 0, 0, 0}));
    struct Forged {
        const char* name;
        int teamSlot;    // 0: none
        int assistSlot;  // -1: none
        std::uint32_t id;
    };
    for (const Forged f : {Forged{"captain also in team slot 2", 2, -1, 1001},
                           Forged{"team slot 3 also assists the hero", 0, 0, 1002}}) {
        if (f.teamSlot != 0)
            user.Supporter(f.teamSlot)->SetValue(user.GetSupporter(f.id));
        if (f.assistSlot >= 0)
            user.AssistSupporter(f.assistSlot)->SetValue(user.GetSupporter(f.id));
        ASSERT_NE(ClientLine(), stored) << f.name;
        ForgetSetTeam();
        Supporters::RequestSetSupporterTeam(*rest);
        ASSERT_TRUE(StepUntil([&] { return SetTeamSent() && ClientLine() == stored; })) << f.name;
        EXPECT_EQ(StoredLine(), stored) << f.name;
    }
}

}  // namespace
}  // namespace Orvex::Supporters::test
