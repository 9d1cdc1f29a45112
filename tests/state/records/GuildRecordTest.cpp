// The current guild and the membership records on their own: which members a further record asks
// for, the join reply's applications, and the membership's timer.
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "framework/ClientTime.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/IGuildTargets.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::test {
namespace {

constexpr std::uint32_t kChestItem = 500;

// The guild answers with the member requests and heart beats recorded instead of sent.
class RecordingGuild final : public IGuildTargets {
public:
    bool HasCurrentGuild() override { return false; }
    std::uint32_t CurrentGuildId() override { return 0; }
    std::string CurrentGuildName() override { return {}; }
    bool CurrentGuildHasRaid() override { return false; }
    void ClearCurrentGuild() override {}
    void UpdateGuildInfo(const GuildProto&) override {}
    void SetGuildActive(std::uint32_t, std::uint32_t) override {}
    void SetGuildName(const std::string&) override {}
    void RemoveGuildMembers(const std::vector<std::uint32_t>&) override {}
    std::vector<std::uint32_t> GuildViceOwners() override { return {}; }
    void SetGuildViceOwners(const std::vector<std::uint32_t>&) override {}
    void SetGuildOwner(std::uint32_t) override {}
    void SetGuildTempOwner(std::uint32_t, std::uint32_t) override {}
    void GuildPromote(const GuildRaidChestProto&) override {}
    void GuildChestPush(std::uint8_t, const Message::GuildRaidChestApplyMsg&) override {}
    void MarkGuildApplicationProcessed(std::uint32_t, std::int32_t) override {}
    // Each call is kept as its own list, so a test can check both how many requests were made and
    // which ids each one carried.
    void RequestGuildMembers(const std::vector<std::uint32_t>& ids) override {
        asked.push_back(ids);
    }
    void KickoutGuildMsgConfirm(std::function<void()>) override {}
    void GuildHeartBeat() override { ++heartBeats; }
    void GetGuildInfo(std::function<void(bool)>) override {}

    std::vector<std::vector<std::uint32_t>> asked;
    int heartBeats = 0;
};

class GuildRecordTest : public ::testing::Test {
protected:
    // Engine, client time, guild targets and UserData are shared by the whole process, so each
    // test starts from a reset engine and one fixed instant; ages such as "an hour old" then come
    // out the same on each run.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        StateTargets::InstallGuild(targets);
        membership = std::make_shared<GuildData>();
        // The record must be the store's current one, because the timer of a record that is no
        // longer current stops itself.
        UserData::Instance().GuildData()->SetValue(membership);
    }
    void TearDown() override {
        StateTargets::InstallGuild(nullptr);
        UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
    }

    // A guild with members 1, 2, 3 (all detailed) and one chest item.
    static std::shared_ptr<GuildInfo> Guild() {
        // The member details go into the cache before Update, which then finds 1, 2 and 3 known
        // and sends no request; `asked` starts out empty for the test.
        auto info = std::make_shared<GuildInfo>(std::vector<std::uint32_t>{kChestItem});
        for (std::uint32_t id : {1u, 2u, 3u})
            info->LocalMemberMsgCache()[id] = std::make_shared<Message::GuildMemberMsg>();
        info->Update(Record(R"({"ID":9,"Name":"Oak","Members":[1,2,3],"ViceOwner":[2]})"));
        return info;
    }
    // Whole seconds of game time in quarter-second frames (a frame counts at most a third).
    static void Seconds(int n) {
        // Each second is split into four steps because a single one-second step would be cut to a
        // third: Seconds(599) makes 2396 steps.
        for (int i = 0; i < 4 * n; ++i)
            platform::Engine::Instance().Step(0.25f);
    }
    static GuildProto Record(const std::string& json) {
        return SchemaCodec::ParseJson<GuildProto>(json);
    }
    static std::vector<std::uint32_t> Ids(const Collection<std::uint32_t>& ids) {
        return {ids->begin(), ids->end()};
    }
    // The JSON form of the server time whose client time is `ago` hours before now.
    static std::string Stamp(double ago) {
        // The JSON form of a Timestamp is a string that brings its own quotes, so callers splice
        // the result into a record without adding any.
        google::protobuf::Timestamp time;
        time.set_seconds(Flint::ClientTime::Now().ToUnixTimeSeconds() -
                         static_cast<std::int64_t>(ago * 3600));
        return SchemaCodec::ToJson(time);
    }

    // The fixture is built anew for each test, so the recorder begins with no requests and no
    // heart beats.
    std::shared_ptr<RecordingGuild> targets = std::make_shared<RecordingGuild>();
    std::shared_ptr<GuildData> membership;
};

TEST_F(GuildRecordTest, AFurtherRecordAsksOnlyForNewMembersAndKeepsTheOthersInPlace) {
    const auto guild = Guild();
    EXPECT_TRUE(targets->asked.empty());

    guild->Update(Record(R"({"ID":9,"Members":[1,2,3],"ViceOwner":[2]})"));
    EXPECT_TRUE(targets->asked.empty()) << "an equal member list sends nothing";

    guild->Update(Record(R"({"ID":9,"Members":[3,4,1],"ViceOwner":[]})"));
    // Order follows the held list, not the record: from 1, 2, 3 the record 3, 4, 1 removes 2,
    // leaves 1 and 3 where they are and appends 4.
    EXPECT_EQ(Ids(guild->Members()), (std::vector<std::uint32_t>{1, 3, 4}));
    ASSERT_EQ(targets->asked.size(), 1u);
    EXPECT_EQ(targets->asked[0], (std::vector<std::uint32_t>{4}));
    // An empty ViceOwner list is a real value and clears the held [2].
    EXPECT_TRUE(Ids(guild->ViceOwner()).empty());

    // A fight refreshed with the same content publishes nothing.
    guild->Update(Record(R"({"ID":9,"Members":[1,3,4],"Raid":{"ID":2,"BossHP":50}})"));
    int raids = 0;
    auto watch = guild->Raid()->Subscribe([&](const GuildRaidRecord&) { ++raids; });
    guild->Update(Record(R"({"ID":9,"Members":[1,3,4],"Raid":{"ID":2,"BossHP":50}})"));
    // The one call is the replay at subscription; a second would mean the equal fight was
    // published again.
    EXPECT_EQ(raids, 1);
    // The handler refers to the local `raids`, so it is removed while that still exists.
    watch.Dispose();
}

TEST_F(GuildRecordTest, JoinReplyKeepsOnlyApplicationsYoungerThanAnHour) {
    // Application 5 is two hours old and 6 about ten minutes; 7 has a processed state but no
    // request time.
    const std::string json = R"({"ID":0,"ApplyCount":3,"RequestTimes":{"5":)" + Stamp(2) +
                             R"(,"6":)" + Stamp(1.0 / 6) + R"(},"IsApplying":{"7":1}})";
    membership->SetValue(SchemaCodec::ParseJson<GuildDataProto>(json));
    // The count is taken from the reply as it stands, not worked out again after application 5 is
    // dropped.
    EXPECT_EQ(membership->ApplyCount()->Value(), 3u);
    EXPECT_FALSE(membership->RequestTimes()->ContainsKey(5));
    EXPECT_FALSE(membership->IsApplying()->ContainsKey(5));
    ASSERT_TRUE(membership->IsApplying()->ContainsKey(6));
    // The reply lists no state for 6; its young request time alone gives it an entry at 0, still
    // unanswered.
    EXPECT_EQ((*membership->IsApplying()->Find(6))->Value(), 0);
    EXPECT_EQ((*membership->IsApplying()->Find(7))->Value(), 1);
}

TEST_F(GuildRecordTest, OneTimerPerRecordBeatsAfterSixHundredTicksAndExpiresApplications) {
    membership->StartCountDown();
    membership->StartCountDown();  // a second start must not add a second timer

    // The first tick came at start; 599 more reach the 600th.
    Seconds(599);
    // 600 ticks have passed, one at start and 599 after it, and the counter stands at 600 without
    // a beat. The next tick sends it and sets the counter back to 0. A second timer would have
    // counted twice as fast and beaten already.
    EXPECT_EQ(targets->heartBeats, 0);
    EXPECT_EQ(membership->HeartBeatCounter(), 600);
    Seconds(1);
    EXPECT_EQ(targets->heartBeats, 1);
    EXPECT_EQ(membership->HeartBeatCounter(), 0);

    // MarkProcessed without an application changes nothing.
    membership->MarkProcessed(42, 1);
    EXPECT_FALSE(membership->IsApplying()->ContainsKey(42));
}

TEST_F(GuildRecordTest, AnApplicationAnHourOldLeavesAtTheNextTick) {
    // Exactly one hour is already too old: the limit itself counts as expired.
    membership->RequestTimes()->Add(5, Flint::ClientTime::Now().AddHours(-1));
    // The first tick runs inside the start call, so no time has to pass before the checks.
    membership->StartCountDown();
    EXPECT_FALSE(membership->RequestTimes()->ContainsKey(5));
    EXPECT_FALSE(membership->IsApplying()->ContainsKey(5));

    // A replaced record stops its own timer instead of acting.
    UserData::Instance().GuildData()->SetValue(std::make_shared<GuildData>());
    // At two hours old this entry would go at the next tick if the old record's timer still acted;
    // that it stays shows the timer has stopped.
    membership->RequestTimes()->Add(6, Flint::ClientTime::Now().AddHours(-2));
    Seconds(1);
    EXPECT_TRUE(membership->RequestTimes()->ContainsKey(6));
}

}  // namespace
}  // namespace Orvex::Data::test
