// A change of the player's build reaching the hero mid-battle: the rebuilt store keeps what a
// running status added, and the status's end takes back exactly that.
#include "HeroFixture.h"

#include <any>

#include "battle/statuses/StatusAdmission.h"
#include "battle/statuses/StatusFixture.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/StatusTable.h"

namespace Orvex::Data::Test {
namespace {

class HeroBuildChangeTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        StatusAdmission::Install();
        InstallEffectObjects();
        // Status 104 raises buff 101 for its duration.
        tables.Load<Config::StatusTable>(
            R"({"Contents":{"104":{"ID":104,"Name":"s104","Type":104,"RejectType":3}}})");
    }
};

TEST_F(HeroBuildChangeTest, ARebuildKeepsARunningStatusAndItsEndReturnsToTheNewBase) {
    auto model = Model();
    model->AllBuff()->push_back({101, 0.5f});
    Player* hero = Hero(model);
    PersonAttribute* attr = hero->person()->PersonAttr();
    ASSERT_TRUE(hero->person()->TryAddEffect(104, {std::any(0.2f), std::any(1.0f)}));
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.7f);

    auto rebuilt = std::make_shared<std::vector<BuffData>>(*model->AllBuff());
    rebuilt->back().value = 1.0f;
    platform::rx::MessageBroker::Default().Publish(MessageParamBuffChange{42, rebuilt, false});
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 1.2f);

    Steps(35);  // the status's second is over
    EXPECT_EQ(hero->person()->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 1.0f);
}

}  // namespace
}  // namespace Orvex::Data::Test
