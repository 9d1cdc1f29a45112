// The red-point registry: its keys, the recorded states in the local data file and their restoring
// at the next login.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/io/Paths.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Data::ModelTest {
namespace {

// Logs character 42 in and out against a temporary folder and checks which red points exist, which
// states reach the local data file and what the next login makes of them. HeroTasks supplies the
// task ids from which further keys are derived, 70003 and 71003 for id 3. Login fills UserData
// from a nearly empty record, and Logout clears both the model and the loaded local data, so a
// following Login depends on the file.
class HeroTasks final : public UserDataServices {
public:
    std::vector<std::uint32_t> HeroGrowthTaskIds() override { return ids; }
    std::vector<std::uint32_t> ids{3, 1000};  // 70000 + 1000 meets 71000
};

class RedPointRegistryTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The process id keeps parallel test runs apart, and removing the folder first drops
        // whatever an earlier run with the same id left behind.
        folder = std::filesystem::temp_directory_path() /
                 ("state_redpoints_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::Paths::SetPersistentDataPath(folder);
        UserDataServices::Install(tasks);
    }
    void TearDown() override {
        // Unloaded while the folder still exists, and so that the next test does not find this
        // one's states in memory.
        LocalData::Unload();
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
        ModelFixture::TearDown();
    }
    void Login() {
        CharacterDataProto record;
        record.set_id(42);
        UserData::Instance().InitWithProto(record);
    }
    void Logout() {
        UserData::Instance().Clear();
        // Without this the next Login would see the states still in memory, and the tests would
        // say nothing about the file.
        LocalData::Unload();
    }
    bool Flag(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }

    std::filesystem::path folder;
    std::shared_ptr<HeroTasks> tasks = std::make_shared<HeroTasks>();
};

TEST_F(RedPointRegistryTest, EveryNamedConditionAndTheDerivedKeysStartOff) {
    LogCapture log;
    Login();
    auto& flags = UserData::Instance().RedPointSubjects();
    for (RedPointCondition c : AllRedPointConditions)
        ASSERT_TRUE(flags.contains(c)) << static_cast<int>(c);
    // Has to be adjusted whenever a named condition is added or removed.
    EXPECT_EQ(AllRedPointConditions.size(), 214u);
    EXPECT_FALSE(Flag(RedPointCondition::Mail_Read));
    EXPECT_TRUE(flags.contains(static_cast<RedPointCondition>(70003)));
    EXPECT_TRUE(flags.contains(static_cast<RedPointCondition>(71003)));
    // The colliding derived key is skipped with one error; the set-up went on to the subscriptions.
    const auto errors = log.Of(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("71000"), std::string::npos);
    EXPECT_TRUE(UserData::Instance().BossFightData());
}

TEST_F(RedPointRegistryTest, AcknowledgedRedPointStaysOffAfterARelogin) {
    Login();
    UserData& user = UserData::Instance();
    user.RedPointSubjects().at(RedPointCondition::Mail_Read)->SetValue(true);
    // Both current values are recorded, the lit Mail_Read and the unlit NewFans, so an unlit point
    // gets an entry too.
    user.UpdateBClassRedpoint({RedPointCondition::Mail_Read, RedPointCondition::NewFans});
    EXPECT_EQ(
        LocalData::Instance().RedPointState().at(static_cast<int>(RedPointCondition::NewFans)),
        false);
    Logout();
    Login();
    EXPECT_TRUE(Flag(RedPointCondition::Mail_Read));  // restored as recorded

    UserData::Instance().RedPointSubjects().at(RedPointCondition::Mail_Read)->SetValue(false);
    UserData::Instance().UpdateBClassRedpoint({RedPointCondition::Mail_Read});
    const auto file = folder / "42Data.db";
    const auto written = std::filesystem::last_write_time(file);
    UserData::Instance().UpdateBClassRedpoint(
        {RedPointCondition::Mail_Read});  // unchanged: no save
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    Logout();
    Login();
    EXPECT_FALSE(Flag(RedPointCondition::Mail_Read));
    // A point with no record is also off, so the entry itself is checked to tell a restored false
    // from a default one.
    EXPECT_TRUE(LocalData::Instance().RedPointState().contains(
        static_cast<int>(RedPointCondition::Mail_Read)));
}

TEST_F(RedPointRegistryTest, CorruptLocalDataIsMovedAsideAndReadsAsDefaults) {
    Login();
    Logout();
    // The stream is a temporary that closes at the end of the statement, so the bad content is on
    // disk before the next Login. The data must be unloaded at this point, or the file would not
    // be read again.
    std::ofstream(folder / "42Data.db", std::ios::binary | std::ios::trunc) << "not a store";
    // Leaves out id 1000, whose key collision logs an error of its own; the single error expected
    // below is then the one about the file.
    tasks->ids = {3};
    LogCapture log;
    Login();
    // Defaults: only what this login raised once per device, and the points recorded as they are.
    EXPECT_EQ(
        LocalData::Instance().RedPointState(),
        (std::map<std::int32_t, bool>{
            {260, false}, {412, true}, {413, true}, {600, false}, {601, false}, {603, true}}));
    const auto errors = log.Of(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Data.db"), std::string::npos);
    EXPECT_EQ(errors[0].find("QvTrainLoop"), std::string::npos);  // the password is never logged
    EXPECT_FALSE(Flag(RedPointCondition::Mail_Read));
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
