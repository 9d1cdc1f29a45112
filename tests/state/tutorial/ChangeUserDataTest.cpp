// The tutorial preset hero: written over the player's battle members and taken back to the very
// records it replaced.
#include <gtest/gtest.h>

#include "state/model/ModelFixture.h"
#include "state/tutorial/ChangeUserData.h"
#include "state/tutorial/IHeroAttributes.h"

namespace Orvex::Data::ModelTest {
namespace {

// Keeps each ratio it is handed in call order, so a test can compare the whole sequence and not
// just the last value.
class Attributes final : public IHeroAttributes {
public:
    void SetSkillCountDownReduceRation(float r) override { ratios.push_back(r); }
    std::vector<float> ratios;
};

class ChangeUserDataTest : public ModelFixture {
protected:
    // Each own value checked later differs from its preset one (level 2 against 4, current level
    // 33 against 120), so a skipped write or a skipped restore shows up. The empty skill slot
    // makes restoring cover "nothing was here" as well.
    void SetUp() override {
        ModelFixture::SetUp();
        IHeroAttributes::Install(attributes);
        UserData& user = UserData::Instance();
        user.Level()->SetValue(2);
        user.CurrentLevel()->SetValue(33);
        user.Artifact()->SetValue(Artifact(7, 3));
        user.Skill(1)->SetValue(Skill(5, 2));
        user.Skill(3)->SetValue(Skill(6, 1, 40));  // slot 2 stays empty
        auto piece = std::make_shared<EquipData>();
        piece->SetEID(9);
        user.Equip(4)->SetValue(piece);
        user.Upgrade(4)->SetValue(12);
        // One object goes both into the owned list and into team slot 2; the tests compare by
        // pointer, so the two places must share it.
        own = Supporter(3);
        user.Supporters()->Add(own);
        user.Supporter(2)->SetValue(own);
    }
    void TearDown() override {
        IHeroAttributes::Install(nullptr);
        ModelFixture::TearDown();
    }
    // Records are compared by address, so a restored copy with equal contents would still fail.
    // The raw pointers own nothing: a snapshot does not keep a replaced record alive.
    struct Snapshot {
        std::vector<const void*> records;
        std::vector<std::uint32_t> numbers;
        bool operator==(const Snapshot&) const = default;
    };
    // Pushes in a fixed order, which makes two snapshots comparable position by position. An empty
    // slot is stored as null, and a supporter left over in the list makes the vector longer.
    static Snapshot Take() {
        UserData& user = UserData::Instance();
        Snapshot s;
        s.records.push_back(user.Artifact()->Value().get());
        for (int n = 1; n <= 3; ++n) {
            s.records.push_back(user.Skill(n)->Value().get());
            s.records.push_back(user.Supporter(n)->Value().get());
        }
        for (int n = 1; n <= 8; ++n) {
            s.records.push_back(user.Equip(n)->Value().get());
            s.numbers.push_back(user.Upgrade(n)->Value());
        }
        for (const auto& s2 : *user.Supporters())
            s.records.push_back(s2.get());
        s.numbers.push_back(user.Level()->Value());
        s.numbers.push_back(user.CurrentLevel()->Value());
        return s;
    }

    std::shared_ptr<Attributes> attributes = std::make_shared<Attributes>();
    std::shared_ptr<SupporterData> own;
};

TEST_F(ChangeUserDataTest, RestoreGivesBackTheSameRecordsAndTheSupporters) {
    UserData& user = UserData::Instance();
    const Snapshot before = Take();
    ChangeUserData holder;
    holder.ChangeData();
    EXPECT_EQ(user.Level()->Value(), 4u);
    EXPECT_EQ(user.CurrentLevel()->Value(), 120u);
    EXPECT_EQ(user.Artifact()->Value()->ID(), 2u);
    EXPECT_EQ(user.Artifact()->Value()->Level()->Value(), 40u);
    EXPECT_EQ(user.Skill(1)->Value()->Rune()->Value(), 252u);
    EXPECT_EQ(user.Skill(2)->Value()->ID(), 14u);
    EXPECT_EQ(user.Skill(3)->Value()->Rune()->Value(), 325u);
    EXPECT_EQ(user.Supporter(1)->Value()->ID(), 11u);
    EXPECT_EQ(user.Supporter(3)->Value()->ID(), 6u);
    EXPECT_EQ(user.Supporter(2)->Value()->Rank()->Value(), 120u);
    // The list held one entry before the change, so the preset has added three.
    EXPECT_EQ(user.Supporters()->Count(), 4);  // the own one stays
    EXPECT_EQ(user.Equip(8)->Value()->EID(), 144u);
    EXPECT_EQ(user.Equip(1)->Value()->DropLevel(), 4u);
    EXPECT_EQ(user.Upgrade(4)->Value(), 120u);

    holder.RestoreUserdata();
    EXPECT_EQ(Take(), before);
    // Exactly two calls are allowed over change and restore together: 0.5 first, then 0.
    EXPECT_EQ(attributes->ratios, (std::vector<float>{0.5f, 0.0f}));
}

TEST_F(ChangeUserDataTest, LevelComesBackLastAndTheOldPairLeavesTheTeam) {
    UserData& user = UserData::Instance();
    std::vector<std::string> order;
    // Skipping the latest value keeps the subscription itself from logging an entry; only real
    // changes reach the list.
    auto a = user.CurrentLevel()->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::uint32_t) { order.push_back("current"); });
    auto b = user.Upgrade(8)->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::uint32_t) { order.push_back("upgrade"); });
    auto c = user.Level()->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::uint32_t) { order.push_back("level"); });
    const Snapshot before = Take();
    ChangeUserData holder;
    holder.ChangeDataOld();
    EXPECT_EQ(user.Supporter(2)->Value(), own);
    EXPECT_EQ(user.Supporters()->Count(), 1);
    // Drops what the change logged, leaving only the notifications of the restore to compare.
    order.clear();
    holder.RestoreUserdataOld();
    EXPECT_EQ(order, (std::vector<std::string>{"current", "upgrade", "level"}));
    EXPECT_EQ(Take(), before);
    // The callbacks write to the local list, so they have to be detached before it goes out of
    // scope and before the fixture is torn down.
    a.Dispose();
    b.Dispose();
    c.Dispose();
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
