// The local server paying what its rows say, on a copy of the sample data with two rows changed: a
// trial run's chests outside the trial's double-reward window pay one drawn treasure each, once; an
// activity stage whose story reward is a supporter artifact gives a new piece of that kind, in the
// stored record and the reply.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/io/Files.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kArtifactKind = 3001;

// The sample data copied to a folder of its own, the trial's double-reward window closed and the
// first activity stage's story reward made a supporter artifact.
devserver::DevServerOptions ChangedRows() {
    devserver::DevServerOptions options;
    const fs::path dir =
        fs::temp_directory_path() / ("ulmarch-reward-rows-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(options.DataDir, dir, fs::copy_options::recursive);
    // The first row that matches `from` (blanks between the tokens as the file has them).
    const auto replace = [&](const char* file, const std::string& from, const std::string& to) {
        const fs::path path = dir / file;
        const std::string text = platform::Files::ReadAllText(path.string());
        const std::string changed =
            std::regex_replace(text, std::regex(from), to, std::regex_constants::format_first_only);
        EXPECT_NE(changed, text) << file;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << changed;
    };
    replace("ActivityTime.json", R"("4":\s*\{\s*"StartTime":\s*"0",\s*"EndTime":\s*"3650"\s*\})",
            R"("4": {"StartTime": "2020-01-01", "EndTime": "2020-01-02"})");
    replace(
        "MainActivity.json",
        R"("StoryReward":\s*\[\s*\{\s*"ItemType":\s*3,\s*"ItemId":\s*100001,\s*"Num":\s*"1000"\s*\}\s*\])",
        R"("StoryReward": [{"ItemType": 2, "ItemId": )" + std::to_string(kArtifactKind) +
            R"(, "Num": "1"}])");
    options.DataDir = dir.string();
    return options;
}

class RewardRowsLocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        server.Start();
        const auto created = session.SignInAndCreate("34", R"({"Name":"Ode"})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        auto record = Stored();
        record.set_diamond(200);
        record.set_gold(0);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }
    void TearDown() override {
        platform::Engine::Instance().Reset();
        server.Stop();
        fs::remove_all(server.Options().DataDir);
    }
    CharacterDataProto Stored() {
        return SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    template <class Reply>
    Reply Post(const std::string& path, const httplib::Params& fields = {}) {
        return session.Post<Reply>("/UlmarchGame" + path, fields);
    }

    devserver::DevServer server{ChangedRows()};
    TestSupport::LocalServerSession session{server};
    std::uint32_t characterId = 0;
};

TEST_F(RewardRowsLocalServerTest, TrialChestsOutsideTheDoubleWindowPayOneDrawnTreasureOnce) {
    ASSERT_TRUE(Post<Message::PlayMethodMsg>("/Trial/BuyTrialTimes").success());
    ASSERT_TRUE(Post<Message::PlayMethodMsg>("/Trial/EnterTrial",
                                             {{"moppingUp", "False"}, {"battleCfgId", "0"}})
                    .success());
    const auto finished = Post<Message::PlayMethodMsg>("/Trial/FinishTrial", {{"progress", "100"}});
    ASSERT_TRUE(finished.success());
    // The first floor's three chests of type 11: one of its three treasures, three times.
    std::map<std::uint32_t, std::int64_t> paid;
    for (const auto& reward : finished.rewards())
        paid[reward.key()] = reward.value();
    const std::vector<std::map<std::uint32_t, std::int64_t>> treasures{
        {{100001, 3 * 1100}}, {{100001, 3 * 550}, {100003, 3}}, {{102001, 3}}};
    EXPECT_NE(std::find(treasures.begin(), treasures.end(), paid), treasures.end());
    EXPECT_EQ(Stored().gold(), paid[100001]);
}

TEST_F(RewardRowsLocalServerTest, AStageWhoseRewardIsASupporterArtifactGivesANewPiece) {
    ASSERT_TRUE(Post<Message::CommonMsgWithParam>("/Activity2/GetDailyTicket").success());
    ASSERT_TRUE(
        Post<Message::CommonMsgWithParam>("/Activity2/StartChallenge", {{"index", "0"}}).success());
    const auto before = Stored().supporterartifacts_size();
    const auto won =
        Post<Message::DrawMsg>("/Activity2/GetChallengeReward",
                               {{"index", "0"}, {"battleRecord", "{}"}, {"battleRecordVs", ""}});
    ASSERT_TRUE(won.success()) << won.message();
    ASSERT_EQ(won.rewards_size(), 1);
    ASSERT_TRUE(won.rewards(0).has_supporterartifact());
    const auto& given = won.rewards(0).supporterartifact();
    EXPECT_EQ(given.eid(), kArtifactKind);
    EXPECT_EQ(given.level(), 1u);

    const CharacterDataProto stored = Stored();
    ASSERT_EQ(stored.supporterartifacts_size(), before + 1);
    const auto& kept = stored.supporterartifacts(before);
    EXPECT_EQ(kept.id(), given.id());
    EXPECT_EQ(kept.eid(), kArtifactKind);
    const auto& held = stored.supporterartifacts();
    EXPECT_EQ(std::count_if(held.begin(), held.end(),
                            [&](const auto& other) { return other.id() == kept.id(); }),
              1);
    const auto& book = stored.supporterartifacthandbook();
    EXPECT_EQ(std::count_if(book.begin(), book.end(),
                            [](const auto& entry) { return entry.eid() == kArtifactKind; }),
              1);
}

}  // namespace
}  // namespace Orvex::Data
