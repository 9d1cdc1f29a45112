// The reward appliers: resources with the paid-diamond rule, set and add item writes, the first-gain
// red point and the gain lines.
#include <filesystem>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::ModelTest {
namespace {

// Each test gets a data folder of its own and a Net object carrying the rest client, both set up
// on top of the model that ModelFixture prepares.
class RewardAppliersTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The process id in the name keeps test processes that run side by side out of each
        // other's folders. Tests in one process use the same name in turn, which works because
        // TearDown deletes the folder.
        folder = std::filesystem::temp_directory_path() /
                 ("state_rewards_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::Paths::SetPersistentDataPath(folder);
        rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
    }
    void TearDown() override {
        // LocalData is unloaded while the persistent path still names the temporary folder. The
        // path is cleared next and the folder is removed after that, so the path does not go on
        // naming a deleted folder.
        LocalData::Unload();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
        ModelFixture::TearDown();
    }
    std::filesystem::path folder;
    Net::OXRestClient* rest = nullptr;
};

TEST_F(RewardAppliersTest, DiamondsKeepTheirPaidShare) {
    UserData& user = UserData::Instance();
    // Each row gives the balances before the write, the write itself and the balances after it. An
    // add of 500 takes 100 diamonds to 600 in both of the first rows, but the paid share grows
    // from 20 to 520 only under the first source. In the last row the total is set to 10, so a
    // paid share of 40 is cut to 10: it may not exceed the total.
    struct Case {
        std::int64_t diamond, paid, count;
        bool set;
        const char* source;
        std::int64_t expectDiamond, expectPaid;
    } cases[] = {
        {100, 20, 500, false, "充值", 600, 520},
        {100, 20, 500, false, "默认", 600, 20},
        {100, 40, 10, true, "充值", 10, 10},  // a set never counts as a top-up
    };
    for (const Case& c : cases) {
        // UserData is a shared instance and keeps the result of the row before, so both balances
        // are written afresh in each round.
        user.Diamond()->SetValue(c.diamond);
        user.ValuableDiamond()->SetValue(c.paid);
        Data::Rewards::SetLocalItemData(100003, c.count, c.set, c.source);
        EXPECT_EQ(user.Diamond()->Value(), c.expectDiamond) << c.source;
        EXPECT_EQ(user.ValuableDiamond()->Value(), c.expectPaid) << c.source;
    }
    // An amount of -1 leaves its resource alone. The diamonds therefore keep the 10 left by the
    // last row, while the third argument brings the coin to 7.
    Data::Rewards::SetLocalResourceData(-1, -1, 7, -1, -1, "默认");
    EXPECT_EQ(user.Diamond()->Value(), 10);
    EXPECT_EQ(user.Coin()->Value(), 7);
}

TEST_F(RewardAppliersTest, ItemsAreSetOrAddedAndGainsLogged) {
    UserData& user = UserData::Instance();
    // The subjects have to exist before the look-up with at() further down, which fails for a key
    // that is not there.
    user.InitRedPointSubjects();
    // The starting count of 40 is what the gain is measured from: the later set to 55 has to be
    // logged as 55 - 40 = 15, not as 55.
    Data::Rewards::SetLocalItemData(300002, 40, true);
    google::protobuf::RepeatedPtrField<ItemProto> items;
    ItemProto* points = items.Add();
    points->set_id(300002);
    points->set_count(55);
    // The capture starts after the first write, so the gain line found in it must come from
    // UpdateItems.
    LogCapture log;
    Data::Rewards::UpdateItems(&items, true, "默认");
    EXPECT_EQ(user.GetItemCount(300002), 55);
    bool logged = false;
    // The text may stand anywhere in a captured line, so a prefix does no harm, and the level is
    // not checked.
    for (const auto& [level, line] : log.lines)
        logged = logged || line.find("获得积分: 15分") != std::string::npos;
    EXPECT_TRUE(logged);

    // The copy is taken while the count is 55. The adds below raise the live count to 60, and the
    // copy must still read 55 at the end.
    const auto snapshot = Data::Rewards::SaveItems(items);
    // A null list is accepted and changes nothing, as the count of 60 below confirms: 55 plus the
    // 5 of the next call.
    Data::Rewards::AddItem(nullptr, "默认");
    // One list feeds three stores, chosen by id: 300002 adds to an item count, 100001 goes to the
    // gold and 107001 to the VIP points.
    std::vector<std::pair<std::uint32_t, std::int64_t>> more{{300002, 5}, {100001, 9}, {107001, 3}};
    Data::Rewards::AddItem(&more, "默认");
    EXPECT_EQ(user.GetItemCount(300002), 60);
    EXPECT_EQ(user.Gold()->Value(), 9);
    EXPECT_EQ(user.VipPoint()->Value(), 3u);
    EXPECT_EQ(snapshot[0].count(), 55);

    // The first gain of a special item raises its recorded red point once.
    const auto& special = user.RedPointSubjects().at(RedPointCondition::Item_SpecialB);
    Data::Rewards::SetLocalItemData(103010, 1, false);
    EXPECT_TRUE(special->Value());
    // The light is put out by hand so that a second gain of the same item would show if it lit the
    // point again.
    special->SetValue(false);
    Data::Rewards::SetLocalItemData(103010, 1, false);
    EXPECT_FALSE(special->Value());
    // The live subject and the stored entry are separate: the subject is dark here while the entry
    // still reads true, and that entry marks the first gain as spent.
    EXPECT_TRUE(LocalData::Instance().RedPointState().at(
        static_cast<int>(RedPointCondition::Item_SpecialB)));
}

TEST_F(RewardAppliersTest, AGiftShowsItsSingleGrantsByIdAndDescriptionsKeepTheirKinds) {
    // Flattens everything the popup receives into strings, so one vector comparison checks
    // contents and order together. Of the plain items it keeps just their number.
    struct Shown final : StateTargets {
        void PopRewardLists(const std::vector<ItemProto>* items,
                            const std::vector<SupporterProto>* supporters,
                            const std::vector<SuperfluousSupporterProto>* surplus,
                            const std::vector<SupporterArtifactProto>* artifacts,
                            const std::vector<FashionProto>* fashions,
                            std::int32_t title) override {
            lines = {std::to_string(title), std::to_string(items->size())};
            for (const auto& s : *supporters)
                lines.push_back("supporter " + std::to_string(s.id()) + " level " +
                                std::to_string(s.level()));
            for (const auto& s : *surplus)
                lines.push_back("surplus " + std::to_string(s.id()) + "x" +
                                std::to_string(s.count()));
            for (const auto& a : *artifacts)
                lines.push_back("piece " + std::to_string(a.id()) + "/" + std::to_string(a.eid()));
            for (const auto& f : *fashions)
                lines.push_back("fashion " + std::to_string(f.id()));
        }
        std::vector<std::string> lines;
    };
    // The test holds its own pointer to the target, so the recorded lines can still be read after
    // the target has been uninstalled.
    auto shown = std::make_shared<Shown>();
    StateTargets::Install(shown);
    // Level 4, count 5 and piece ID 31 are there to show what does not come through. The popup
    // gets the supporter with level 0, the surplus with count 0, and the piece with its EID 3001
    // in both id fields.
    const auto gift = SchemaCodec::ParseJson<Message::SuperMarketGiftMsg>(
        R"({"Supporter":{"ID":1001,"Level":4},"SuperfluousSupporter":{"ID":1002,"Count":5},
            "SupporterArtifact":{"ID":31,"EID":3001},"Fashion":{"ID":70}})");
    ItemProto item;
    item.set_id(103001);
    item.set_count(2);
    Data::Rewards::PopReward({item}, gift);
    // The installed target is global and this fixture's TearDown does not reset it, so the test
    // has to.
    StateTargets::Install(nullptr);
    EXPECT_EQ(shown->lines,
              (std::vector<std::string>{"10184", "1", "supporter 1001 level 0", "surplus 1002x0",
                                        "piece 3001/3001", "fashion 70"}));

    const auto reply = SchemaCodec::ParseJson<Message::SuperMarketGiftMsg>(
        R"({"Items":[{"ID":103001,"Count":2}]})");
    google::protobuf::RepeatedPtrField<SupporterProto> supporters;
    supporters.Add()->set_id(1001);
    google::protobuf::RepeatedPtrField<SuperfluousSupporterProto> surplus;
    surplus.Add()->set_id(1002);
    surplus.Mutable(0)->set_count(5);
    google::protobuf::RepeatedPtrField<SupporterArtifactProto> pieces;
    pieces.Add()->set_id(31);
    pieces.Mutable(0)->set_eid(3001);
    std::vector<std::string> descs;
    // Each line reads id, count and kind. Items keep their count and have kind 1; supporters and
    // surplus supporters both have kind 2; pieces have kind 3 and are named by their EID. The
    // surplus count of 5 is not carried over: its entry reads 1002x1.
    for (const ItemDesc& d :
         Data::Rewards::GetItemDescList(reply.items(), supporters, surplus, pieces))
        descs.push_back(std::to_string(d.id()) + "x" + std::to_string(d.count()) + ":" +
                        std::to_string(d.type()));
    EXPECT_EQ(descs, (std::vector<std::string>{"103001x2:1", "1001x1:2", "1002x1:2", "3001x1:3"}));
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
