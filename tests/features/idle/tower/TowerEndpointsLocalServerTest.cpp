// The tower login and offline settlement against the running local server: the first login makes the
// tower character on both sides, a login in a later week reports the finished week and restarts the
// climb, and the settlement credits the time since the last report (a floor per 10 minutes, boxes
// held at once); a settlement without a tower character is refused with nothing stored. The box
// requests: a taken entry lands on both sides, a decline grants experience, a refused opening drops
// the box on the client only, a definition draws the rune offer once; the client's box store.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerBoxMsg.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "devserver/state/DevCharacterRecord.h"
#include "features/idle/tower/TowerBoxRequests.h"
#include "features/idle/tower/TowerRequests.h"
#include "net/OXRestClient.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "state/model/SkillData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SupporterData.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerUserData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"

namespace Orvex::Tower {
namespace {

using platform::DateTime;
using platform::TimeSpan;

class TowerEndpointsLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("61", R"({"Name":"Climber","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::TowerUserData::SetInstance(nullptr);
        // What an opened box's new slots are weighed with.
        rows.LoadSample<Config::SkillTable>();
        rows.LoadSample<Config::SupportTable>();
        rows.LoadSample<Config::ArtifactTable>();
        rows.LoadSample<Config::TowerHeroUpgradeTable>();
        rows.LoadSample<Config::TowerPassiveSkillTable>();
        rows.LoadSample<Config::TowerSupporterTable>();
        rows.LoadSample<Config::TowerWeeklyBuffTable>();
        rows.LoadSample<Config::BattlePointTable>();
        rows.LoadSample<Config::BuffsPropertyTable>();
    }
    void TearDown() override {
        platform::DeviceClock::Reset();
        Data::TowerUserData::SetInstance(nullptr);
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    Data::CharacterDataProto Stored() {
        Data::CharacterDataProto record;
        if (auto stored = server.State().FindCharacter(1))
            record.ParseFromString(stored->Data);
        return record;
    }
    void Store(const Data::CharacterDataProto& record) {
        server.State().SetCharacterData(1, record.SerializeAsString());
    }

    // The reply the success handler heard, or none ("failed" in `heard`) when the failure ran.
    Message::TowerLoginMsg Login() {
        Message::TowerLoginMsg got;
        std::string heard;
        Tower::TowerLogin(
            *rest,
            [&](const Message::TowerLoginMsg& reply) {
                got = reply;
                heard = "ok";
            },
            [&](const std::string&) { heard = "failed"; });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(heard, "ok");
        return got;
    }
    std::string Offline(Message::TowerResponseMsg* got = nullptr) {
        std::string heard;
        Tower::TowerOffline(
            *rest,
            [&](const Message::TowerResponseMsg& reply) {
                if (got != nullptr)
                    *got = reply;
                heard = "ok";
            },
            [&] { heard = "failed"; });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        return heard;
    }

    // The stored tower character gets `boxes`; the client's is made afresh from the record.
    void HoldBoxes(const std::vector<Data::TowerBoxProto>& boxes) {
        Login();
        auto record = Stored();
        for (const auto& box : boxes)
            *record.mutable_towerdata()->add_towerboxes() = box;
        Store(record);
        Data::TowerUserData::SetInstance(nullptr);
        Login();
    }
    // "ok" or "failed", as the request's callbacks heard it.
    template <class Send>
    std::string Heard(Send send) {
        std::string heard;
        send([&] { heard = "ok"; }, [&] { heard = "failed"; });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        return heard;
    }
    static Data::TowerBoxProto Box(std::uint32_t id, std::int32_t type) {
        Data::TowerBoxProto box;
        box.set_id(id);
        box.set_rewardtype(type);
        return box;
    }
    static void Offer(Data::TowerBoxProto& box, std::uint32_t skill, std::uint32_t level) {
        auto* entry = box.add_skills();
        entry->set_id(skill);
        entry->set_level(level);
    }
    static bool Holds(std::uint32_t id) {
        return Data::TowerUserData::Instance()->CachedTowerBoxes().contains(id);
    }

    Net::OXRestClient* rest = nullptr;
    TestSupport::TableRows rows;
};

TEST_F(TowerEndpointsLocalServerTest, TheFirstLoginMakesTheTowerCharacterOnBothSides) {
    const auto reply = Login();
    EXPECT_GE(reply.currentweek(), 1);
    EXPECT_FALSE(reply.weekmsg().weekupdated());

    const auto& tower = Data::TowerUserData::Instance();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->CurrentLevel()->Value(), 1u);
    EXPECT_EQ(tower->Floor()->Value(), 1u);
    EXPECT_EQ(tower->CurrentWeek(), reply.currentweek());

    const auto stored = Stored().towerdata();
    EXPECT_EQ(stored.currentlevel(), 1u);
    EXPECT_EQ(stored.floor(), 1u);
    EXPECT_EQ(stored.artifact().id(), 1000u);
    EXPECT_EQ(stored.skill1().id(), 1u);
    EXPECT_EQ(stored.skill3().id(), 3u);
    EXPECT_FALSE(stored.has_skill2());
    EXPECT_EQ(stored.weekreward().currentweek(), reply.currentweek());

    // A second login of the same week keeps the character the client holds.
    tower->Floor()->SetValue(4);
    EXPECT_FALSE(Login().weekmsg().weekupdated());
    EXPECT_EQ(Data::TowerUserData::Instance(), tower);
    EXPECT_EQ(tower->Floor()->Value(), 4u);
}

TEST_F(TowerEndpointsLocalServerTest,
       ALoginInTheNextWeekReportsTheFinishedWeekAndRestartsTheClimb) {
    // A week whose row and the next's both hold two targets at or below floor 7: the weeks cycle
    // through the table, so the machine's date would pick another pair.
    platform::DeviceClock::SetFixedUtcTicks(
        DateTime(2027, 1, 3, 12, 0, 0, platform::DateTimeKind::Utc).Ticks());
    const std::int32_t week = Login().currentweek();
    auto record = Stored();
    auto& stored = *record.mutable_towerdata();
    stored.set_floor(7);
    stored.set_bestfloor(7);
    stored.set_currentlevel(5);
    stored.set_magiccore(40);
    Store(record);

    platform::DeviceClock::SetFixedUtcTicks((DateTime::UtcNow() + TimeSpan::FromDays(7)).Ticks());
    const auto reply = Login();
    const auto& msg = reply.weekmsg();
    EXPECT_TRUE(msg.weekupdated());
    EXPECT_EQ(msg.week(), week);
    EXPECT_EQ(msg.currentweek(), week + 1);
    EXPECT_EQ(reply.currentweek(), week + 1);
    EXPECT_EQ(msg.lastfloor(), 7u);
    EXPECT_EQ(msg.progress(), 2);  // weeks 1 and 2 both have two targets at or below floor 7

    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->Floor()->Value(), 1u);
    EXPECT_EQ(tower->CurrentLevel()->Value(), 5u);
    EXPECT_EQ(Stored().towerdata().floor(), 1u);
    EXPECT_EQ(Stored().towerdata().magiccore(), 40.0);

    // Reported once: the next login of that week is an ordinary one.
    EXPECT_FALSE(Login().weekmsg().weekupdated());
}

TEST_F(TowerEndpointsLocalServerTest, ACharacterWrittenWithoutAWeekKeepsItsClimb) {
    Login();
    auto record = Stored();
    auto& stored = *record.mutable_towerdata();
    stored.set_floor(3);
    stored.set_bestfloor(8);
    stored.clear_weekreward();
    Store(record);
    Data::TowerUserData::SetInstance(nullptr);

    const auto reply = Login();
    EXPECT_FALSE(reply.weekmsg().weekupdated());
    EXPECT_EQ(Stored().towerdata().floor(), 3u);
    EXPECT_EQ(Stored().towerdata().bestfloor(), 8u);
    EXPECT_EQ(Stored().towerdata().weekreward().currentweek(), reply.currentweek());
}

TEST_F(TowerEndpointsLocalServerTest, TheSettlementClimbsAFloorPerTenMinutesAway) {
    Login();
    auto record = Stored();
    const DateTime before = DateTime::UtcNow() - TimeSpan::FromMinutes(30);
    devserver::SetTimestamp(record.mutable_towerdata()->mutable_lastreport(), before);
    Store(record);

    Message::TowerResponseMsg reply;
    ASSERT_EQ(Offline(&reply), "ok");
    EXPECT_EQ(reply.difffloor(), 3u);
    EXPECT_EQ(reply.floor(), 4u);
    EXPECT_EQ(reply.towerboxes_size(), 3);
    EXPECT_NEAR(reply.rewardexp(), 30 * 12.0, 12.0);  // floor 1's 12 a minute, no magic cores spent
    EXPECT_EQ(reply.previousreport().seconds(), record.towerdata().lastreport().seconds());

    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->Floor()->Value(), 4u);
    EXPECT_EQ(tower->BestFloor()->Value(), 4u);
    EXPECT_EQ(tower->TowerBoxes()->Count(), 3);
    EXPECT_DOUBLE_EQ(tower->Exp()->Value(), reply.exp());
    EXPECT_EQ(Stored().towerdata().floor(), 4u);
    EXPECT_EQ(Stored().towerdata().towerboxes_size(), 3);

    // At once again: no time away, nothing more.
    ASSERT_EQ(Offline(&reply), "ok");
    EXPECT_EQ(reply.difffloor(), 0u);
    EXPECT_EQ(Stored().towerdata().floor(), 4u);
}

TEST_F(TowerEndpointsLocalServerTest, ASettlementWithoutATowerCharacterIsRefused) {
    Data::TowerUserData::SetInstance(std::make_shared<Data::TowerUserData>());
    const std::string before = server.State().FindCharacter(1)->Data;
    EXPECT_EQ(Offline(), "failed");
    EXPECT_EQ(server.State().FindCharacter(1)->Data, before);
    EXPECT_FALSE(Stored().has_towerdata());
}

// Skill box 11 offers skill 501 and skill 1 at level 3; skill box 12 the same.
TEST_F(TowerEndpointsLocalServerTest, ATakenSkillLandsOnBothSidesAndTheSameIdIsUpdatedInPlace) {
    auto skills = Box(11, 2);
    Offer(skills, 501, 1);
    Offer(skills, 1, 3);
    auto again = skills;
    again.set_id(12);
    HoldBoxes({skills, again});
    const auto& tower = Data::TowerUserData::Instance();
    ASSERT_TRUE(Holds(11) && Holds(12));

    EXPECT_EQ(Heard([&](auto ok, auto fail) { Tower::OpenSkillBox(*rest, 11, 0, 1, ok, fail); }),
              "ok");
    EXPECT_EQ(Stored().towerdata().skill2().id(), 501u);
    ASSERT_TRUE(tower->Skill(2)->Value());
    EXPECT_EQ(tower->Skill(2)->Value()->ID(), 501u);
    EXPECT_FALSE(Holds(11));
    EXPECT_EQ(Stored().towerdata().towerboxes_size(), 1);

    const auto skill1 = tower->Skill(1)->Value();
    EXPECT_EQ(Heard([&](auto ok, auto fail) { Tower::OpenSkillBox(*rest, 12, 1, 0, ok, fail); }),
              "ok");
    EXPECT_EQ(tower->Skill(1)->Value(), skill1);  // the same record, its level raised
    EXPECT_EQ(skill1->Level()->Value(), 3u);
    EXPECT_EQ(Stored().towerdata().skill1().level(), 3u);
}

// A declined rune box: three minutes of experience; the skill slots come back from the reply, so
// a slot the reply leaves out (the server holds no Skill2) keeps the client's record.
TEST_F(TowerEndpointsLocalServerTest,
       ADeclineGrantsExperienceAndRewritesOnlyTheSlotsTheReplyHolds) {
    auto runes = Box(13, 3);
    runes.add_runes(1202);
    HoldBoxes({runes});
    const auto& tower = Data::TowerUserData::Instance();
    Data::SkillProto local;
    local.set_id(9);
    tower->StateSink().ReplaceSkill(1, &local);
    const auto skill2 = tower->Skill(2)->Value();
    const double before = Stored().towerdata().exp();

    EXPECT_EQ(Heard([&](auto ok, auto fail) { Tower::OpenRuneBox(*rest, 13, -1, ok, fail); }),
              "ok");
    const auto stored = Stored().towerdata();
    EXPECT_GT(stored.exp(), before);
    EXPECT_DOUBLE_EQ(tower->Exp()->Value(), stored.exp());
    EXPECT_EQ(tower->CurrentLevel()->Value(), stored.currentlevel());
    EXPECT_EQ(stored.towerboxes_size(), 0);
    EXPECT_FALSE(Holds(13));
    EXPECT_EQ(tower->Skill(2)->Value(), skill2);
    EXPECT_EQ(stored.skill1().rune(), 0u);  // declined: no rune placed
}

TEST_F(TowerEndpointsLocalServerTest, ARefusedOpeningDropsTheBoxOnTheClientOnlyAndStoresNothing) {
    auto skills = Box(11, 2);
    Offer(skills, 501, 1);
    auto undefined = Box(14, 3);
    undefined.set_undefined(true);
    struct Case {
        const char* what;
        std::uint32_t box;
        std::function<void(Net::OXRestClient&, std::function<void()>, std::function<void()>)> send;
    };
    const std::vector<Case> cases = {
        {"a box not held", 99,
         [](auto& r, auto ok, auto fail) { Tower::OpenSkillBox(r, 99, 0, 0, ok, fail); }},
        {"an index outside the offer", 11,
         [](auto& r, auto ok, auto fail) { Tower::OpenSkillBox(r, 11, 1, 0, ok, fail); }},
        {"slot 3", 11,
         [](auto& r, auto ok, auto fail) { Tower::OpenSkillBox(r, 11, 0, 3, ok, fail); }},
        {"another kind's opening", 11,
         [](auto& r, auto ok, auto fail) { Tower::OpenSupporterBox(r, 11, 0, 0, ok, fail); }},
        {"an undefined rune box", 14,
         [](auto& r, auto ok, auto fail) { Tower::OpenRuneBox(r, 14, -1, ok, fail); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HoldBoxes({skills, undefined});
        const std::string before = server.State().FindCharacter(1)->Data;
        const auto& tower = Data::TowerUserData::Instance();
        const auto skill1 = tower->Skill(1)->Value();
        EXPECT_EQ(Heard([&](auto ok, auto fail) { c.send(*rest, ok, fail); }), "failed");
        EXPECT_EQ(server.State().FindCharacter(1)->Data, before);
        EXPECT_FALSE(Holds(c.box));
        EXPECT_EQ(tower->Skill(1)->Value(), skill1);
        EXPECT_FALSE(tower->Skill(2)->Value());
        auto record = Stored();
        record.mutable_towerdata()->clear_towerboxes();
        Store(record);
    }

    // Fields that are not numbers are a bad request.
    HoldBoxes({skills});
    const std::string before = server.State().FindCharacter(1)->Data;
    TestSupport::LocalServerCalls calls(server, 40000);
    calls.token = rest->Token().Value();
    EXPECT_EQ(calls.Status("/UlmarchGame/Tower/OpenSkillBox",
                           {{"boxId", "11"}, {"boxIndex", "x"}, {"skillIndex", "0"}}),
              400);
    EXPECT_EQ(server.State().FindCharacter(1)->Data, before);
}

TEST_F(TowerEndpointsLocalServerTest, ADefinitionDrawsThreeDifferentRunesOnceAndALateOneIsIgnored) {
    auto undefined = Box(13, 3);
    undefined.set_undefined(true);
    HoldBoxes({undefined});
    const auto& tower = Data::TowerUserData::Instance();
    int heard = 0;
    Tower::DefineTowerBox(*rest, 13, [&](const Data::TowerBoxProto&) { ++heard; });
    ASSERT_TRUE(StepUntil([&] { return heard == 1; }));
    const auto box = tower->CachedTowerBoxes().at(13);
    EXPECT_FALSE(box->Undefined());
    auto runes = box->Runes();
    ASSERT_EQ(runes.size(), 3u);
    std::sort(runes.begin(), runes.end());
    EXPECT_EQ(std::unique(runes.begin(), runes.end()), runes.end());
    const auto stored = Stored().towerdata().towerboxes(0);
    EXPECT_FALSE(stored.undefined());
    EXPECT_EQ(std::vector<std::uint32_t>(stored.runes().begin(), stored.runes().end()),
              box->Runes());

    // A second definition draws nothing new; one answered after the box is gone is dropped.
    tower->StateSink().RemoveTowerBox(13);
    Tower::DefineTowerBox(*rest, 13, [&](const Data::TowerBoxProto&) { ++heard; });
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Holds(13));
    const auto kept = Stored().towerdata().towerboxes(0);
    EXPECT_EQ(std::vector<std::uint32_t>(kept.runes().begin(), kept.runes().end()), box->Runes());
}

TEST_F(TowerEndpointsLocalServerTest, TheBoxStoreIndexesTheFirstOfAnIdAndParksSyncedBoxes) {
    Login();
    const auto& tower = Data::TowerUserData::Instance();
    google::protobuf::RepeatedPtrField<Data::TowerBoxProto> boxes;
    auto supporters = Box(7, 4);
    supporters.add_supporters()->set_id(1001);
    *boxes.Add() = supporters;
    *boxes.Add() = Box(7, 2);
    Tower::UpdateTowerBoxes(boxes, false);
    ASSERT_EQ(tower->TowerBoxes()->Count(), 2);
    const auto first = (*tower->TowerBoxes())[0];
    const auto second = (*tower->TowerBoxes())[1];
    EXPECT_EQ(tower->CachedTowerBoxes().at(7), first);

    Tower::RemoveTowerBox(8);  // not indexed: nothing goes
    EXPECT_EQ(tower->TowerBoxes()->Count(), 2);
    Tower::RemoveTowerBox(7);
    ASSERT_EQ(tower->TowerBoxes()->Count(), 1);
    EXPECT_EQ((*tower->TowerBoxes())[0], second);
    EXPECT_FALSE(Holds(7));    // the second was never indexed
    Tower::RemoveTowerBox(7);  // and so stays
    EXPECT_EQ(tower->TowerBoxes()->Count(), 1);

    // Synced boxes wait outside the offer until the tower mode moves them.
    google::protobuf::RepeatedPtrField<Data::TowerBoxProto> synced;
    *synced.Add() = Box(9, 2);
    Tower::UpdateTowerBoxes(synced, true);
    EXPECT_EQ(tower->CachedBoxes().size(), 1u);
    EXPECT_FALSE(Holds(9));
    tower->AddBoxFromCacheData();
    EXPECT_TRUE(Holds(9));
    EXPECT_TRUE(tower->CachedBoxes().empty());
}

}  // namespace
}  // namespace Orvex::Tower
