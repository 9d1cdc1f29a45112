// The floor time ranking on the running local server: three players cleared floor 1; the menu
// shows them fastest first with the floor's standard loadout, the own row with its message editor
// only, the help buttons on the floor the player stands on with the next help's price, a floor
// fetched once (with the floors the reply brought), a floor without a row with its title and
// arrows only, and a refused message that keeps the old one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataStructs/RankData.pb.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/modes/BossRankingListTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/modes/floorrank/FloorPlayerBox.h"
#include "features/modes/floorrank/FloorRankScreens.h"
#include "features/modes/floorrank/FloorTimeRankMenu.h"
#include "features/hero/HeroFeature.h"
#include "features/gear/supporters/SupporterServerFixture.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "net/OXTCPManager.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/web/WebRequest.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuFixture.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/HintWidgets.h"

namespace Orvex::FloorRank::test {
namespace {

using platform::GameObject;

bool FloorShown(const platform::WeakRef<GameObject>& go) {
    return go && go->ActiveSelf();
}

std::string FloorLabel(const platform::WeakRef<platform::ui::UiLabel>& label) {
    return label ? label->Text() : "<none>";
}

class FloorTimeRankTest : public Supporters::test::SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        rows.LoadSample<Config::BossRankingListTable>();
        rows.LoadSample<Config::StageTable>();
        rows.LoadSample<Config::MapStyleConfigTable>();
        rows.LoadSample<Config::SkillTable>();
        rows.LoadSample<Config::SkillUnlockTable>();
        rows.LoadSample<Config::ArtifactTable>();
        rows.LoadSample<Config::VipTable>();
        rows.LoadSample<Config::TicketConfigTable>();
        UI::PopupSeams::Reset();
        UI::PopupMenus::RegisterAll();
        Hero::HeroFeature::Install();
        Artifacts::ArtifactLayouts::RegisterAll();
        FloorRankScreens::Install();
        world = UI::test::MenuWorld::Make();
    }
    void TearDown() override {
        UI::PopupSeams::Reset();
        SupporterServer::TearDown();
    }
    void Clear(std::uint32_t player, std::uint32_t floor, const char* seconds) {
        ASSERT_TRUE(Post<Message::CommonMsg>("/UlmarchGame/Dev/FloorClear",
                                             {{"player", std::to_string(player)},
                                              {"floor", std::to_string(floor)},
                                              {"seconds", seconds}})
                        .success());
    }
    FloorTimeRankMenu* Open() {
        FloorTimeRankMenu* menu = nullptr;
        world.Battle->popMenu<FloorTimeRankMenu>(FloorTimeRankMenu::MenuName,
                                                 [&](FloorTimeRankMenu* m) { menu = m; });
        EXPECT_TRUE(StepUntil([&] { return menu != nullptr; }));
        Answered();
        return menu;
    }
    // Steps until the socket and the request client answered what was sent.
    void Answered() {
        bool answered = false;
        Raid::GetRoomById(*socket, 0, [&](const auto&) { answered = true; });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        EXPECT_TRUE(StepUntil([&] {
            return platform::WebRequest::InFlight() == 0 && rest->NotReturnRpcCount() == 0;
        }));
        platform::ui::UiDriver::Step(3);
    }
    static void Press(const platform::WeakRef<GameObject>& go) {
        ASSERT_TRUE(go);
        platform::ui::UiEventListener::Get(go.Get())->onClick.Invoke(go.Get());
    }

    UI::test::MenuWorld world;
    Net::OXTCPManager* socket = nullptr;
};

TEST_F(FloorTimeRankTest, TheRankingShowsTheFastestWithTheirButtonsAndFetchesEachFloorOnce) {
    const std::uint32_t ann = SampleCharacter("floor-ann");
    const std::uint32_t bea = SampleCharacter("floor-bea");
    SignIn("floor-self", [](Data::CharacterDataProto& r) {
        r.set_floor(1);
        r.set_systemunlock(r.systemunlock() |
                           static_cast<std::int64_t>(Config::SystemUnlockType::FloorHelp));
    });
    Data::UserData::Instance().ID()->SetValue(characterId);
    Clear(ann, 1, "30.5");
    Clear(bea, 1, "20");
    Clear(characterId, 1, "40");
    Clear(ann, 2, "50");
    socket = Net::OXTCPManager::Instance();
    ASSERT_NE(socket, nullptr);

    FloorTimeRankMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Floor(), 1u);
    EXPECT_FALSE(FloorShown(menu->_btnArrowLeft)) << "no floor 0";
    EXPECT_TRUE(FloorShown(menu->_btnArrowRight));
    EXPECT_TRUE(menu->_standardBattlePoint->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu->_standardArtifact->GetGameObject()->ActiveSelf());
    EXPECT_EQ(FloorLabel(menu->_tip), UI::TranslationManager::GetTransResultById(10746));
    // Fastest first; the own row edits its message only; the others offer their loadout and help
    // at the next help's price.
    std::pair<std::uint32_t, std::int64_t> price{0, 0};
    ASSERT_TRUE(FloorPlayerBox::NextHelpCost(price));
    const std::uint32_t expected[] = {bea, ann, characterId};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        FloorPlayerBox* row = menu->_boxes[i].Get();
        ASSERT_TRUE(row->GetGameObject()->ActiveSelf());
        const bool own = expected[i] == characterId;
        EXPECT_EQ(FloorShown(row->_btnLeaveMessage), own);
        EXPECT_EQ(FloorShown(row->_btnDetail), !own);
        EXPECT_EQ(FloorShown(row->_btnHelp), !own);
        EXPECT_EQ(FloorLabel(row->_cost), std::to_string(price.second));
    }
    EXPECT_FALSE(menu->_boxes[3]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(FloorShown(menu->_noItemGo));
    // Used-up helps: no button, a price of 0.
    Data::UserData::Instance().DailyFloorHelpCount()->SetValue(1000);
    EXPECT_FALSE(FloorShown(menu->_boxes[0]->_btnHelp));
    EXPECT_EQ(FloorLabel(menu->_boxes[0]->_cost), "0");
    Data::UserData::Instance().DailyFloorHelpCount()->SetValue(0);

    // Floor 2, not the player's: no help, the price still shown.
    Press(menu->_btnArrowRight);
    Answered();
    EXPECT_EQ(menu->Floor(), 2u);
    FloorPlayerBox* first = menu->_boxes[0].Get();
    ASSERT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(FloorShown(first->_btnHelp));
    EXPECT_EQ(FloorLabel(first->_cost), std::to_string(price.second));
    // Floor 3: nobody cleared it.
    Press(menu->_btnArrowRight);
    Answered();
    EXPECT_EQ(menu->Floor(), 3u);
    EXPECT_TRUE(FloorShown(menu->_noItemGo));
    EXPECT_FALSE(menu->_boxes[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(FloorShown(menu->_btnArrowRight)) << "floor 4 has no row";
    // Floor 4 has no row: the title and the arrows, nothing of a standard loadout.
    const auto cached = menu->Ranks().size();
    menu->StartCoroutine(menu->ShowFloor(4));
    Answered();
    EXPECT_EQ(menu->Floor(), 4u);
    EXPECT_TRUE(FloorShown(menu->_btnArrowLeft));
    EXPECT_TRUE(FloorShown(menu->_btnArrowRight));
    EXPECT_FALSE(menu->_standardArtifact->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(FloorShown(menu->_noItemGo));
    EXPECT_EQ(menu->Ranks().size(), cached) << "the empty floors were not in the replies";
    // Back to floor 1: no request, the rows as they were.
    menu->StartCoroutine(menu->ShowFloor(1));
    EXPECT_EQ(menu->Floor(), 1u) << "a cached floor shows at once";
}

TEST_F(FloorTimeRankTest, TheOwnMessageIsSentAndARefusedOneKeepsTheOldText) {
    SignIn("floor-writer", [](Data::CharacterDataProto& r) { r.set_floor(2); });
    Data::UserData::Instance().ID()->SetValue(characterId);
    Clear(characterId, 1, "12");
    socket = Net::OXTCPManager::Instance();
    FloorTimeRankMenu* menu = Open();
    menu->StartCoroutine(menu->ShowFloor(1));
    Answered();
    FloorPlayerBox* own = menu->_boxes[0].Get();
    ASSERT_TRUE(FloorShown(own->_btnLeaveMessage));
    auto* inputer = menu->GetGameObject()->Find("Inputer")->GetComponent<UI::StringInputer>();
    ASSERT_NE(inputer, nullptr);

    // Closing the input sends nothing.
    Press(own->_btnLeaveMessage);
    platform::ui::UiDriver::Step(2);
    ASSERT_TRUE(inputer->GetGameObject()->ActiveSelf());
    Press(inputer->_btnClose.Get(inputer->GetGameObject()));
    Answered();
    EXPECT_EQ(menu->Ranks().at(1).players(0).message(), "");

    // A message with markup is stored and shown escaped.
    Press(own->_btnLeaveMessage);
    platform::ui::UiDriver::Step(2);
    inputer->_input.Get(inputer->GetGameObject())->SetValue("[b]fast");
    Press(inputer->_btnConfirm.Get(inputer->GetGameObject()));
    Answered();
    EXPECT_EQ(menu->Ranks().at(1).players(0).message(), "[b]fast");
    EXPECT_EQ(FloorLabel(own->_message),
              UI::TranslationManager::FormatById(10745, UI::NewUIText::EscapeMarkup("[b]fast")));

    // A floor the player never cleared refuses the message: the old one stays.
    menu->StartCoroutine(own->LeaveMsg(9));
    platform::ui::UiDriver::Step(2);
    inputer->_input.Get(inputer->GetGameObject())->SetValue("lost");
    Press(inputer->_btnConfirm.Get(inputer->GetGameObject()));
    Answered();
    EXPECT_EQ(FloorLabel(own->_message),
              UI::TranslationManager::FormatById(10745, UI::NewUIText::EscapeMarkup("[b]fast")));
    EXPECT_EQ(menu->Ranks().at(1).players(0).message(), "[b]fast");
}

}  // namespace
}  // namespace Orvex::FloorRank::test
