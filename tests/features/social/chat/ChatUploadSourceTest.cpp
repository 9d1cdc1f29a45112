// The player's chat digest: the friends' ids and relations only, the membership's guild id, the
// game server, the device and the own summary's JSON; the player store's upload request reaches
// the installed upload.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "features/social/chat/ChatServices.h"
#include "platform/engine/Engine.h"
#include "platform/io/Paths.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/records/FriendData.h"
#include "state/records/GuildData.h"

namespace {

using Orvex::Data::UserData;

class ChatUploadRecordTest : public ::testing::Test {
protected:
    // The device id lives in the persistent data folder.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        folder =
            std::filesystem::temp_directory_path() / ("chat_upload_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::Paths::SetPersistentDataPath(folder);
    }
    void TearDown() override {
        UserData::Instance().Clear();
        Orvex::Data::UserDataServices::SetChatUpload({});
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(ChatUploadRecordTest, TheDigestCarriesOnlyTheChatFields) {
    auto& user = UserData::Instance();
    user.ID()->SetValue(41);
    user.Name()->SetValue(std::string("Ann"));
    user.Level()->SetValue(12);
    const Orvex::Chat::PlayerChatUploadSource source;

    auto lonely = source.BuildUpload();
    EXPECT_EQ(lonely.friends_size(), 0);
    EXPECT_FALSE(lonely.has_guilddata());
    EXPECT_EQ(lonely.racelevel(), 0u);

    auto f = std::make_shared<Orvex::Data::FriendData>();
    f->SetID(77);
    f->SetRelation(Orvex::Data::FriendData::Friend);
    f->Intimacy()->SetValue(30);
    user.Friends()->Add(f);
    auto guild = std::make_shared<Orvex::Data::GuildData>();
    guild->ID()->SetValue(0);  // a membership record without a guild still says so
    user.GuildData()->SetValue(guild);

    const auto record = source.BuildUpload();
    EXPECT_EQ(record.id(), 41u);
    EXPECT_EQ(record.name(), "Ann");
    EXPECT_EQ(record.level(), 12u);
    ASSERT_EQ(record.friends_size(), 1);
    EXPECT_EQ(record.friends(0).id(), 77u);
    EXPECT_EQ(record.friends(0).relation(), Orvex::Data::FriendData::Friend);
    EXPECT_EQ(record.friends(0).intimacy(), 0);
    ASSERT_TRUE(record.has_guilddata());
    EXPECT_EQ(record.guilddata().id(), 0u);
    EXPECT_EQ(record.internallevel(), UserData::ServerId());
    EXPECT_FALSE(record.artifactmodel().empty());
    // The summary needs the artifact table, not loaded here: the digest goes without it.
    EXPECT_TRUE(record.mood().empty());
}

TEST_F(ChatUploadRecordTest, ThePlayerStoresUploadRequestReachesTheInstalledUpload) {
    int uploads = 0;
    Orvex::Data::UserDataServices::SetChatUpload([&] { ++uploads; });
    Orvex::Data::UserDataServices::Current().UploadUserData();
    EXPECT_EQ(uploads, 1);
}

}  // namespace
