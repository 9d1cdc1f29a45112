// The player summary: its wire and JSON forms, and the summary the character record makes of a
// loadout (the record's card, the loadout's supporters with the pieces held, the gems owned).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/CharacterDataTables.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using google::protobuf::util::MessageDifferencer;

constexpr std::uint32_t kGem9 = 9;
constexpr std::uint32_t kNotAGem = 77;  // worn in a socket but not of the gem item type

// Only the gem item type is needed: the reconciliation counts the gems owned.
class GemTables final : public CharacterDataTables {
public:
    std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t type) const override {
        return type == 12 ? std::vector<std::uint32_t>{kGem9} : std::vector<std::uint32_t>{};
    }
};

std::vector<std::uint32_t> Gems(const DbSimpleUserData& d) {
    return {d.gems().begin(), d.gems().end()};
}

// ---- Schema ----

TEST(SimpleUserDataSchema, FieldsInDeclarationOrderAndThePublicTimestamp) {
    const auto* type = SimpleUserData::descriptor();
    EXPECT_EQ(type->field_count(), 93);
    // Slots 2 to 4 of team supporter 1 stand beside slot 1, ahead of supporter 2's slot 1.
    EXPECT_EQ(type->field(28)->name(), "SupportArtifact1");
    EXPECT_EQ(type->field(29)->number(), 66);
    EXPECT_EQ(type->field(32)->name(), "SupportArtifact2");
    EXPECT_EQ(type->field(92)->name(), "Assist3GodWord");
    EXPECT_EQ(type->FindFieldByName("Gender")->type(),
              google::protobuf::FieldDescriptor::TYPE_UINT32);
    for (int number : {3, 11, 22, 23, 24})
        EXPECT_EQ(type->FindFieldByNumber(number), nullptr) << number;
    ASSERT_EQ(type->file()->public_dependency_count(), 1);
    EXPECT_EQ(type->file()->public_dependency(0)->name(), "google/protobuf/timestamp.proto");
}

TEST(SimpleUserDataSchema, RoundTripsThroughBinaryAndJson) {
    const SimpleUserData empty;
    EXPECT_EQ(empty.SerializeAsString(), "");
    EXPECT_EQ(SchemaCodec::ToJson(empty), "{}");
    const auto parsed = SchemaCodec::ParseBinary<SimpleUserData>("");
    EXPECT_TRUE(parsed.name().empty());
    EXPECT_FALSE(parsed.has_supporterdata1());
    EXPECT_FALSE(parsed.has_dbsimpledata());

    SimpleUserData s;
    s.set_id(7);
    s.set_name("Ann");
    s.set_exp(12.5);
    s.set_internallevel(-1);
    s.set_isonline(true);
    s.mutable_lastlogintime()->set_seconds(1700000000);
    s.mutable_supporterdata1()->set_id(3);
    s.mutable_supportartifact1()->set_id(34);
    s.mutable_supportartifact11()->set_eid(660);
    s.mutable_assist3godword()->set_level(2);
    s.add_artifacts()->set_id(1001);
    s.add_artifacts()->set_id(1000);
    s.mutable_dbsimpledata()->add_gems(0);
    s.mutable_dbsimpledata()->add_gems(kGem9);

    const std::string bytes = s.SerializeAsString();
    // Written by number: the artifact list (65) lies between slot 1 (34) and slot 2 (66) of supporter 1.
    const auto at = [&](std::initializer_list<unsigned char> tag) {
        return bytes.find(std::string(tag.begin(), tag.end()));
    };
    EXPECT_LT(at({0x92, 0x02}), at({0x8A, 0x04}));
    EXPECT_LT(at({0x8A, 0x04}), at({0x92, 0x04}));
    EXPECT_TRUE(MessageDifferencer::Equals(SchemaCodec::ParseBinary<SimpleUserData>(bytes), s));

    const std::string json = SchemaCodec::ToJson(s);
    for (const char* member : {R"("ID":7)", R"("IsOnLine":true)", R"("InternalLevel":-1)",
                               R"("LastLoginTime":"2023-11-14T22:13:20Z")",
                               R"("SupportArtifact11":{"EID":660})", R"("Gems":[0,9])"}) {
        EXPECT_NE(json.find(member), std::string::npos) << member << " in " << json;
    }
    EXPECT_EQ(json.find("CombatPoint"), std::string::npos) << json;  // defaults are left out
    EXPECT_TRUE(MessageDifferencer::Equals(SchemaCodec::ParseJson<SimpleUserData>(json), s));
}

// ---- The summary of a loadout ----

class CharacterSummaryTest : public ::testing::Test {
protected:
    void SetUp() override { CharacterDataTables::Install(std::make_shared<GemTables>()); }
    void TearDown() override { CharacterDataTables::Install(nullptr); }

    CharacterDataProto& R() { return data.Record(); }
    SupporterProto* Supporter(std::uint32_t id) {
        auto* s = R().add_supporters();
        s->set_id(id);
        s->set_level(id * 10);
        return s;
    }
    void Held(std::initializer_list<std::uint32_t> artifacts,
              std::initializer_list<std::uint32_t> godWords) {
        for (std::uint32_t id : artifacts) {
            auto* a = R().add_supporterartifacts();
            a->set_id(id);
            a->set_eid(id * 10);
        }
        for (std::uint32_t id : godWords) {
            auto* g = R().add_godwords();
            g->set_id(id);
            g->set_eid(id * 10);
        }
    }

    CharacterData data;
};

TEST_F(CharacterSummaryTest, CardLevelsLooksAndWornEquipmentComeFromTheRecord) {
    CharacterDataProto& r = R();
    r.set_id(42);
    r.set_name("Ann");
    r.set_avatar("face");
    r.set_level(3);
    r.set_currentlevel(57);
    r.set_internallevel(2);
    r.set_exp(1234.5);
    r.set_floor(88);
    r.set_mood("hi");
    r.set_gender(1);
    r.set_suspended(true);
    r.set_fashion2(5);
    r.set_fashion4(6);
    r.set_fashion5(7);  // not part of a summary
    r.set_guildlevel(4);
    r.mutable_lastlogin()->set_seconds(99);
    auto* piece = r.add_equips();
    piece->set_id(11);
    piece->set_eid(110);
    r.set_equip1(11);
    r.set_equip3(12);  // worn but not held
    r.set_upgrade3(9);
    r.set_blesssuit8(300);
    r.add_artifacts()->set_id(1002);
    r.add_artifacts()->set_id(1001);
    data.InitCache();

    const SimpleUserData s = data.MakeSimpleUserData(0);
    EXPECT_EQ(s.id(), 42u);
    EXPECT_EQ(s.name(), "Ann");
    EXPECT_EQ(s.avatar(), "face");
    EXPECT_EQ(s.level(), 3u);  // the promotion level
    EXPECT_EQ(s.rank(), 57u);  // the current level
    EXPECT_EQ(s.internallevel(), 2);
    EXPECT_EQ(s.exp(), 1234.5);
    EXPECT_EQ(s.floor(), 88u);
    EXPECT_EQ(s.mood(), "hi");
    EXPECT_EQ(s.gender(), 1u);
    EXPECT_TRUE(s.suspended());
    EXPECT_EQ(s.lastlogintime().seconds(), 99);
    EXPECT_EQ((std::vector<std::uint32_t>{s.fashion1(), s.fashion2(), s.fashion3(), s.fashion4()}),
              (std::vector<std::uint32_t>{0, 5, 0, 6}));
    EXPECT_EQ(s.guildname(), "");  // no guild record
    EXPECT_EQ(s.guildlevel(), 4u);
    EXPECT_EQ(s.equip1().eid(), 110u);
    EXPECT_FALSE(s.has_equip3());
    EXPECT_EQ(s.upgrade3(), 9u);
    EXPECT_EQ(s.blesssuit8(), 300u);
    ASSERT_EQ(s.artifacts_size(), 2);
    EXPECT_EQ(s.artifacts(0).id(), 1002u);
    EXPECT_EQ(s.combatpoint(), 0u);
    EXPECT_EQ(s.artifactmodel(), "");
    EXPECT_FALSE(s.isonline());

    r.mutable_guilddata()->set_name("Owls");
    EXPECT_EQ(data.MakeSimpleUserData(0).guildname(), "Owls");
}

TEST_F(CharacterSummaryTest, IdZeroTakesTheDefaultLoadoutWithTheRecordsOwnSupporters) {
    SupporterProto* one = Supporter(1);
    one->set_supporterartifact(21);
    one->set_supporterartifact2(23);  // not held: kept on the supporter, its slot stays absent
    one->set_godwordid(31);
    one->add_passiveskills(700);
    one->set_intimacy(-3);
    Supporter(2);
    Held({21}, {31});
    R().set_supporter1(1);
    R().set_supporter2(8);  // not held
    R().set_assistsupporter0(2);
    auto* skill = R().add_skills();
    skill->set_id(4);
    skill->set_rune(41);
    R().set_skill1(4);
    auto* artifact = R().add_artifacts();
    artifact->set_id(3);
    artifact->set_level(6);
    R().set_artifact(3);
    R().set_gem1(kGem9);
    R().set_gem2(kNotAGem);
    auto* stored = R().add_battleconfig();  // a stored loadout with id 0 is not the one taken
    stored->set_id(0);
    stored->set_supporter1(2);
    data.InitCache();

    const SimpleUserData s = data.MakeSimpleUserData(0);
    EXPECT_TRUE(MessageDifferencer::Equals(s.supporterdata1(), *one));
    EXPECT_EQ(s.supportartifact1().eid(), 210u);
    EXPECT_FALSE(s.has_supportartifact11());
    EXPECT_EQ(s.supportgodword1().eid(), 310u);
    EXPECT_FALSE(s.has_supporterdata2());
    EXPECT_FALSE(s.has_supportartifact2());
    EXPECT_FALSE(s.has_supportgodword2());
    EXPECT_EQ(s.assistdata0().id(), 2u);
    EXPECT_FALSE(s.has_assist0artifact1());
    EXPECT_EQ(s.skill1().rune(), 41u);
    EXPECT_FALSE(s.has_skill2());
    EXPECT_EQ(s.artifactdata().level(), 6u);
    EXPECT_EQ(s.dbsimpledata().id(), 0u);
    EXPECT_EQ(s.dbsimpledata().supporter1(), 1u);
    ASSERT_EQ(s.dbsimpledata().gems_size(), 24);
    EXPECT_EQ(s.dbsimpledata().gems(0), kGem9);
    EXPECT_EQ(s.dbsimpledata().gems(1), kNotAGem);  // the worn gems as they are, not matched
}

TEST_F(CharacterSummaryTest, AStoredLoadoutPlacesCopiesWithItsPiecesAndOnlyTheGemsOwned) {
    SupporterProto* one = Supporter(1);
    one->set_supporterartifact(21);
    one->set_godwordid(31);
    Held({21, 22}, {31, 32});
    auto* skill = R().add_skills();
    skill->set_id(4);
    skill->set_rune(41);
    R().add_artifacts()->set_id(3);
    auto* gem = R().add_items();
    gem->set_id(kGem9);
    gem->set_count(1);
    R().set_gem7(kGem9);  // two owned: one in the bag, one worn

    auto* stored = R().add_battleconfig();
    stored->set_id(5);
    stored->set_supporter1(1);
    for (std::uint32_t id : {22u, 23u, 0u, 22u})
        stored->add_supporter1artifact(id);  // 23 is not held
    stored->set_godwordid1(32);
    stored->set_assist2(1);  // assists too; an artifact list of that slot too short to apply
    stored->set_skill1(4);
    stored->set_rune1(99);  // runes of a loadout are not applied
    stored->set_skill2(5);  // not held
    stored->set_artifact(3);
    for (int i = 0; i < 24; ++i)
        stored->add_gems(i == 4 || i == 9 || i == 17 ? kGem9 : 0);
    data.InitCache();

    const SimpleUserData s = data.MakeSimpleUserData(5);
    const SupporterProto& placed = s.supporterdata1();
    EXPECT_EQ(
        (std::vector<std::uint32_t>{placed.supporterartifact(), placed.supporterartifact2(),
                                    placed.supporterartifact3(), placed.supporterartifact4()}),
        (std::vector<std::uint32_t>{22, 0, 0, 22}));
    EXPECT_EQ(placed.godwordid(), 32u);
    EXPECT_EQ(placed.level(), 10u);
    EXPECT_EQ(s.supportartifact1().eid(), 220u);
    EXPECT_FALSE(s.has_supportartifact11());
    EXPECT_EQ(s.supportartifact13().eid(), 220u);
    EXPECT_EQ(s.supportgodword1().eid(), 320u);
    EXPECT_EQ(s.assist2artifact1().eid(), 210u);  // the supporter keeps its own pieces
    EXPECT_EQ(s.assistdata2().godwordid(), 0u);   // the slot names no god word
    EXPECT_FALSE(s.has_assist2godword());
    EXPECT_EQ(one->supporterartifact(), 21u);  // the record's supporter is not changed
    EXPECT_EQ(s.skill1().rune(), 41u);
    EXPECT_FALSE(s.has_skill2());
    EXPECT_EQ(s.artifactdata().id(), 3u);

    // Gem 9 in three sockets, two owned: the first two keep it, the third reads 0.
    std::vector<std::uint32_t> expected(24, 0);
    expected[4] = expected[9] = kGem9;
    EXPECT_EQ(s.dbsimpledata().id(), 5u);
    EXPECT_EQ(Gems(s.dbsimpledata()), expected);
    EXPECT_EQ(Gems(*stored), expected);  // the stored loadout is the one reconciled
}

TEST_F(CharacterSummaryTest, TheValuedSummaryFailsWithTheBuildsOwnErrorsFirst) {
    R().add_battleconfig()->set_id(5);
    data.InitCache();
    R().add_battleconfig()->set_id(5);
    EXPECT_THROW(data.GetSimpleUserDataByCfgId(5), std::runtime_error);
}

}  // namespace
}  // namespace Orvex::Data
