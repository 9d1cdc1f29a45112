// The config pipeline against the running local server: sign in, log in with the empty cache's token,
// download the bundle the out-of-date reply points to, write the cache files, log in again, reload
// every table through the registry and read rows in file order.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Messages/LoginMsg.Proto.pb.h"
#include "data/config_pipeline/ConfigBundleCache.h"
#include "data/config_pipeline/ConfigBundleSync.h"
#include "data/config_pipeline/ConfigLoginReload.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/ItemTypeConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"
#include "devserver/config_pipeline/ConfigPart.h"
#include "net/Integrity.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Config {
namespace {

namespace fs = std::filesystem;
using Orvex::Data::SchemaCodec;
using Orvex::Message::CenterAuthMsg;
using Orvex::Message::LoginMsg;

class ConfigRoundTripTest : public ::testing::Test {
protected:
    // Reader state is process-wide, so a token left by an earlier test would otherwise count as
    // this login's.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        ConfigReader::ResetForTests();
        folder = fs::temp_directory_path() / ("config_round_trip_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        ConfigReader::ResetForTests();
        // The tables were loaded into static state, where later tests in this process would find
        // them.
        for (const ConfigTableEntry& table : ConfigRegistry::All())
            table.Dispose();
        fs::remove_all(folder);
    }

    // A protocol POST as the client's request machinery sends it.
    template <class Reply>
    Reply Post(const std::string& url, const httplib::Params& fields) {
        // The integrity header is computed over this very string, so it must be sent unchanged;
        // encoding the fields a second time could give other bytes. Until the sign-in has
        // answered, the token used here is empty.
        const std::string body = httplib::detail::params_to_query_str(fields);
        httplib::Client client("127.0.0.1", server.HttpPort());
        httplib::Headers headers{{"Token", token},
                                 {"rpcId", std::to_string(++rpcId)},
                                 {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
        // The client already has host and port, so the server's base address is cut off the front;
        // an address passed in must begin with it.
        const std::string path = url.substr(server.BaseUrl().size());
        auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
        // EXPECT is used because ASSERT returns without a value and so can't stand in a function
        // that returns a reply.
        EXPECT_TRUE(result && result->status == 200)
            << url << ": " << (result ? result->body : "no answer");
        // With no answer at all, an empty object is parsed, so the caller still gets a reply with
        // default fields after the failure was recorded.
        return SchemaCodec::ParseJson<Reply>(result ? result->body : "{}");
    }

    // The request blocks and the task returned is already complete. A transport failure and a
    // status other than 200 both become nullopt.
    platform::Task<std::optional<std::string>> Get(const std::string& url) {
        httplib::Client client(server.BaseUrl());
        auto result = client.Get(url.substr(server.BaseUrl().size()).c_str());
        if (!result || result->status != 200)
            return platform::Task<std::optional<std::string>>::FromResult(std::nullopt);
        return platform::Task<std::optional<std::string>>::FromResult(result->body);
    }

    template <class T>
    T Await(platform::Task<T> task) {
        // At most 100 frames of 20 ms, so two seconds of engine time, are spent before the result
        // is asked for.
        for (int frame = 0; frame < 100 && !task.IsCompleted(); ++frame)
            platform::Engine::Instance().Step(0.02f);
        return task.Result();
    }

    devserver::DevServer server;
    fs::path folder;
    std::string token;
    int rpcId = 0;  // a new id per request: the server answers a repeated id from its reply cache
};

TEST_F(ConfigRoundTripTest, DownloadCacheAndReloadEveryTableFromTheLocalServer) {
    auto auth = Post<CenterAuthMsg>(
        server.CenterUrl() + "/ChannelBase/Auth2",
        {{"uid", "7"},
         {"token",
          platform::sdk::GuestCredentials::Token(platform::sdk::GuestCredentials::DefaultKey, "7")},
         {"channelId", "1"},
         {"channelName", "local"},
         {"deviceid", "d"},
         {"prefix", "local"}});
    ASSERT_TRUE(auth.success());
    ASSERT_EQ(auth.serverlist().contents_size(), 1);
    // From here on Post sends this token and uses it for the integrity header as well.
    token = auth.token();
    auto created = Post<LoginMsg>(
        server.ApiUrl() + "/Login/Create",
        {{"deviceid", "d"}, {"channel", "local"}, {"param", R"({"Name":"Ann","Gender":true})"}});
    ASSERT_TRUE(created.success()) << created.message();
    // On success the message field carries the id of the new character, which the logins below
    // send as "CID".
    const std::string characterId = created.message();

    ConfigBundleCache cache(folder);
    // The sync does no networking of its own: it asks this callback for an address and gets the
    // body or nullopt.
    ConfigBundleSync sync(cache, [this](const std::string& url, bool) { return Get(url); });
    // The token is computed anew at each login, so the second call sends one that reflects the
    // files written in between.
    auto login = [&] {
        const std::string config = cache.PrepareLoginToken();
        return Post<LoginMsg>(server.ApiUrl() + "/Login/AuthWithVersion", {{"CID", characterId},
                                                                           {"config", config},
                                                                           {"deviceid", "d"},
                                                                           {"clientVersion", "1.0"},
                                                                           {"channel", "local"}});
    };

    LoginMsg first = login();
    EXPECT_EQ(ConfigReader::MD5Short(), "D41D8CD98F");
    ASSERT_FALSE(first.success());
    // Version -1 marks the out-of-date reply. Its message then holds the address of the full
    // bundle and imageurl that of the override, in the order OnOutOfDate takes them.
    ASSERT_EQ(first.version(), -1);
    ASSERT_EQ(Await(sync.OnOutOfDate(first.message(), first.imageurl())),
              ConfigSyncResult::Downloaded);
    EXPECT_TRUE(fs::exists(folder / "ItemTypeConfig.js"));

    LoginMsg second = login();
    ASSERT_TRUE(second.success()) << second.message();
    // The client computes its token from the cached file and the server from its own bundle; equal
    // values show that both hold the same bytes.
    EXPECT_EQ(ConfigReader::MD5Short(), server.Part<devserver::ConfigPart>()->Token());
    // The login went through, so the count of out-of-date replies in a row starts again.
    sync.Reset();

    // Must come before the reload, which reads its tables through this hook.
    cache.InstallReadFunc();
    std::vector<float> progress;
    ConfigReloadHooks hooks;
    hooks.SetProgress = [&](float p) { progress.push_back(p); };
    ASSERT_TRUE(Await(ConfigLoginReload::Run(hooks)));
    EXPECT_FALSE(progress.empty());

    // A table that is missing from the bundle or did not parse has a null instance, so a newly
    // registered table also needs sample rows.
    for (const ConfigTableEntry& table : ConfigRegistry::All()) {
        EXPECT_NE(table.Instance(), nullptr)
            << *table.Name << " has no sample rows or did not load";
    }
    auto itemTypes = ItemTypeConfigTable::Instance();
    ASSERT_NE(itemTypes, nullptr);
    std::vector<std::uint32_t> keys;
    for (const auto& row : itemTypes->Contents())
        keys.push_back(row.key());
    std::vector<std::uint32_t> fileOrder;  // the sample file's order, as the server packed it
    std::ifstream sample(fs::path(devserver::DevServerOptions().DataDir) / "ItemTypeConfig.json");
    // Plain nlohmann json sorts its keys as text, which would put "10" before "2"; the ordered
    // type keeps them as the file has them.
    const auto sampleJson = nlohmann::ordered_json::parse(sample);
    for (const auto& entry : sampleJson.at("Contents").items())
        fileOrder.push_back(static_cast<std::uint32_t>(std::stoul(entry.key())));
    // Two empty lists would compare equal, so the sample must have several rows for the order
    // check to mean anything.
    ASSERT_GT(fileOrder.size(), 3u);
    EXPECT_EQ(keys, fileOrder);
    EXPECT_EQ(itemTypes->GetItemTypeById(12), "ItemType_Gem");
}

TEST(ConfigBundleBuilderTest, PacksEverySampleTableAsItsWireBytes) {
    const auto bundle =
        devserver::ConfigBundleBuilder::BuildConfigBundle(devserver::DevServerOptions().DataDir);
    ASSERT_GE(bundle.configs_size(), 1);
    for (const auto& entry : bundle.configs()) {
        // A packed name must belong to a registered table, or the client would have no type to
        // load it into.
        EXPECT_NE(ConfigRegistry::Find(entry.key()), nullptr) << entry.key();
    }
    // Comparing serialized bytes also catches a changed order or a dropped entry, either of which
    // would change the token.
    EXPECT_EQ(ConfigBundleCache::DecodeDownload(devserver::ConfigBundleBuilder::Deflate(bundle))
                  .SerializeAsString(),
              bundle.SerializeAsString());
}

}  // namespace
}  // namespace Orvex::Config
