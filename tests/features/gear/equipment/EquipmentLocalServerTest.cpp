// A session with the sample gear against the local server, as the equipment screens drive it:
// after every reply the player's store holds what the server stored.
#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/EquipMsg.pb.h"
#include "data/hero/CombatPointBatch.h"
#include "features/gear/equipment/EquipSlots.h"
#include "features/gear/equipment/EquipmentSeam.h"
#include "features/gear/equipment/EquipRequests.h"

namespace Orvex::Equipment::Test {
namespace {

using Message::CommonMsg;

class EquipmentLocalServerTest : public EquipmentFixture {
protected:
    // What a one-key refine of slot `pos` costs and gains, walked on the client's table as the
    // refining panel walks it.
    static std::pair<std::int64_t, std::int32_t> OneKeyPrice(std::uint32_t pos) {
        const UserData& user = UserData::Instance();
        const auto table = Config::EquipUpgradeTable::Instance();
        const auto& row = table->GetConfigByLevel(user.Level()->Value());
        const std::uint32_t e = user.Upgrade(static_cast<int>(pos) + 1)->Value();
        const std::uint32_t target =
            std::min<std::uint32_t>(user.CurrentLevel()->Value(), e - e % 10 + 10);
        std::int64_t sum = 0;
        std::int32_t levels = 0;
        while (e + static_cast<std::uint32_t>(levels) < target) {
            const std::int64_t next = table->GetCostByUpgradeLevel(row, e + levels + 1);
            if (sum + next > user.Gold()->Value())
                break;
            sum += next;
            ++levels;
        }
        return {sum, levels};
    }
};

TEST_F(EquipmentLocalServerTest, TheSampleGearRefinedSocketedSoldOpenedAndDressed) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(2000);
        Hold(r, kMelting, 300);
        Hold(r, 101001, 2);
        Hold(r, 102101, 1);
        r.set_coin(600);
    });
    UserData& user = UserData::Instance();
    ExpectStoreIsStored();

    // Slot 1 once, then by one key.
    const auto price = Config::EquipUpgradeTable::Instance()->GetCostByUpgradeLevel(
        Config::EquipUpgradeTable::Instance()->GetConfigByLevel(1), 1);
    EXPECT_TRUE(Sent<CommonMsg>([&](auto done) {
                    Equipment::EquipUpgrade(*rest, 0, price, done);
                }).success());
    ExpectStoreIsStored();
    const auto [sum, levels] = OneKeyPrice(0);
    ASSERT_GT(levels, 1);
    EXPECT_TRUE(Sent<CommonMsg>([&](auto done) {
                    Equipment::OneKeyUpgrade(*rest, 0, sum, levels, done);
                }).success());
    EXPECT_EQ(user.Upgrade(1)->Value(), 1u + static_cast<std::uint32_t>(levels));
    ExpectStoreIsStored();

    // The second hole of slot 2 opened for its cost and filled from a gem bag.
    const std::uint32_t socket = EquipSlots::SocketIndex(1, 1);
    const auto cost =
        Config::GemPositionTable::Instance()->Contents().Find(socket + 1)->value().cost();
    EXPECT_TRUE(
        Sent<CommonMsg>([&](auto done) { Equipment::Punch(*rest, socket, cost, done); }).success());
    ExpectStoreIsStored();
    EXPECT_TRUE(Sent<Message::BuyItemMsg>([&](auto done) {
                    Equipment::OpenGemBag(*rest, 102101, 102021, 1, done);
                }).success());
    ExpectStoreIsStored();
    EXPECT_TRUE(
        Answered([&](auto done) { Equipment::InsertGemToEquip(*rest, socket, 102021, done); }));
    EXPECT_EQ(user.Gem(EquipSlots::GemMember(socket))->Value(), 102021u);
    ExpectStoreIsStored();

    // Every gem back into the bag.
    EXPECT_TRUE(Answered([&](auto done) { Equipment::OneKeyGemUnload(*rest, 0, true, done); }));
    EXPECT_EQ(user.GetItemCount(102021), 1);
    ExpectStoreIsStored();

    // A monster material sold.
    std::optional<bool> sold;
    Equipment::SellItem(
        *rest, 101001, 2,
        [&](const Message::CommonMsgWithParam& r, const Data::ItemProto*) { sold = r.success(); });
    ASSERT_TRUE(Arrived([&] { return sold.has_value(); }));
    EXPECT_TRUE(*sold);
    ExpectStoreIsStored();

    // A fashion bought and worn.
    bool bought = false;
    Equipment::BuyFashion(*rest, 1, [&] { bought = true; }, {});
    ASSERT_TRUE(Arrived([&] { return bought; }));
    ExpectStoreIsStored();
    EXPECT_TRUE(
        Sent<CommonMsg>([&](auto done) { Equipment::ChangeFashion(*rest, 0, 1, done); }).success());
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 1u);
    ExpectStoreIsStored();
}

// Counts the batches and what the first slot wore when the writes ended.
class CountingBatch final : public Data::CombatPointBatch {
public:
    void Run(const std::function<void()>& writes) override {
        ++runs;
        writes();
        lastSlot1 = UserData::Instance().Equip(1)->Value()->ID();
    }
    int runs = 0;
    std::uint32_t lastSlot1 = 0;
};

TEST_F(EquipmentLocalServerTest, TheHeroScreensSeamEquipsAndRefinesInOneBatchEach) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(100);
        r.set_equip1(0);  // piece 11 in the bag: the one-key equip wears it
    });
    const auto batch = std::make_shared<CountingBatch>();
    Data::CombatPointBatch::Install(batch);
    EquipmentRequests::Install();
    ASSERT_NE(EquipmentSeam::Current(), nullptr);

    std::optional<Message::EquipMsg> equipped;
    EquipmentSeam::Current()->OneKeyEquip([&](const Message::EquipMsg& r) { equipped = r; });
    ASSERT_TRUE(Arrived([&] { return equipped.has_value(); }));
    EXPECT_TRUE(equipped->success());
    EXPECT_EQ(batch->runs, 1);
    EXPECT_EQ(batch->lastSlot1, kWornPiece);
    ExpectStoreIsStored();

    EXPECT_TRUE(Await(EquipmentSeam::Current()->OneKeyUpgrade()));
    EXPECT_EQ(batch->runs, 2);
    EXPECT_GT(UserData::Instance().Upgrade(1)->Value(), 0u);
    ExpectStoreIsStored();

    EquipmentSeam::Install(nullptr);
    Data::CombatPointBatch::Install(nullptr);
    EXPECT_EQ(EquipmentSeam::Current(), nullptr);
}

}  // namespace
}  // namespace Orvex::Equipment::Test
