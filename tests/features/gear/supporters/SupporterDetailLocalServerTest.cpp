// The supporter detail signed in to the local server with the sample gear: the captain's card
// opens it, held potions are sent and stored, one-key spends potions up to the next rank, the
// supporter at its evolution cap evolves paying the costs, each checked against the stored record.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "Messages/TavernMsg.pb.h"
#include "SupporterServerFixture.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/gear/supporters/SupporterEvolveMenu.h"
#include "features/gear/supporters/SupporterUpgradeMenu.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "state/model/ItemData.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters::test {
namespace {

using Config::SupportUpgradeTable;
using Data::UserData;
// The sums below rest on what these potions give: a small one 20 exp, so nine raise 120 to 300,
// and a medium one 80, so four raise 120 to 440.
constexpr std::uint32_t kSmall = 105001, kMedium = 105002;

// Drives the real menus by clicks on a stepped clock and checks each change twice, in the client's
// UserData and in the record the server stored. The two change at different moments, so the tests
// wait for each on its own.
class SupporterDetailLocalServerTest : public SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        main = MakeMenuRoot();
        // A frame is a thirtieth of a second, so Step(30) is one second of menu time. The potion
        // hold below depends on this rate.
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        SupporterCardSeams::Reset();
        SupporterCardLayouts::RegisterPictures();
        RegisterTavernMenus();
        RegisterSupporterDetailMenu();
        // Recording has to be on before a request goes out, since FormOf later reads back what was
        // captured.
        RecordForm("/Tavern/Upgrade");
        RecordForm("/Tavern/OneKeyUpgrade");
    }
    void TearDown() override {
        UI::MenuSeams::Reset();
        SupporterCardSeams::Reset();
        SupporterServer::TearDown();
    }

    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // UiDriver finds its target by a slash-joined path, so the names are gathered from the object
    // up through its parents, each put in front: "Root/Panel/Button".
    static std::string PathOf(platform::GameObject* go) {
        std::string path = go->Name();
        for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        return path;
    }
    SupporterDetailMenuLogic* OpenById(std::uint32_t id) {
        // The parameter must hold an unsigned 32-bit id. The menu does not take a plain int as an
        // id and would open with nothing shown.
        main->popMenu<SupporterDetailMenuLogic>("SupporterDetailMenu", {}, true,
                                                UI::MenuBase::Param{id});
        Step(10);
        return main->getMenu<SupporterDetailMenuLogic>();
    }
    // The reference points into the stored member, which the next call of this method or of
    // StoredItem overwrites, so read what you need at once. An id with no record throws instead of
    // returning an empty supporter.
    const Data::SupporterProto& StoredSupporter(std::uint32_t id) {
        stored = Stored();
        for (const auto& s : stored.supporters()) {
            if (s.id() == id)
                return s;
        }
        throw std::runtime_error("no stored supporter " + std::to_string(id));
    }
    // An item with no record and one with a count of zero both give 0, so a test cannot tell them
    // apart here. The call also replaces the record that StoredSupporter's reference points into.
    std::int64_t StoredItem(std::uint32_t id) {
        stored = Stored();
        for (const auto& item : stored.items()) {
            if (item.id() == id)
                return item.count();
        }
        return 0;
    }

    UI::MainMenuUIGroupManager* main = nullptr;
    // Kept as a member so that the reference StoredSupporter returns outlives the call.
    Data::CharacterDataProto stored;
};

TEST_F(SupporterDetailLocalServerTest,
       TheCaptainsCardOpensTheDetailWhosePotionsAndEvolutionAreStored) {
    // The stock of medium potions is cut to four so that the hold below runs out of potions well
    // before it runs out of time.
    SignIn("91", [](Data::CharacterDataProto& record) {
        AddBenched(record);
        for (auto& item : *record.mutable_items()) {
            if (item.id() == kMedium)
                item.set_count(4);
        }
    });
    main->popMenu<TavernMenuLogic>("TavernMenu", {}, true);
    Step(10);
    auto* tavern = main->getMenu<TavernMenuLogic>();
    ASSERT_NE(tavern, nullptr);
    TeamSupporterBox* captain =
        tavern->_teamMenu->_supporter1.Get(tavern->_teamMenu->GetGameObject());
    ASSERT_EQ(captain->Id(), 1001u);
    platform::ui::UiDriver::Click(
        PathOf(captain->btnArrange.Get(captain->GetGameObject())->GetGameObject()));
    Step(10);
    auto* detail = main->getMenu<SupporterDetailMenuLogic>();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->Current(), 1001u);
    // The same panel pointer is used to the end of the test: active now, off while the evolution
    // panel shows, and active again after the evolution.
    SupporterUpgradeMenu* upgrade = detail->Detail()->_upgrade.Get();
    ASSERT_TRUE(upgrade->GetGameObject()->ActiveInHierarchy());

    // Holding plus on the medium potion on the stepped clock takes the four held, one a step.
    SupporterExpPotion* medium = upgrade->_expPotion[1].Get();
    // At a tenth of a second a repeat takes about three frames, so the thirty steps below leave
    // time for some ten repeats. The count therefore stops at 4 because the stock is empty.
    medium->_pressIntervalTime = 0.1f;
    platform::ui::UiDriver::Press(PathOf(medium->_btnAdd->GetGameObject()));
    // The press itself takes the first potion, before any frame has been stepped.
    EXPECT_EQ(medium->UsedCount(), 1);
    Step(30);
    platform::ui::UiDriver::Release();
    EXPECT_EQ(medium->UsedCount(), 4);
    // Picked potions leave the client's count at once, before anything is confirmed or sent.
    EXPECT_EQ(UserData::Instance().GetItemCount(kMedium), 0);
    EXPECT_TRUE(upgrade->_btnConfirm->IsEnabled());

    platform::ui::UiDriver::Click(PathOf(upgrade->_btnConfirm->GetGameObject()));
    // 120 + 4 * 80 = 440. The server stores the new exp before the client has handled the reply,
    // hence the second wait on the client's own value.
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1001).exp() == 120 + 4 * 80; }));
    const auto sd = UserData::Instance().GetSupporter(1001);
    ASSERT_TRUE(StepUntil([&] { return sd->Exp()->Value() == 440; }));
    Step(3);
    const auto form = FormOf("/Tavern/Upgrade");
    // Repeated fields form two parallel lists in which the nth count belongs to the nth id. All
    // three potion sizes are sent, those not picked with a count of 0.
    std::vector<std::string> ids, counts;
    for (const auto& field : form) {
        if (field.first == "potionId")
            ids.push_back(field.second);
        else if (field.first == "totalCount")
            counts.push_back(field.second);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"105001", "105002", "105003"}));
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "4", "0"}));
    EXPECT_EQ(sd->Rank()->Value(), SupportUpgradeTable::Instance()->GetRankByTotalExp(3, 440));
    EXPECT_EQ(StoredItem(kMedium), 0);
    EXPECT_EQ(medium->UsedCount(), 0);
    EXPECT_FALSE(upgrade->_btnConfirm->IsEnabled());

    // The benched supporter stands at the cap of its first level: the evolution panel pays its
    // cost.
    detail->InitOrder({1001, kBenched});
    detail->Switch(1);
    Step(3);
    SupporterEvolveMenu* evolve = detail->Detail()->_evolve.Get();
    ASSERT_TRUE(evolve->GetGameObject()->ActiveInHierarchy());
    ASSERT_FALSE(upgrade->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(evolve->_btnEvolve->IsEnabled());
    // Read before the click, because the stored gold is later compared with this value less the
    // cost of 100.
    const std::int64_t gold = UserData::Instance().Gold()->Value();
    platform::ui::UiDriver::Click(PathOf(evolve->_btnEvolve->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(kBenched).level() == 2; }));
    const auto evolved = UserData::Instance().GetSupporter(kBenched);
    ASSERT_TRUE(StepUntil([&] { return evolved->Level()->Value() == 2; }));
    Step(3);
    EXPECT_EQ(Stored().gold(), gold - 100);
    EXPECT_TRUE(evolve->GetGameObject()->Find("Result")->ActiveSelf());
    EXPECT_EQ(evolve->_rankAfter->Text(), "Lv.60");  // level 2's top rank
    // Level 2 now has room again: the potion panel is back.
    EXPECT_TRUE(upgrade->GetGameObject()->ActiveSelf());

    // Does nothing if the folder is already there, so repeated runs simply write the picture
    // again.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/supporter-detail.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SupporterDetailLocalServerTest, OneKeySpendsPotionsUpToTheNextRankAndNothingAtTheCap) {
    SignIn("92", [](Data::CharacterDataProto& record) {
        AddBenched(record);
        auto* small = record.add_items();
        small->set_id(kSmall);
        small->set_count(50);
    });
    auto* detail = OpenById(1001);
    ASSERT_NE(detail, nullptr);
    SupporterUpgradeMenu* upgrade = detail->Detail()->_upgrade.Get();
    Step(3);
    ASSERT_TRUE(upgrade->_btnUpgrade->IsEnabled());
    // Exp 120 is rank 2; rank 3 starts at 300: nine small potions.
    platform::ui::UiDriver::Click(PathOf(upgrade->_btnUpgrade->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return StoredSupporter(1001).exp() == 300; }));
    // Nine of the fifty are spent, which leaves 41. The client's count follows with the reply,
    // after the stored exp has changed.
    ASSERT_TRUE(StepUntil([&] { return UserData::Instance().GetItemCount(kSmall) == 41; }));
    EXPECT_EQ(StoredItem(kSmall), 41);
    EXPECT_EQ(UserData::Instance().GetItemCount(kSmall), 41);
    EXPECT_EQ(UserData::Instance().GetSupporter(1001)->Rank()->Value(), 3u);

    // The benched supporter at its cap: the button is off and the server refuses all the same.
    detail->InitOrder({1001, kBenched});
    detail->Switch(1);
    Step(3);
    EXPECT_FALSE(upgrade->_btnUpgrade->IsEnabled());
    // The request is sent directly, because a disabled button cannot show what the server itself
    // does with a supporter at its cap.
    auto call = Supporters::OneKeyUpgradeSupporter(*rest, kBenched);
    ASSERT_TRUE(StepUntil([&] { return call.IsCompleted(); }));
    EXPECT_FALSE(call.Result().success());
    // Still 41: the refused request spent no potions.
    EXPECT_EQ(StoredItem(kSmall), 41);
}

}  // namespace
}  // namespace Orvex::Supporters::test
