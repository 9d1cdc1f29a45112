// Signed in to the local server with the sample gear: line-up cards bound to team slots 1 to 3 and
// the supporter table listed by combat power; slots 1 and 3 swapped and sent: the cards redraw from
// the server's reply and the stored record holds the new line-up. The screen is kept as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SupporterServerFixture.h"
#include "features/gear/supporters/SortableSupporterMenu.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTools.h"
#include "state/records/SupporterData.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/SorterAndFilter.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;

// Runs the line-up from sign-in to stored record against the local server, with cards that are
// built in code. SetUp makes the display, root, camera and screen; after sign-in, BindTeam ties
// three cards to the user's team slots and ListAll fills a sorted grid from the support table. The
// test changes the slots, sends the team, and steps frames until the reply has reached the same
// supporter objects the cards show. SignIn has to come before both builders, because they read the
// signed-in user's slots and supporters. Stored and Store reach the server's record directly, past
// the client.
class LineUpLocalServerTest : public SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        root = platform::GameObject::Create("UI Root");
        // The root's manual size equals the display set above, so the positions below are laid out
        // for a 720 by 1280 screen.
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        screen = platform::GameObject::Create("Tavern", root);
        screen->AddComponent<platform::ui::UiPanel>();
        SupporterCardLayouts::RegisterPictures();
    }

    // The three team cards in a row near the top.
    void BindTeam() {
        for (int n = 1; n <= 3; ++n) {
            TeamSupporterBox* card =
                SupporterCardLayouts::AddTeamCard(screen, "Team" + std::to_string(n));
            // Centres the row on card 2: x is -220, 0 and 220 for n = 1, 2 and 3.
            card->GetTransform()->SetLocalPosition({(n - 2) * 220.0f, 420, 0});
            // The card receives the slot itself, not the supporter in it, so a later write to the
            // slot redraws the card without another Init.
            card->Init(UserData::Instance().Supporter(n));
            team.push_back(card);
        }
    }
    // Every row of the supporter table, owned or not, sorted by combat power.
    void ListAll() {
        platform::GameObject* list = platform::GameObject::Create("AllSupporters", screen);
        list->GetTransform()->SetLocalPosition({-240, 40, 0});
        grid = platform::GameObject::Create("Grid", list)->AddComponent<platform::ui::UiGrid>();
        grid->SetCellSize(160, 260);
        grid->SetMaxPerLine(4);
        auto* sorter = list->AddComponent<UI::SorterAndFilter>();
        // The sorter, grid and label are created in code, so the references are filled by hand,
        // and before the menu's Init.
        sorter->_targetGrid.Set(grid);
        menu = list->AddComponent<SortableSupporterMenu>();
        menu->_sorter.Set(sorter);
        menu->_sortLabel.Set(platform::ui::UiTools::AddWidget<platform::ui::UiLabel>(list, "Sort"));
        menu->_sortLabel.Get(list)->SetTrueTypeFont(UI::PopupMenus::Font());
        menu->_sortLabel.Get(list)->GetTransform()->SetLocalPosition({240, 120, 0});
        menu->Init();
        for (const auto& row : Config::SupportTable::Instance()->Contents()) {
            SupporterBoxTavern* card = SupporterCardLayouts::AddTavernCard(
                grid->GetGameObject(), "Card" + std::to_string(row.key()));
            // Set before Init and before the description, since most rows of the table have no
            // owned supporter behind them.
            card->_canBeEmpty = true;
            card->Init(0, sorter, 0);
            card->SetDescription(row.key(), {});
            menu->AddBox(card, false);
        }
        // Marked once after the loop, when the grid holds a card for each row.
        sorter->MarkDirty();
        menu->ChangeSortType();  // rank -> combat power
    }
    std::vector<SupporterBoxTavern*> Listed() const {
        std::vector<SupporterBoxTavern*> cards;
        // Reads the grid's own child order, which is the order on screen rather than the order of
        // creation.
        for (platform::Transform* t : grid->GetChildList())
            cards.push_back(t->GetGameObject()->GetComponent<SupporterBoxTavern>());
        return cards;
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }

    platform::GameObject* root = nullptr;
    platform::GameObject* screen = nullptr;
    std::vector<TeamSupporterBox*> team;
    platform::ui::UiGrid* grid = nullptr;
    SortableSupporterMenu* menu = nullptr;
};

TEST_F(LineUpLocalServerTest, SwappedCaptainAndThirdSlotComeBackFromTheServer) {
    SignIn("61");
    UserData& user = UserData::Instance();
    BindTeam();
    ListAll();
    // Lets the sorter and grid work through the new cards before their order is read.
    Step(3);
    EXPECT_EQ(team[0]->Id(), 1001u);
    EXPECT_EQ(team[1]->Id(), 1009u);
    EXPECT_EQ(team[2]->Id(), 1002u);

    // The owned supporters (the three in battle and the hero's assister 1061) lead, by combat
    // power; the others keep table order.
    const std::vector<std::uint32_t> ownedIds{1001, 1002, 1009, 1061};
    const auto listed = Listed();
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(listed.size(), Config::SupportTable::Instance()->Contents().size());
    EXPECT_EQ(menu->MainSortType(), Data::SortType::CombatPoint);
    EXPECT_GE(listed[0]->CombatPoint(), listed[1]->CombatPoint());
    std::vector<std::uint32_t> owned;
    for (std::size_t i = 0; i < ownedIds.size(); ++i)
        owned.push_back(listed[i]->Id());
    // Sorted by id so that this check asks just who leads, not in which order; the power order of
    // the first two was checked above.
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(owned, ownedIds);
    std::vector<std::uint32_t> others;
    for (std::size_t i = ownedIds.size(); i < listed.size(); ++i)
        others.push_back(listed[i]->Id());
    // The expected tail is the table with the owned ids filtered out, so it stays right if rows
    // are added to the sample.
    std::vector<std::uint32_t> tableOrder;
    for (const auto& row : Config::SupportTable::Instance()->Contents())
        if (std::find(ownedIds.begin(), ownedIds.end(), row.key()) == ownedIds.end())
            tableOrder.push_back(row.key());
    EXPECT_EQ(others, tableOrder);
    EXPECT_EQ(menu->GetOrderedId().front(), listed[0]->Id());

    // Meanwhile the server knows supporter 1002 two ranks further: the reply carries it.
    Data::CharacterDataProto record = Stored();
    // Changes the server's copy alone. The client still holds the old experience, so a rank of 5
    // can serve as the sign that the reply has arrived.
    for (auto& s : *record.mutable_supporters()) {
        if (s.id() == 1002)
            s.set_exp(1500);
    }
    // Has to be stored before the request is sent, or the reply would carry the old experience.
    Store(record);
    // Kept across the request: the wait below reads the rank from this same object, so the reply
    // must update it in place.
    const auto captain = user.GetSupporter(1002);
    user.Supporter(1)->SetValue(captain);
    // Fetched by id from the owned supporters, because slot 1 no longer holds 1001. Between the
    // two writes 1002 stands in both slots; the request goes out after the second.
    user.Supporter(3)->SetValue(user.GetSupporter(1001));
    Supporters::RequestSetSupporterTeam(*rest);
    ASSERT_TRUE(StepUntil([&] { return captain->Rank()->Value() == 5; }));
    // A few more frames so that the labels and the picture show the new values.
    Step(3);

    EXPECT_EQ(team[0]->Id(), 1002u);
    EXPECT_EQ(team[0]->Rank.Get(team[0]->GetGameObject())->Text(), "Lv.5");
    EXPECT_EQ(team[2]->Id(), 1001u);
    EXPECT_EQ(user.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{1002, 1009, 1001}));
    // Read anew after the reply, so it shows what the server kept and not what the client sent.
    const Data::CharacterDataProto stored = Stored();
    EXPECT_EQ(stored.supporter1(), 1002u);
    EXPECT_EQ(stored.supporter2(), 1009u);
    EXPECT_EQ(stored.supporter3(), 1001u);

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/supporter-line-up.png";
    const platform::RgbaImage picture = platform::ui::UiSnapshot::Render();
    platform::ui::UiSnapshot::WritePng(path, picture);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Fails when all bytes are equal, as in a picture with nothing drawn. An empty buffer fails
    // too, since all_of is true over no elements.
    EXPECT_FALSE(std::all_of(picture.Pixels.begin(), picture.Pixels.end(),
                             [&](std::uint8_t v) { return v == picture.Pixels[0]; }));
}

}  // namespace
}  // namespace Orvex::Supporters::test
